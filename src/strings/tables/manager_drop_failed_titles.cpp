#include "strings/CatalogueSource.h"

namespace sz::strings::source {
namespace {

constexpr LanguageText kEntries[] = {
    {AppLanguage::English, "Could Not Complete the Operation"},
    {AppLanguage::Portuguese, "Could Not Complete the Operation"},
    {AppLanguage::Spanish, "Could Not Complete the Operation"},
    {AppLanguage::German, "Could Not Complete the Operation"},
    {AppLanguage::Italian, "Could Not Complete the Operation"},
    {AppLanguage::French, "Could Not Complete the Operation"},
    {AppLanguage::Chinese, "Could Not Complete the Operation"},
    {AppLanguage::ChineseTraditional, "無法完成操作"},
    {AppLanguage::Japanese, "Could Not Complete the Operation"},
    {AppLanguage::Korean, "작업을 완료할 수 없음"},
    {AppLanguage::Dutch, "Could Not Complete the Operation"},
    {AppLanguage::Polish, "Could Not Complete the Operation"},
    {AppLanguage::Russian, "Could Not Complete the Operation"},
    {AppLanguage::Hindi, "Could Not Complete the Operation"},
};

} // namespace

std::span<const LanguageText> managerDropFailedTitles() { return kEntries; }

} // namespace sz::strings::source
