#pragma once

#include <QObject>
#include <QPointer>

namespace sz {

// The ten tool managers the scene owns for the whole run, in field order. Each is created the
// first time the window content is built; a tool that has not been built yet has none. Each
// tool adds the creation of its manager in ToolManagers.cpp.
class ToolManagers : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* lipoManager MEMBER lipoManager CONSTANT)
    Q_PROPERTY(QObject* bgServicesManager MEMBER bgServicesManager CONSTANT)
    Q_PROPERTY(QObject* cachesManager MEMBER cachesManager CONSTANT)
    Q_PROPERTY(QObject* trashDownloadsManager MEMBER trashDownloadsManager CONSTANT)
    Q_PROPERTY(QObject* largeFilesManager MEMBER largeFilesManager CONSTANT)
    Q_PROPERTY(QObject* duplicateFilesManager MEMBER duplicateFilesManager CONSTANT)
    Q_PROPERTY(QObject* oldFilesManager MEMBER oldFilesManager CONSTANT)
    Q_PROPERTY(QObject* shredderManager MEMBER shredderManager CONSTANT)
    Q_PROPERTY(QObject* storageManager MEMBER storageManager CONSTANT)
    Q_PROPERTY(QObject* updateManager MEMBER updateManager CONSTANT)
public:
    explicit ToolManagers(QObject* parent = nullptr);

    // Creates the managers once, in field order; later calls change nothing.
    void createOnce();
    bool created() const { return m_created; }

    QObject* lipoManager = nullptr;
    QObject* bgServicesManager = nullptr;
    QObject* cachesManager = nullptr;
    QObject* trashDownloadsManager = nullptr;
    QObject* largeFilesManager = nullptr;
    QObject* duplicateFilesManager = nullptr;
    QObject* oldFilesManager = nullptr;
    QObject* shredderManager = nullptr;
    QObject* storageManager = nullptr;
    // The process-wide update manager of this edition (not owned).
    QObject* updateManager = nullptr;

private:
    bool m_created = false;
};

} // namespace sz
