#pragma once

#include <QObject>
#include <QQmlEngine>

namespace sz {

// What decides whether a tool's screen opens on its introduction or on the tool, and whether the
// tool starts its scan by itself as it comes on screen. A screen sets only the inputs it has; the
// rest stay false.
struct ToolIntroInputs {
    bool forced = false;               // asked for again, by the header's symbol
    bool skipped = false;              // the tool's "skip intro" setting
    bool startedThisLaunch = false;    // the intro was passed earlier in this launch
    bool dismissedThisSession = false; // the intro was passed on this screen
    bool hasScanned = false;           // there is a result to show (for the shredder: items listed)
    bool scanning = false;
    bool queued = false;             // the tool's scan waits in the scan queue
    bool openedAtMountPoint = false; // the storage screen was opened for one volume
};

// The introduction, when asked for again; else only while nothing has let the tool through: not
// skipped, not passed in this launch, and no result, scan or queued scan to show.
bool showsToolIntro(const ToolIntroInputs& in);

// A tool that comes on screen starts its (queued) scan by itself only when its introduction is
// skipped by the setting and not asked for again, and there is no result, no scan running and no
// scan waiting in the queue: so a second arrival, or one during the global scan, adds nothing.
bool startsScanOnArrival(const ToolIntroInputs& in);

// The rules above for a screen written in QML: the screen binds the inputs it has and reads
// `showsIntro`, and `startsScanOnArrival` as its tool comes on screen.
class ToolIntroFace : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool forced MEMBER m_forced NOTIFY changed)
    Q_PROPERTY(bool skipped MEMBER m_skipped NOTIFY changed)
    Q_PROPERTY(bool startedThisLaunch MEMBER m_startedThisLaunch NOTIFY changed)
    Q_PROPERTY(bool dismissedThisSession MEMBER m_dismissedThisSession NOTIFY changed)
    Q_PROPERTY(bool hasScanned MEMBER m_hasScanned NOTIFY changed)
    Q_PROPERTY(bool scanning MEMBER m_scanning NOTIFY changed)
    Q_PROPERTY(bool queued MEMBER m_queued NOTIFY changed)
    Q_PROPERTY(bool showsIntro READ showsIntro NOTIFY changed)
    Q_PROPERTY(bool startsScanOnArrival READ startsScanOnArrival NOTIFY changed)
public:
    using QObject::QObject;
    bool showsIntro() const;
    bool startsScanOnArrival() const;

signals:
    void changed();

private:
    ToolIntroInputs inputs() const;

    bool m_forced = false;
    bool m_skipped = false;
    bool m_startedThisLaunch = false;
    bool m_dismissedThisSession = false;
    bool m_hasScanned = false;
    bool m_scanning = false;
    bool m_queued = false;
};

} // namespace sz
