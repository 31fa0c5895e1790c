#pragma once

#include "platform/MemoryStats.h"
#include "tools/ram/RAMOptimizerManager.h"

#include <QObject>

#include <memory>

namespace sz::devtools {

// The RAM optimizer's own manager over a meminfo file of the scene's choice (the machine's
// /proc/meminfo when none is named), for the RAM scenes of sorvana-shot: the figures on screen
// are the ones the program computes, not a stand-in's.
class RamSceneFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString meminfo READ meminfo WRITE setMeminfo NOTIFY managerChanged)
    Q_PROPERTY(QObject* manager READ manager NOTIFY managerChanged)
public:
    explicit RamSceneFixture(QObject* parent = nullptr);
    ~RamSceneFixture() override;
    QString meminfo() const { return m_meminfo; }
    void setMeminfo(const QString& path);
    QObject* manager() const { return m_manager.get(); }
    static void registerType();

signals:
    void managerChanged();

private:
    void rebuild();
    QString m_meminfo;
    std::unique_ptr<ProcMemoryStatsSource> m_source;
    std::unique_ptr<ram::RAMOptimizerManager> m_manager;
};

} // namespace sz::devtools
