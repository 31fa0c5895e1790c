/*
 * Builds the language menu's rows from the language list and the stored code, and stores a new
 * choice. A write comes back through Defaults::changed, which becomes entriesChanged, so the menu
 * follows changes made elsewhere too.
 */
#include "app/LanguageMenu.h"

#include "strings/AppLanguage.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "ui/Fonts.h"

namespace sz {

LanguageMenu::LanguageMenu(Defaults& defaults, QObject* parent) : QObject(parent), m_defaults(defaults)
{
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == sz::prefs::name(sz::prefs::appLanguage))
            emit entriesChanged();
    });
}

QVariantList LanguageMenu::languages() const
{
    QVariantList out;
    for (AppLanguage l : language::allCases()) {
        const QString name = language::displayName(l);
        // A name in a script the interface's family cannot shape is drawn in that script's face.
        out << QVariantMap{{QStringLiteral("code"), language::code(l)}, {QStringLiteral("name"), name},
            {QStringLiteral("fontFamily"), ui::familiesForText(name).constFirst()}};
    }
    return out;
}

// Reads the stored value without a default, so an unset language gives an empty code and entries()
// checks no row.
QString LanguageMenu::currentCode() const { return sz::prefs::stored(m_defaults, sz::prefs::appLanguage).value_or(QString()); }

QVariantList LanguageMenu::entries() const
{
    const QString current = currentCode();
    QVariantList out = languages();
    for (QVariant& e : out) {
        QVariantMap m = e.toMap();
        m.insert(QStringLiteral("checked"), !current.isEmpty() && m.value(QStringLiteral("code")).toString() == current);
        e = m;
    }
    return out;
}

void LanguageMenu::selectLanguage(const QString& code)
{
    sz::prefs::write(m_defaults, sz::prefs::appLanguage, code);
    // Written out at once instead of waiting for a later flush.
    m_defaults.flush();
}

void LanguageMenu::selectLanguageAndAnnounce(const QString& code)
{
    // Stored before it is announced, so a receiver that reads the setting finds the new code.
    selectLanguage(code);
    NotificationCenter::defaultCenter().post(NoticeName::appLanguageDidChange);
}

} // namespace sz
