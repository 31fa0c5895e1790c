#include "app/WindowFrame.h"
#include "platform/SettingsKeys.h"

#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"

#include <QEvent>
#include <QRegularExpression>
#include <QWindow>

#include <cmath>

namespace sz {

namespace window_frame {

QString toText(const QRect& f) { return QStringLiteral("{{%1, %2}, {%3, %4}}").arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height()); }

std::optional<QRect> fromText(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(
        R"(^\s*\{\s*\{\s*([-+0-9.eE]+)\s*,\s*([-+0-9.eE]+)\s*\}\s*,\s*\{\s*([-+0-9.eE]+)\s*,\s*([-+0-9.eE]+)\s*\}\s*\}\s*$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = m.captured(i + 1).toDouble(&ok);
        if (!ok || !std::isfinite(v[i]) || std::fabs(v[i]) > 1e7)
            return std::nullopt;
    }
    if (v[2] < 0 || v[3] < 0)
        return std::nullopt;
    return QRect(int(std::lround(v[0])), int(std::lround(v[1])), int(std::lround(v[2])), int(std::lround(v[3])));
}

QRect restoredFrame(const Defaults& defaults, const QSize& screenSize)
{
    if (const std::optional<QString> stored = sz::prefs::stored(defaults, sz::prefs::SorvanaZirezuvWindowFrame))
        if (const std::optional<QRect> r = fromText(*stored))
            return QRect(r->topLeft(), boundedSize(r->size()));
    return QRect((screenSize.width() - kMinimumWidth) / 2, (screenSize.height() - kMinimumHeight) / 2, kMinimumWidth, kMinimumHeight);
}

QSize boundedSize(const QSize& p) { return QSize(std::max(p.width(), kMinimumWidth), std::max(p.height(), kMinimumHeight)); }

} // namespace window_frame

ZirezuvWindowDelegate::ZirezuvWindowDelegate(Defaults& defaults, QObject* parent) : QObject(parent), m_defaults(defaults) {}

ZirezuvWindowDelegate& ZirezuvWindowDelegate::shared()
{
    static auto* delegate = new ZirezuvWindowDelegate(Defaults::standard());
    return *delegate;
}

void ZirezuvWindowDelegate::attach(QWindow* window)
{
    if (!window)
        return;
    window->removeEventFilter(this);
    window->installEventFilter(this);
}

void ZirezuvWindowDelegate::saveWindowFrame(QWindow* window)
{
    if (!window || (window->windowStates() & Qt::WindowMinimized))
        return;
    sz::prefs::write(m_defaults, sz::prefs::SorvanaZirezuvWindowFrame, window_frame::toText(window->geometry()));
}

bool ZirezuvWindowDelegate::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window)
        return false;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize: saveWindowFrame(window); break;
    case QEvent::Close:
        saveWindowFrame(window);
        NotificationCenter::defaultCenter().post(NoticeName::abortScanRequested);
        emit windowWillClose(window);
        break;
    default: break;
    }
    return false;
}

} // namespace sz
