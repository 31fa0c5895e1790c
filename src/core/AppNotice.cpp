/*
 * Translates a notice type to and from its text by position in one table, so kTypes must keep the
 * order of the NoticeType cases.
 */
#include "core/AppNotice.h"

namespace sz::notices {

namespace {
constexpr const char* kTypes[] = {"announcement", "suggestionAccepted", "system"};
}

QString typeValue(NoticeType type)
{
    const int i = int(type);
    // A number outside the table gives a null string.
    return i >= 0 && i < int(std::size(kTypes)) ? QString::fromLatin1(kTypes[i]) : QString();
}

std::optional<NoticeType> typeFromValue(const QString& value)
{
    for (int i = 0; i < int(std::size(kTypes)); ++i)
        if (value == QLatin1String(kTypes[i]))
            return NoticeType(i);
    return std::nullopt;
}

} // namespace sz::notices
