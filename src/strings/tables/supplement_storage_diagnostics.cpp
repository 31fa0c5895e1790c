#include "strings/CatalogueSource.h"

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"storage_smart_diag_title", "Drive Diagnosis"},
};

constexpr TextPair kJapanese[] = {
    {"storage_smart_diag_title", "ドライブ診断"},
};

constexpr LanguagePairs kEntries[] = {
    {AppLanguage::English, kEnglish},
    {AppLanguage::Portuguese, {}},
    {AppLanguage::Spanish, {}},
    {AppLanguage::German, {}},
    {AppLanguage::Italian, {}},
    {AppLanguage::French, {}},
    {AppLanguage::Chinese, {}},
    {AppLanguage::ChineseTraditional, {}},
    {AppLanguage::Japanese, kJapanese},
    {AppLanguage::Korean, {}},
    {AppLanguage::Dutch, {}},
    {AppLanguage::Polish, {}},
    {AppLanguage::Russian, {}},
    {AppLanguage::Hindi, {}},
};

} // namespace

std::span<const LanguagePairs> storageDiagnostics() { return kEntries; }

} // namespace sz::strings::source
