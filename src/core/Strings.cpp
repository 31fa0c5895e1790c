#include "core/Strings.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"

#include <QCoreApplication>

namespace sz {

QString KeyTranslator::translate(const char*, const char* sourceText, const char*, int) const
{
    if (!sourceText || !*sourceText)
        return {};
    return localized(QString::fromUtf8(sourceText));
}

void installLocalization(QQmlEngine* engine)
{
    static KeyTranslator* translator = [] {
        auto* t = new KeyTranslator(QCoreApplication::instance());
        QCoreApplication::installTranslator(t);
        return t;
    }();
    Q_UNUSED(translator);
    QObject::connect(&Defaults::standard(), &Defaults::changed, engine, [engine](const QString& key) {
        if (key == QLatin1String(language::kSettingKey))
            engine->retranslate();
    });
}

Strings::Strings(QObject* parent) : QObject(parent)
{
    connect(&Defaults::standard(), &Defaults::changed, this, [this](const QString& key) {
        if (key == QLatin1String(language::kSettingKey))
            emit languageChanged();
    });
}

QString Strings::language() const { return language::code(language::current()); }
QString Strings::text(const QString& key) const { return localized(key); }
QString Strings::format(const QString& fmt, const QVariantList& args) const { return formatText(fmt, args); }
QString Strings::byteCount(double bytes) const { return formatByteCount(qint64(bytes)); }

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
