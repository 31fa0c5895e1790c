#include "core/VersionLabel.h"

namespace sz {

QString formatVersionWithBuild(const std::optional<QString>& version, const std::optional<QString>& build)
{
    const std::optional<QString> v = version ? std::optional<QString>(version->trimmed()) : std::nullopt;
    const std::optional<QString> b = build ? std::optional<QString>(build->trimmed()) : std::nullopt;
    if (!v || v->isEmpty())
        return b.value_or(QString());
    if (!b || b->isEmpty() || *b == *v)
        return *v;
    const QString suffix = QLatin1Char('(') + *b + QLatin1Char(')');
    if (v->contains(suffix))
        return *v;
    return *v + QLatin1Char(' ') + suffix;
}

} // namespace sz
