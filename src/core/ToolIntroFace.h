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
// `showsIntro`, and `startsScanOnArrival` as its tool comes on screen, which `arrived` tells: once
// as a screen made without its introduction is complete, and each time the introduction gives
// way. Until the screen is complete its inputs are still being bound one by one (the skip setting
// before the results, or after), so no change of the face counts as an arrival before then: a
// screen with results never arrives first as one with nothing to show.
class ToolIntroFace : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool forced READ forced WRITE setForced NOTIFY changed)
    Q_PROPERTY(bool skipped READ skipped WRITE setSkipped NOTIFY changed)
    Q_PROPERTY(bool startedThisLaunch READ startedThisLaunch WRITE setStartedThisLaunch NOTIFY changed)
    Q_PROPERTY(bool dismissedThisSession READ dismissedThisSession WRITE setDismissedThisSession NOTIFY changed)
    Q_PROPERTY(bool hasScanned READ hasScanned WRITE setHasScanned NOTIFY changed)
    Q_PROPERTY(bool scanning READ scanning WRITE setScanning NOTIFY changed)
    Q_PROPERTY(bool queued READ queued WRITE setQueued NOTIFY changed)
    Q_PROPERTY(bool showsIntro READ showsIntro NOTIFY changed)
    Q_PROPERTY(bool startsScanOnArrival READ startsScanOnArrival NOTIFY changed)
public:
    using QObject::QObject;
    bool showsIntro() const;
    bool startsScanOnArrival() const;

    bool forced() const { return m_in.forced; }
    bool skipped() const { return m_in.skipped; }
    bool startedThisLaunch() const { return m_in.startedThisLaunch; }
    bool dismissedThisSession() const { return m_in.dismissedThisSession; }
    bool hasScanned() const { return m_in.hasScanned; }
    bool scanning() const { return m_in.scanning; }
    bool queued() const { return m_in.queued; }
    void setForced(bool v) { set(m_in.forced, v); }
    void setSkipped(bool v) { set(m_in.skipped, v); }
    void setStartedThisLaunch(bool v) { set(m_in.startedThisLaunch, v); }
    void setDismissedThisSession(bool v) { set(m_in.dismissedThisSession, v); }
    void setHasScanned(bool v) { set(m_in.hasScanned, v); }
    void setScanning(bool v) { set(m_in.scanning, v); }
    void setQueued(bool v) { set(m_in.queued, v); }

    void classBegin() override;
    void componentComplete() override;

signals:
    void changed();
    // The tool came on screen. Told on the next turn of the event loop, outside the bindings
    // whose change brought it (so a screen that starts a scan there changes no input while the
    // switch is being evaluated), once for however many changes led there, and only while the
    // tool still shows then.
    void arrived();

private:
    void set(bool& input, bool v);
    void faceMayHaveChanged();
    void arriveSoon();

    ToolIntroInputs m_in;
    // Made by the QML engine: false from the start of the screen's creation to its completion.
    bool m_complete = true;
    bool m_introShown = true;
    bool m_arrivalPending = false;
};

} // namespace sz
