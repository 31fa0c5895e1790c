#include "strings/CatalogueSource.h"

namespace sz::strings::source {
namespace {

constexpr LanguagePairs kEntries[] = {
    {AppLanguage::English, {}},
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

std::span<const LanguagePairs> maintenanceNotice() { return kEntries; }

} // namespace sz::strings::source
