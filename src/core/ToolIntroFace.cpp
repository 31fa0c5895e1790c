#include "core/ToolIntroFace.h"

namespace sz {

bool showsToolIntro(const ToolIntroInputs& in)
{
    if (in.forced)
        return true;
    return !(in.skipped || in.startedThisLaunch || in.dismissedThisSession || in.hasScanned || in.scanning || in.queued
        || in.openedAtMountPoint);
}

bool startsScanOnArrival(const ToolIntroInputs& in)
{
    return in.skipped && !showsToolIntro(in) && !in.hasScanned && !in.scanning && !in.queued;
}

ToolIntroInputs ToolIntroFace::inputs() const
{
    return {.forced = m_forced,
        .skipped = m_skipped,
        .startedThisLaunch = m_startedThisLaunch,
        .dismissedThisSession = m_dismissedThisSession,
        .hasScanned = m_hasScanned,
        .scanning = m_scanning,
        .queued = m_queued};
}

bool ToolIntroFace::showsIntro() const { return showsToolIntro(inputs()); }

bool ToolIntroFace::startsScanOnArrival() const { return sz::startsScanOnArrival(inputs()); }

} // namespace sz
