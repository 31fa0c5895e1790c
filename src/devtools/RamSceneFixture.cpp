/*
 * Rebuilds a RAMOptimizerManager and its memory source whenever the meminfo path changes, then
 * refreshes the figures and announces the new manager.
 */
#include "RamSceneFixture.h"

#include "platform/AdminShell.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"

#include <QtQml/qqml.h>

namespace sz::devtools {

RamSceneFixture::RamSceneFixture(QObject* parent) : QObject(parent) { rebuild(); }

RamSceneFixture::~RamSceneFixture() = default;

void RamSceneFixture::setMeminfo(const QString& path)
{
    if (path == m_meminfo)
        return;
    m_meminfo = path;
    rebuild();
}

void RamSceneFixture::rebuild()
{
    // The old manager goes first, since it was given a raw pointer to the source replaced on the
    // next line.
    m_manager.reset();
    m_source = std::make_unique<ProcMemoryStatsSource>(m_meminfo.isEmpty() ? QStringLiteral("/proc/meminfo") : m_meminfo);
    ram::RamServices s;
    s.source = m_source.get();
    s.admin = &AdminShell::shared();
    s.center = &NotificationCenter::defaultCenter();
    s.clock = &Clock::system();
    m_manager = std::make_unique<ram::RAMOptimizerManager>(s);
    m_manager->updateMemoryStats();
    emit managerChanged();
}

void RamSceneFixture::registerType() { qmlRegisterType<RamSceneFixture>("Sorvana.Devtools", 1, 0, "RamSceneFixture"); }

} // namespace sz::devtools
