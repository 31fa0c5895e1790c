#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

namespace sz {

// The kind of a notice; the case names are the text values.
enum class NoticeType : int { announcement, suggestionAccepted, system };

namespace notices {
QString typeValue(NoticeType type);
// Exact, case-sensitive match; nothing for any other text.
std::optional<NoticeType> typeFromValue(const QString& value);
} // namespace notices

// One in-app notice, from the maker's service or made locally. Identified by its id; equal when
// all seven fields are equal. Its JSON keys are the field names.
struct AppNotice {
    QString id;
    QString title;
    std::optional<QString> description;
    std::optional<QStringList> targetApps;
    std::optional<QString> priority;
    std::optional<QDateTime> createdAt;
    NoticeType type = NoticeType::announcement;

    friend bool operator==(const AppNotice&, const AppNotice&) = default;
};

} // namespace sz

Q_DECLARE_METATYPE(sz::AppNotice)
