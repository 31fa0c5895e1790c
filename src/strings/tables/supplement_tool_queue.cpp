#include "strings/CatalogueSource.h"

namespace sz::strings::source {
namespace {

constexpr TextPair kChineseTraditional[] = {
    {"tool_queue_clear", "清除佇列"},
};

constexpr LanguagePairs kEntries[] = {
    {AppLanguage::English, {}},
    {AppLanguage::Portuguese, {}},
    {AppLanguage::Spanish, {}},
    {AppLanguage::German, {}},
    {AppLanguage::Italian, {}},
    {AppLanguage::French, {}},
    {AppLanguage::Chinese, {}},
    {AppLanguage::ChineseTraditional, kChineseTraditional},
    {AppLanguage::Japanese, {}},
    {AppLanguage::Korean, {}},
    {AppLanguage::Dutch, {}},
    {AppLanguage::Polish, {}},
    {AppLanguage::Russian, {}},
    {AppLanguage::Hindi, {}},
};

} // namespace

std::span<const LanguagePairs> toolQueue() { return kEntries; }

} // namespace sz::strings::source
