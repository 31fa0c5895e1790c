#include "strings/CatalogueSource.h"

// The title of the alert shown when a drop action fails, one text per language.

namespace sz::strings::source {
namespace {

constexpr LanguageText kEntries[] = {
    {AppLanguage::English, "Action failed"},
    {AppLanguage::Portuguese, "Falha na ação"},
    {AppLanguage::Spanish, "Error en la acción"},
    {AppLanguage::German, "Aktion fehlgeschlagen"},
    {AppLanguage::Italian, "Azione non riuscita"},
    {AppLanguage::French, "Échec de l’action"},
    {AppLanguage::Chinese, "操作失败"},
    {AppLanguage::ChineseTraditional, "操作失敗"},
    {AppLanguage::Japanese, "操作に失敗しました"},
    {AppLanguage::Korean, "작업 실패"},
    {AppLanguage::Dutch, "Actie mislukt"},
    {AppLanguage::Polish, "Operacja nie powiodła się"},
    {AppLanguage::Russian, "Не удалось выполнить действие"},
    {AppLanguage::Hindi, "कार्रवाई विफल"},
};

} // namespace

std::span<const LanguageText> managerDropFailedTitles() { return kEntries; }

} // namespace sz::strings::source
