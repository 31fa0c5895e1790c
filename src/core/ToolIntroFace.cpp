#include "core/ToolIntroFace.h"

namespace sz {

bool showsToolIntro(const ToolIntroInputs& in)
{
    if (in.forced)
        return true;
    return !(in.skipped || in.startedThisLaunch || in.dismissedThisSession || in.hasScanned || in.scanning || in.queued
        || in.openedAtMountPoint);
}

bool ToolIntroFace::showsIntro() const
{
    return showsToolIntro({.forced = m_forced,
        .skipped = m_skipped,
        .startedThisLaunch = m_startedThisLaunch,
        .dismissedThisSession = m_dismissedThisSession,
        .hasScanned = m_hasScanned,
        .scanning = m_scanning,
        .queued = m_queued});
}

} // namespace sz
