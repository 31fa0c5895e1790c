/*
 * Works out from one set of flags whether a tool shows its introduction, and reports through
 * `arrived` when the tool itself takes the screen. Each real input change emits `changed`; after
 * completion it also compares the new face with m_introShown, and only a switch from introduction
 * to tool queues an arrival.
 */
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

bool ToolIntroFace::showsIntro() const { return showsToolIntro(m_in); }

bool ToolIntroFace::startsScanOnArrival() const { return sz::startsScanOnArrival(m_in); }

void ToolIntroFace::set(bool& input, bool v)
{
    if (input == v)
        return;
    input = v;
    emit changed();
    if (m_complete)
        faceMayHaveChanged();
}

void ToolIntroFace::classBegin() { m_complete = false; }

void ToolIntroFace::componentComplete()
{
    m_complete = true;
    m_introShown = showsIntro();
    if (!m_introShown)
        arriveSoon();
}

void ToolIntroFace::faceMayHaveChanged()
{
    const bool intro = showsIntro();
    if (m_introShown && !intro)
        arriveSoon();
    m_introShown = intro;
}

void ToolIntroFace::arriveSoon()
{
    if (m_arrivalPending)
        return;
    m_arrivalPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_arrivalPending = false;
            // Asked again, since the inputs may have brought the introduction back between the
            // request and this turn.
            if (!showsIntro())
                emit arrived();
        },
        Qt::QueuedConnection);
}

} // namespace sz
