/*
 * Derives the user's preferred languages from the locale environment variables and Qt's system
 * locale, behind a process-wide SystemLocale that can be replaced. shared() returns the installed
 * object or a static EnvironmentLocale, and a revision counter lets callers notice a replacement
 * without comparing pointers.
 */
#include "platform/SystemLocale.h"

#include <QLocale>

#include <atomic>

namespace sz {

namespace {

std::atomic<const SystemLocale*> g_shared{nullptr};
// Grows on each setShared, even one that installs the same pointer again.
std::atomic<quint64> g_revision{1};

// "pt_BR.UTF-8@euro" -> "pt_BR"; "C" and "POSIX" name no language.
QString stripLocale(QString value)
{
    const int dot = value.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        value.truncate(dot);
    const int at = value.indexOf(QLatin1Char('@'));
    if (at >= 0)
        value.truncate(at);
    if (value == QLatin1String("C") || value == QLatin1String("POSIX"))
        return {};
    return value;
}

} // namespace

const SystemLocale& SystemLocale::shared()
{
    static EnvironmentLocale machine;
    const SystemLocale* s = g_shared.load(std::memory_order_acquire);
    return s ? *s : machine;
}

void SystemLocale::setShared(const SystemLocale* locale)
{
    // The pointer goes first: a thread that sees the new revision then also sees this locale or a
    // later one.
    g_shared.store(locale, std::memory_order_release);
    g_revision.fetch_add(1, std::memory_order_acq_rel);
}

quint64 SystemLocale::sharedRevision() { return g_revision.load(std::memory_order_acquire); }

QStringList EnvironmentLocale::preferredLanguages() const
{
    QStringList tags;
    // "en_US.UTF-8" is added as "en-US". A repeat is dropped, so a tag keeps its earliest,
    // highest-priority place.
    auto add = [&](const QString& raw) {
        QString t = stripLocale(raw.trimmed());
        if (t.isEmpty())
            return;
        t.replace(QLatin1Char('_'), QLatin1Char('-'));
        if (!tags.contains(t))
            tags.append(t);
    };
    // LANGUAGE is a colon-separated priority list and only counts when a locale is set at all.
    const QString messages = !qEnvironmentVariableIsEmpty("LC_ALL") ? qEnvironmentVariable("LC_ALL")
        : !qEnvironmentVariableIsEmpty("LC_MESSAGES")               ? qEnvironmentVariable("LC_MESSAGES")
                                                                    : qEnvironmentVariable("LANG");
    // With LC_ALL=C and LANGUAGE=de:fr the list is skipped; with LANG=en_US.UTF-8 instead, and
    // neither LC_ALL nor LC_MESSAGES set, the result begins de, fr, en-US.
    if (!stripLocale(messages).isEmpty()) {
        for (const QString& part : qEnvironmentVariable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts))
            add(part);
    }
    add(messages);
    for (const QString& ui : QLocale::system().uiLanguages())
        add(ui);
    return tags;
}

QString EnvironmentLocale::currentLocaleIdentifier() const { return QLocale::system().name(); }

} // namespace sz
