#include "strings/CatalogueSource.h"

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"update_available_pill_count", "%d Updates Available"},
};

constexpr TextPair kPortuguese[] = {
    {"update_available_pill_count", "%d atualizações disponíveis"},
};

constexpr LanguagePairs kEntries[] = {
    {AppLanguage::English, kEnglish},
    {AppLanguage::Portuguese, kPortuguese},
    {AppLanguage::Spanish, {}},
    {AppLanguage::German, {}},
    {AppLanguage::Italian, {}},
    {AppLanguage::French, {}},
    {AppLanguage::Chinese, {}},
    {AppLanguage::ChineseTraditional, {}},
    {AppLanguage::Japanese, {}},
    {AppLanguage::Korean, {}},
    {AppLanguage::Dutch, {}},
    {AppLanguage::Polish, {}},
    {AppLanguage::Russian, {}},
    {AppLanguage::Hindi, {}},
};

} // namespace

std::span<const LanguagePairs> updatePill() { return kEntries; }

} // namespace sz::strings::source
