#include "platform/CloudDrive.h"
#include "platform/Locations.h"
#include "platform/linux/NextcloudDrive.h"

#include <memory>

namespace sz {

namespace {

// No client here can free a copy and keep the file in the cloud: nothing is listed, and the
// search says where the clients' configurations were looked for.
class EmptyCloudDrive final : public CloudDrive {
public:
    explicit EmptyCloudDrive(QStringList lookedFor) : m_lookedFor(std::move(lookedFor)) {}
    QList<CloudRoot> roots() const override { return {}; }
    QList<CloudLocalCopy> localCopies(std::stop_token) const override { return {}; }
    CloudEvictResult evict(const QString&) override
    {
        return {false, QStringLiteral("no cloud client can free this file"), CloudEvictResult::Reason::refused, {}};
    }
    CloudClientSearch clientSearch() const override { return {CloudClientSearch::Outcome::notFound, {}, m_lookedFor}; }

private:
    QStringList m_lookedFor;
};

// The clients installed here: of this desktop's, the Nextcloud client (and ownCloud's) with
// virtual files is the one that frees a local copy through its own request. Plain synchronised
// folders (Dropbox, rclone, Syncthing, Nextcloud without virtual files) are never offered:
// deleting there deletes in the cloud. Looked at again at every call, so a client set up while
// the program runs is found at the next scan.
class InstalledCloudDrive final : public CloudDrive {
public:
    QList<CloudRoot> roots() const override { return active()->roots(); }
    QList<CloudLocalCopy> localCopies(std::stop_token stop) const override { return active()->localCopies(stop); }
    CloudEvictResult evict(const QString& path) override { return active()->evict(path); }
    QList<CloudEvictResult> evictAll(const QStringList& paths, std::stop_token stop) override { return active()->evictAll(paths, stop); }
    CloudClientSearch clientSearch() const override { return active()->clientSearch(); }

private:
    // The Nextcloud client's drive where a configuration exists, the empty client otherwise;
    // each call has its own (they hold nothing but where to look), so threads share none.
    static std::unique_ptr<CloudDrive> active()
    {
        auto nextcloud = std::make_unique<NextcloudDrive>(NextcloudDriveOptions::of(locations()));
        if (nextcloud->configured())
            return nextcloud;
        return std::make_unique<EmptyCloudDrive>(nextcloud->configFiles());
    }
};

} // namespace

CloudDrive& CloudDrive::machine()
{
    static CloudDrive* drive = []() -> CloudDrive* {
        const QString fixture = qEnvironmentVariable("SORVANA_CLOUD_FIXTURE");
        if (!fixture.isEmpty())
            return new FixtureCloudDrive(fixture);
        return new InstalledCloudDrive;
    }();
    return *drive;
}

} // namespace sz
