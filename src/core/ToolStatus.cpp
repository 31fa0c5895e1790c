#include "core/ToolStatus.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

namespace sz {

bool isAllCleanText(const QString& text)
{
    const QString t = text.trimmed().toLower();
    return t == localized("clean_badge_all_clean").toLower() || t == QLatin1String("zero kb") || t == localized("byte_count_zero").toLower()
        || t == QLatin1String("0 kb") || t == QLatin1String("ok");
}

std::optional<QString> sizeBadgeText(bool hasScanned, const std::optional<QString>& sizeText)
{
    if (!hasScanned)
        return std::nullopt;
    const QString trimmed = sizeText.value_or(QString()).trimmed();
    if (trimmed.isEmpty() || isAllCleanText(trimmed))
        return localized("clean_badge_all_clean");
    return trimmed;
}

std::optional<QString> bytesBadgeText(bool hasScanned, qint64 bytes)
{
    // The file-style count, from kilobytes up.
    return sizeBadgeText(hasScanned, bytes > 0 ? std::optional(formatByteCount(bytes, false)) : std::nullopt);
}

void markWarning(ToolStatus& status, const QString& help)
{
    status.statusIcon = QStringLiteral("exclamationmark.triangle.fill");
    status.statusTone = StatusTone::warning;
    status.statusHelp = help;
}

void markUnreadPlaces(ToolStatus& status, const QStringList& places)
{
    if (places.isEmpty())
        return;
    if (status.badgeText && isAllCleanText(*status.badgeText))
        status.badgeText.reset();
    markWarning(status, unreadPlacesText(places));
}

} // namespace sz
