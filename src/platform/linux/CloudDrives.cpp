#include "platform/CloudDrive.h"

namespace sz {

namespace {

// The clients installed here. Of the clients of this desktop, only one whose virtual files can
// be made online-only through its own request (such as the Nextcloud client's virtual-files
// folders, made online-only by the request of its file-manager integration) could free a local
// copy and keep the file in the cloud; none is installed on this system, so none is offered.
// Plain synchronised folders (Dropbox, rclone, Syncthing, Nextcloud without virtual files) are
// never offered: deleting there deletes in the cloud.
class InstalledCloudDrive final : public CloudDrive {
public:
    QList<CloudRoot> roots() const override { return {}; }
    QList<CloudLocalCopy> localCopies(std::stop_token) const override { return {}; }
    CloudEvictResult evict(const QString&) override { return {false, QStringLiteral("no cloud client can free this file")}; }
};

} // namespace

CloudDrive& CloudDrive::machine()
{
    static CloudDrive* drive = [] () -> CloudDrive* {
        const QString fixture = qEnvironmentVariable("SORVANA_CLOUD_FIXTURE");
        if (!fixture.isEmpty())
            return new FixtureCloudDrive(fixture);
        return new InstalledCloudDrive;
    }();
    return *drive;
}

} // namespace sz
