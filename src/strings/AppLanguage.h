#pragma once

#include <QString>
#include "platform/SettingsKeys.h"
#include <QStringList>

#include <array>
#include <optional>

namespace sz {

class Defaults;
class SystemLocale;

// The 14 interface languages, in menu order. The code is the only persisted form.
enum class AppLanguage : int {
    English,
    Portuguese,
    Spanish,
    German,
    Italian,
    French,
    Chinese,
    ChineseTraditional,
    Japanese,
    Korean,
    Dutch,
    Polish,
    Russian,
    Hindi,
};

inline constexpr int kAppLanguageCount = 14;

namespace language {

// Every language in declaration order, English first, Hindi last.
const std::array<AppLanguage, kAppLanguageCount>& allCases();

// "en", "pt", ..., "zh-Hant", ... "hi".
QString code(AppLanguage language);
// The native name shown in language menus.
QString displayName(AppLanguage language);
// Exact, case-sensitive match of a code; nothing for anything else.
std::optional<AppLanguage> fromCode(const QString& code);
// The code of the resource folder consulted as the lookup's last step ("pt-BR" for Portuguese).
QString resourceFolderCode(AppLanguage language);

// Detection from an ordered list of language tags plus the current locale identifier.
AppLanguage detect(const QStringList& preferredLanguages, const QString& currentLocaleIdentifier);

// The language the system prefers, read from the given (or the shared) locale.
AppLanguage systemPreferred(const SystemLocale& locale);
AppLanguage systemPreferred();

// The language of the interface now: the stored "appLanguage" when it is a valid code,
// else the system's. Nothing is cached.
AppLanguage current(const Defaults& defaults, const SystemLocale& locale);
AppLanguage current();

} // namespace language
} // namespace sz
