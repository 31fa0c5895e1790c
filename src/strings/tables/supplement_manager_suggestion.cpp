/*
 * Offers the problem and feedback label through managerSuggestion(), with text in English only.
 */
#include "strings/CatalogueSource.h"

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"manager_report_problem", "Report an Issue or Feedback"},
};

// A bare {} gives that language an empty list. The array has static storage, so the returned span
// stays valid for the whole run.
constexpr LanguagePairs kEntries[] = {
    {AppLanguage::English, kEnglish},
    {AppLanguage::Portuguese, {}},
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

std::span<const LanguagePairs> managerSuggestion() { return kEntries; }

} // namespace sz::strings::source
