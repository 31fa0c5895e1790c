#pragma once

#include "storage/StorageManager.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

namespace sz::test {
class FakeDiskTool;
}

namespace sz::devtools {

// A storage manager over fixture volumes (an internal NVMe drive with telemetry, a mounted USB
// stick with hidden files and a slow saved benchmark, an unmounted disk, an EFI volume and a
// mounted disk image), a saved benchmark and the community lists, for the storage scenes of
// sorvana-shot; beside it a manager that finds no volume and one that is still looking. A
// benchmark run here writes nothing: its writes only take their time.
class StorageSceneFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* manager READ manager CONSTANT)
    Q_PROPERTY(QObject* emptyManager READ emptyManager CONSTANT)
    Q_PROPERTY(QObject* loadingManager READ loadingManager CONSTANT)
public:
    explicit StorageSceneFixture(QObject* parent = nullptr);
    ~StorageSceneFixture() override;
    QObject* manager() const { return m_manager.get(); }
    QObject* emptyManager() const { return m_empty.get(); }
    QObject* loadingManager() const { return m_loading.get(); }
    // "external" selects the USB stick, "unmounted" the unmounted disk, "image" the disk image,
    // anything else the internal drive.
    Q_INVOKABLE void select(const QString& which);
    static void registerType();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<test::FakeDiskTool> m_disk;
    std::unique_ptr<test::FakeDiskTool> m_noDisk;
    std::unique_ptr<storage::StorageManager> m_manager;
    std::unique_ptr<storage::StorageManager> m_empty;
    std::unique_ptr<storage::StorageManager> m_loading;
};

} // namespace sz::devtools
