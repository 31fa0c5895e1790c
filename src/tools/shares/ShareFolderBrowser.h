#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

namespace sz {
class ProcessRunner;
}

namespace sz::shares {

// The folder panel's listing: the sub-folders of one folder, read off the main thread (a share
// may be slow to answer), links not followed. The panel picks several folders from it.
class ShareFolderBrowser : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString folder READ folder NOTIFY listingChanged)
    Q_PROPERTY(QStringList folders READ folders NOTIFY listingChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY listingChanged)
    Q_PROPERTY(bool readable READ readable NOTIFY listingChanged)
public:
    explicit ShareFolderBrowser(QObject* parent = nullptr);
    ~ShareFolderBrowser() override;

    QString folder() const { return m_folder; }
    QStringList folders() const { return m_folders; }
    bool loading() const { return m_loading; }
    bool readable() const { return m_readable; }

    // Lists `path` (absolute); the listing follows when it has been read.
    Q_INVOKABLE void open(const QString& path);
    Q_INVOKABLE void up();
    Q_INVOKABLE QString childPath(const QString& name) const;

    // The sub-folder names of `path` (absolute), sorted case-insensitively, hidden ones left out;
    // none when it cannot be read or did not answer within the time-out. Blocks: never on the
    // main thread.
    static std::optional<QStringList> listFolders(const QString& path, ProcessRunner& runner);
    static constexpr std::chrono::seconds kListingTimeout{10};

    // The runner of the listings (the machine's when none is set).
    void setProcessRunner(ProcessRunner* runner) { m_runner = runner; }

signals:
    void listingChanged();

private:
    QString m_folder;
    QStringList m_folders;
    bool m_loading = false, m_readable = true;
    quint64 m_run = 0;
    ProcessRunner* m_runner = nullptr;
};

} // namespace sz::shares
