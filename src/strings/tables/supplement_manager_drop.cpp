#include "strings/CatalogueSource.h"

namespace sz::strings::source {
namespace {

constexpr TextPair kChineseTraditional[] = {
    {"manager_drop_failed_title", "無法完成操作"},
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

std::span<const LanguagePairs> managerDrop() { return kEntries; }

} // namespace sz::strings::source
