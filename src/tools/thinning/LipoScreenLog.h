#pragma once

// The log tags the screen state's parts write under. Internal to LipoScreen*.cpp.

#include <QString>

namespace sz::thinning {

inline const QString kTrace = QStringLiteral("LipoTrace");
inline const QString kView = QStringLiteral("LipoView");
inline const QString kLipo = QStringLiteral("Lipo");

inline QString boolText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace sz::thinning
