// The polkit actions of an install, as the build writes them: which verb of the helper reaches
// which action, who may take it, and what its prompt says.

#include "core/PolkitPolicy.h"

#include "HelperOps.h"
#include "core/Localized.h"

#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

using sz::AdminShell;
using sz::AppLanguage;
namespace policy = sz::polkit_policy;

struct Action {
    QString id;
    QHash<QString, QString> description; // xml:lang ("" for English) -> text
    QHash<QString, QString> message;
    QString any, inactive, active;
    QHash<QString, QString> annotations;
};

QList<Action> actionsOf(const QByteArray& document)
{
    QList<Action> actions;
    QXmlStreamReader xml(document);
    QString element;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            element = xml.name().toString();
            if (element == QLatin1String("action")) {
                actions << Action{};
                actions.last().id = xml.attributes().value(QStringLiteral("id")).toString();
            } else if (!actions.isEmpty() && element != QLatin1String("defaults")) {
                Action& a = actions.last();
                const QString lang = xml.attributes().value(QStringLiteral("xml:lang")).toString();
                const QString key = xml.attributes().value(QStringLiteral("key")).toString();
                const QString text = xml.readElementText();
                if (element == QLatin1String("description"))
                    a.description.insert(lang, text);
                else if (element == QLatin1String("message"))
                    a.message.insert(lang, text);
                else if (element == QLatin1String("allow_any"))
                    a.any = text;
                else if (element == QLatin1String("allow_inactive"))
                    a.inactive = text;
                else if (element == QLatin1String("allow_active"))
                    a.active = text;
                else if (element == QLatin1String("annotate"))
                    a.annotations.insert(key, text);
            }
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return actions;
}

const QString kPrefix = QStringLiteral("com.velkora.sorvanacleaner.opt-sorvana-dazovur");
const QString kHelper = QStringLiteral("/opt/sorvana-dazovur/libexec/sorvana-dazovur/sorvana-dazovur-helper");
const QString kPath = QStringLiteral("org.freedesktop.policykit.exec.path");
const QString kArgv1 = QStringLiteral("org.freedesktop.policykit.exec.argv1");

// pkexec took `…helper smart-read` for the one action that named the helper's path without a
// verb (the administrator's password, with a text about caches and disks), as it takes the
// first action whose path matches and whose verb, where it names one, matches too, in no fixed
// order. Every verb has its own action now, and no action names the helper alone.
TEST(PolkitPolicy, EachVerbOfTheHelperReachesAnActionOfItsOwn)
{
    const QList<Action> actions = actionsOf(policy::document(kPrefix, kHelper));
    QHash<QString, const Action*> byVerb;
    for (const Action& a : actions) {
        if (!a.annotations.contains(kPath)) {
            EXPECT_FALSE(a.annotations.contains(kArgv1)) << a.id.toStdString();
            continue;
        }
        EXPECT_EQ(a.annotations.value(kPath), kHelper) << a.id.toStdString();
        ASSERT_TRUE(a.annotations.contains(kArgv1)) << a.id.toStdString() << " names the helper without a verb";
        const QString verb = a.annotations.value(kArgv1);
        EXPECT_FALSE(byVerb.contains(verb)) << "two actions for " << verb.toStdString();
        byVerb.insert(verb, &a);
        EXPECT_EQ(a.id, kPrefix + QStringLiteral(".helper.") + verb);
    }
    // The helper's own list of the verbs it takes and the program's are one list, each with its action.
    QSet<QString> helperVerbs;
    for (const std::string& v : sz::helper::verbNames())
        helperVerbs.insert(QString::fromStdString(v));
    QSet<QString> programVerbs;
    for (const AdminShell::Verb v : AdminShell::allVerbs())
        programVerbs.insert(AdminShell::verbName(v));
    EXPECT_EQ(helperVerbs, programVerbs);
    EXPECT_EQ(QSet<QString>(byVerb.keyBegin(), byVerb.keyEnd()), helperVerbs);
    // The user's own confirmation has no program.
    const auto authenticate = std::find_if(
        actions.begin(), actions.end(), [](const Action& a) { return a.id == kPrefix + QStringLiteral(".authenticate"); });
    ASSERT_NE(authenticate, actions.end());
    EXPECT_EQ(authenticate->any + authenticate->inactive + authenticate->active, QStringLiteral("auth_selfauth_selfauth_self"));
    // Nor has the change of the setting that guards clean-ups, which asks in its own words (polkit
    // shows only the action's message: a caller that is not root can pass it no text).
    const auto setting = std::find_if(
        actions.begin(), actions.end(), [](const Action& a) { return a.id == kPrefix + QStringLiteral(".authenticate-setting"); });
    ASSERT_NE(setting, actions.end());
    EXPECT_EQ(setting->any + setting->inactive + setting->active, QStringLiteral("auth_selfauth_selfauth_self"));
    EXPECT_TRUE(setting->annotations.isEmpty());
    for (const AppLanguage l : sz::language::allCases()) {
        const QString lang = policy::xmlLang(l);
        EXPECT_EQ(authenticate->message.value(lang), sz::localized(QStringLiteral("touchid_auth_reason_cleanup"), l)) << lang.toStdString();
        EXPECT_EQ(setting->message.value(lang), sz::localized(QStringLiteral("touchid_auth_reason_toggle"), l)) << lang.toStdString();
        EXPECT_NE(setting->message.value(lang), authenticate->message.value(lang)) << lang.toStdString();
        EXPECT_NE(setting->description.value(lang), authenticate->description.value(lang)) << lang.toStdString();
        EXPECT_FALSE(setting->description.value(lang).startsWith(QStringLiteral("polkit_"))) << "no text for " << lang.toStdString();
    }
}

// Only the active local session reads drive health without a password; every other step asks
// for the administrator's, whoever asks. Each purpose has a message of its own, so installing an
// update or removing the program no longer asks in the words of a clean-up.
TEST(PolkitPolicy, EachPromptSaysWhatItAuthorisesInEveryLanguage)
{
    const QList<Action> actions = actionsOf(policy::document(kPrefix, kHelper));
    QSet<QString> langs{QString()};
    for (const AppLanguage l : sz::language::allCases())
        if (l != AppLanguage::English)
            langs.insert(policy::xmlLang(l));
    EXPECT_EQ(langs.size(), 14);
    EXPECT_TRUE(langs.contains(QStringLiteral("pt")) && langs.contains(QStringLiteral("zh_CN")) && langs.contains(QStringLiteral("zh_TW")));
    QHash<QString, policy::Purpose> purposeOfMessage;
    for (const AdminShell::Verb verb : AdminShell::allVerbs()) {
        const QString id = policy::actionId(kPrefix, verb);
        SCOPED_TRACE(id.toStdString());
        const auto a = std::find_if(actions.begin(), actions.end(), [&](const Action& x) { return x.id == id; });
        ASSERT_NE(a, actions.end());
        const bool smart = verb == AdminShell::Verb::SmartRead;
        EXPECT_EQ(a->any, smart ? QStringLiteral("no") : QStringLiteral("auth_admin"));
        EXPECT_EQ(a->inactive, smart ? QStringLiteral("no") : QStringLiteral("auth_admin"));
        EXPECT_EQ(a->active, smart ? QStringLiteral("yes") : QStringLiteral("auth_admin"));
        EXPECT_EQ(QSet<QString>(a->message.keyBegin(), a->message.keyEnd()), langs);
        EXPECT_EQ(QSet<QString>(a->description.keyBegin(), a->description.keyEnd()), langs);
        for (const AppLanguage l : sz::language::allCases()) {
            const QString lang = policy::xmlLang(l);
            EXPECT_FALSE(a->message.value(lang).isEmpty()) << lang.toStdString();
            EXPECT_FALSE(a->message.value(lang).startsWith(QStringLiteral("polkit_"))) << "no text for " << lang.toStdString();
            EXPECT_FALSE(a->description.value(lang).startsWith(QStringLiteral("polkit_"))) << "no text for " << lang.toStdString();
            if (l != AppLanguage::English) {
                EXPECT_NE(a->message.value(lang), a->message.value(QString())) << lang.toStdString();
            }
        }
        const QString english = a->message.value(QString());
        if (purposeOfMessage.contains(english)) {
            EXPECT_EQ(purposeOfMessage.value(english), policy::purposeOf(verb)) << "one message for two purposes";
        }
        purposeOfMessage.insert(english, policy::purposeOf(verb));
    }
    const auto messageOf = [&](AdminShell::Verb verb) {
        const QString id = policy::actionId(kPrefix, verb);
        return std::find_if(actions.begin(), actions.end(), [&](const Action& x) { return x.id == id; })->message.value(QString());
    };
    EXPECT_EQ(
        messageOf(AdminShell::Verb::InstallUpdate), QStringLiteral("Authentication is required to install an update of Sorvana Dazovur."));
    EXPECT_EQ(messageOf(AdminShell::Verb::RemovePackage),
        QStringLiteral("Authentication is required to remove Sorvana Dazovur from this computer, for every user."));
    EXPECT_EQ(messageOf(AdminShell::Verb::RemoveInstall), messageOf(AdminShell::Verb::RemovePackage));
    EXPECT_NE(messageOf(AdminShell::Verb::Cleanup), messageOf(AdminShell::Verb::VerifyFileSystem));
}

} // namespace
