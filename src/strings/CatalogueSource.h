#pragma once

// The literal lists the string catalogue is built from. Each table lives in its own
// source file under tables/ and hands its list out through one function below.
// Only the catalogue builder and the catalogue's tests read these lists.

#include "strings/AppLanguage.h"

#include <array>
#include <span>
#include <string_view>

namespace sz::strings::source {

struct TextPair {
    std::string_view key;
    std::string_view text;
};

struct LanguagePairs {
    AppLanguage language;
    std::span<const TextPair> pairs;
};

struct LanguageText {
    AppLanguage language;
    std::string_view text;
};

// Base tables: one list of (key, text) pairs per language, all with the same keys.
std::span<const TextPair> englishBase();
std::span<const TextPair> portugueseBase();
std::span<const TextPair> spanishBase();
std::span<const TextPair> germanBase();
std::span<const TextPair> italianBase();
std::span<const TextPair> frenchBase();
std::span<const TextPair> chineseBase();
std::span<const TextPair> chineseTraditionalBase();
std::span<const TextPair> japaneseBase();
std::span<const TextPair> koreanBase();
std::span<const TextPair> dutchBase();
std::span<const TextPair> polishBase();
std::span<const TextPair> russianBase();
std::span<const TextPair> hindiBase();

// A supplement's fourteen lists, each under its language, in lookup order.
constexpr std::array<LanguagePairs, 14> inLookupOrder(std::span<const TextPair> english,
    std::span<const TextPair> portuguese, std::span<const TextPair> spanish, std::span<const TextPair> german,
    std::span<const TextPair> italian, std::span<const TextPair> french, std::span<const TextPair> chinese,
    std::span<const TextPair> chineseTraditional, std::span<const TextPair> japanese,
    std::span<const TextPair> korean, std::span<const TextPair> dutch, std::span<const TextPair> polish,
    std::span<const TextPair> russian, std::span<const TextPair> hindi)
{
    return {{{AppLanguage::English, english}, {AppLanguage::Portuguese, portuguese},
        {AppLanguage::Spanish, spanish}, {AppLanguage::German, german}, {AppLanguage::Italian, italian},
        {AppLanguage::French, french}, {AppLanguage::Chinese, chinese},
        {AppLanguage::ChineseTraditional, chineseTraditional}, {AppLanguage::Japanese, japanese},
        {AppLanguage::Korean, korean}, {AppLanguage::Dutch, dutch}, {AppLanguage::Polish, polish},
        {AppLanguage::Russian, russian}, {AppLanguage::Hindi, hindi}}};
}

// Feature supplements: 14 language entries each, in lookup order.
std::span<const LanguagePairs> storageDiagnostics();
std::span<const LanguagePairs> batteryEfficiency();
std::span<const LanguagePairs> achievement();
std::span<const LanguagePairs> toolQueue();
std::span<const LanguagePairs> uninstallerUnverified();
std::span<const LanguagePairs> maintenanceNotice();
std::span<const LanguagePairs> automaticScanPermission();
std::span<const LanguagePairs> managerDrop();
std::span<const LanguagePairs> managerUnlock();
std::span<const LanguagePairs> managerMetrics();
std::span<const LanguagePairs> rankingPrivacy();
std::span<const LanguagePairs> updatePill();
std::span<const LanguagePairs> managerSuggestion();
std::span<const LanguagePairs> communitySuggestion();
std::span<const LanguagePairs> homebrewAdopt();
std::span<const LanguagePairs> managerReport();
std::span<const LanguagePairs> privacyFolder();
std::span<const LanguagePairs> privacyCleanupConfirmation();
std::span<const LanguagePairs> trashDownloadsConfirmation();
std::span<const LanguagePairs> aiModelsConfirmation();
std::span<const LanguagePairs> settingsSupplement();
std::span<const LanguagePairs> selfUpdate();
std::span<const LanguagePairs> thinningFolders();
std::span<const LanguagePairs> cachesScreen();
std::span<const LanguagePairs> cleanupReport();
std::span<const LanguagePairs> countUnits();
std::span<const LanguagePairs> servicesProbes();
std::span<const LanguagePairs> cloudClients();
std::span<const LanguagePairs> privacyRunningBrowsers();
std::span<const LanguagePairs> shredderHardLinks();
std::span<const LanguagePairs> reasons();
std::span<const LanguagePairs> countSingulars();
std::span<const LanguagePairs> failureReasons();
std::span<const LanguagePairs> linuxTerms();
std::span<const LanguagePairs> servicesSwitch();
std::span<const LanguagePairs> figureStates();
std::span<const LanguagePairs> removalReasons();

// The single-text table for "manager_drop_failed_title".
std::span<const LanguageText> managerDropFailedTitles();

} // namespace sz::strings::source
