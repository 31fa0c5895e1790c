#include "dashboard/BulkClean.h"

namespace sz::dashboard {

QString bulkCleanModeText(BulkCleanMode mode)
{
    switch (mode) {
    case BulkCleanMode::safe: return QStringLiteral("safe");
    case BulkCleanMode::complete: return QStringLiteral("complete");
    case BulkCleanMode::advanced: return QStringLiteral("advanced");
    }
    return {};
}

std::optional<BulkCleanMode> bulkCleanModeFromText(const QString& text)
{
    for (BulkCleanMode m : {BulkCleanMode::safe, BulkCleanMode::complete, BulkCleanMode::advanced})
        if (bulkCleanModeText(m) == text)
            return m;
    return std::nullopt;
}

} // namespace sz::dashboard
