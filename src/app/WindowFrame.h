#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QWindow;

namespace sz {

class Defaults;

// The main window's frame across launches, kept under "SorvanaZirezuvWindowFrame" as the
// rectangle's text form "{{x, y}, {width, height}}" (screen coordinates; on Linux y counts
// from the top of the screen).
namespace window_frame {

inline constexpr int kMinimumWidth = 1300;
inline constexpr int kMinimumHeight = 720;

QString toText(const QRect& frame);
// Only the complete form with four finite numbers and a size that is not negative parses;
// anything else gives nothing.
std::optional<QRect> fromText(const QString& text);

// Where the window opens: the stored frame raised to the minimum size, at its stored origin;
// without a readable stored frame, the minimum size centred on a screen of `screenSize`.
QRect restoredFrame(const Defaults& defaults, const QSize& screenSize);

// A proposed size bounded from below, each side on its own.
QSize boundedSize(const QSize& proposed);

} // namespace window_frame

// The main window's delegate: saves the frame whenever the window moves, resizes or closes
// (never while it is minimised), keeps the minimum size, and on closing asks every running scan
// to stop (NoticeName::abortScanRequested).
class ZirezuvWindowDelegate : public QObject {
    Q_OBJECT
public:
    explicit ZirezuvWindowDelegate(Defaults& defaults, QObject* parent = nullptr);
    static ZirezuvWindowDelegate& shared();

    // Watches the window from now on.
    void attach(QWindow* window);
    void saveWindowFrame(QWindow* window);

signals:
    // After the frame was saved and the scans were asked to stop.
    void windowWillClose(QWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Defaults& m_defaults;
};

} // namespace sz
