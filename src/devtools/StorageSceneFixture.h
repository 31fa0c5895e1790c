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
// stick with hidden files, an unmounted disk, an EFI volume and a disk image), a saved benchmark
// and a community list, for the storage scenes of sorvana-shot.
class StorageSceneFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* manager READ manager CONSTANT)
public:
    explicit StorageSceneFixture(QObject* parent = nullptr);
    ~StorageSceneFixture() override;
    QObject* manager() const { return m_manager.get(); }
    // "external" selects the USB stick, "unmounted" the unmounted disk.
    Q_INVOKABLE void select(const QString& which);
    Q_INVOKABLE void benchmarkRunning(const QString& phase);
    static void registerType();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<test::FakeDiskTool> m_disk;
    std::unique_ptr<storage::StorageManager> m_manager;
};

} // namespace sz::devtools
