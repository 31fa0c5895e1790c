#include "core/Strings.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace sz {

QString KeyTranslator::translate(const char* context, const char* sourceText, const char*, int) const
{
    // Qt's own texts come through here too, possibly from inside a lookup (an error string while
    // a strings file is read); those are left to Qt.
    thread_local bool inLookup = false;
    if (!sourceText || !*sourceText || inLookup)
        return {};
    // So are the texts of Qt's classes ("QQmlImportDatabase", "QIODevice", "QFileDialog", and
    // "QGuiApplication" for the layout direction it asks at every language change): none is a
    // key of ours, and Qt asks for dozens of them while it reads the window's imports, each of
    // which would miss every table, build the fallback languages and read the strings files.
    // Qt's catalogue, or the text itself, answers them (no language here is written right to
    // left). The interface's documents and classes never have such a name.
    if (context && context[0] == 'Q' && context[1] >= 'A' && context[1] <= 'Z')
        return {};
    inLookup = true;
    QString text = localized(QString::fromUtf8(sourceText));
    inLookup = false;
    return text;
}

bool loadQtTranslation(QTranslator& translator, AppLanguage language)
{
    // "qt_<lang>" gathers Qt's own catalogues (its widgets' and Qt Quick's dialogs, buttons and
    // menus), from Debian's qt6-translations-l10n.
    return translator.load(
        interfaceLocale(language), QStringLiteral("qt"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void installLocalization(QQmlEngine* engine)
{
    static KeyTranslator* translator = [] {
        auto* t = new KeyTranslator(QCoreApplication::instance());
        QCoreApplication::installTranslator(t);
        return t;
    }();
    Q_UNUSED(translator);
    // Qt's own texts (a file dialog's "Open", "Look in") in the interface language. Installed after
    // ours, it is asked first: it knows only Qt's own contexts, so every key still reaches ours.
    static QTranslator* qt = new QTranslator(QCoreApplication::instance());
    const auto followLanguage = [] {
        QCoreApplication::removeTranslator(qt);
        if (loadQtTranslation(*qt, language::current()))
            QCoreApplication::installTranslator(qt);
    };
    followLanguage();
    QObject::connect(&Defaults::standard(), &Defaults::changed, engine, [engine, followLanguage](const QString& key) {
        if (key != sz::prefs::name(sz::prefs::appLanguage))
            return;
        followLanguage();
        engine->retranslate();
    });
}

Strings::Strings(QObject* parent) : QObject(parent)
{
    connect(&Defaults::standard(), &Defaults::changed, this, [this](const QString& key) {
        if (key == sz::prefs::name(sz::prefs::appLanguage))
            emit languageChanged();
    });
}

QString Strings::language() const { return language::code(language::current()); }
QString Strings::text(const QString& key) const { return localized(key); }
QString Strings::format(const QString& fmt, const QVariantList& args) const { return formatShownText(fmt, args); }
QString Strings::countKey(const QString& key, double count) const { return sz::countKey(key, qint64(count)); }
QString Strings::countPairKey(double count, const QString& singularKey, const QString& otherKey) const
{
    return sz::countKey(qint64(count), singularKey, otherKey);
}
QString Strings::byteCount(double bytes) const { return formatByteCount(qint64(bytes)); }
QString Strings::gigabytes(double value, int decimals) const { return formatInByteUnit(value, ByteUnit::gigabytes, decimals); }

QString Strings::displayName(const QString& code) const
{
    if (auto l = language::fromCode(code))
        return language::displayName(*l);
    return code;
}

QStringList Strings::languageCodes() const
{
    QStringList out;
    for (AppLanguage l : language::allCases())
        out << language::code(l);
    return out;
}

} // namespace sz
