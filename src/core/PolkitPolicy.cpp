/*
 * Builds the polkit policy as XML in memory: two actions that confirm the user's own password,
 * then one for each verb AdminShell lists. A verb is mapped to a purpose, the purpose to its text
 * keys and authorisation defaults, and writeAction puts these out together with the helper's path
 * and the verb. Texts are looked up by key in each interface language while the elements are
 * written.
 */
#include "core/PolkitPolicy.h"

#include "core/Localized.h"

#include <QXmlStreamWriter>

namespace sz::polkit_policy {

namespace {

// The first two fields are keys into the string tables, not texts to show; the other three are
// polkit's own result words, written out unchanged.
struct PurposeText {
    const char* description;
    const char* message;
    // Who may take the step: any user, an inactive session, the active local session.
    const char* any;
    const char* inactive;
    const char* active;
};

// With auth_self polkit asks for the user's own password, with auth_admin for an administrator's.
// The switch has no default, so a compiler that warns about unhandled cases will point out a new
// purpose here.
PurposeText textOf(Purpose purpose)
{
    switch (purpose) {
    case Purpose::authenticate:
        return {"polkit_authenticate_description", "touchid_auth_reason_cleanup", "auth_self", "auth_self", "auth_self"};
    case Purpose::authenticateSetting:
        return {"polkit_authenticate_setting_description", "touchid_auth_reason_toggle", "auth_self", "auth_self", "auth_self"};
    case Purpose::driveHealth:
        // Listing the volumes asks no password of the user at the machine; nobody else runs it
        // without one, and a remote or inactive session not at all. An action cannot name the user
        // it runs as, so the helper itself refuses to run as any user but root, reads only real
        // drives, never wakes one and answers from its own one-minute cache.
        return {"polkit_drive_health_description", "polkit_drive_health_message", "no", "no", "yes"};
    case Purpose::cleanup: return {"polkit_cleanup_description", "polkit_cleanup_message", "auth_admin", "auth_admin", "auth_admin"};
    case Purpose::diskCheck:
        return {"polkit_disk_check_description", "polkit_disk_check_message", "auth_admin", "auth_admin", "auth_admin"};
    case Purpose::maintenance:
        return {"polkit_maintenance_description", "polkit_maintenance_message", "auth_admin", "auth_admin", "auth_admin"};
    case Purpose::services: return {"polkit_services_description", "polkit_services_message", "auth_admin", "auth_admin", "auth_admin"};
    case Purpose::update: return {"polkit_update_description", "polkit_update_message", "auth_admin", "auth_admin", "auth_admin"};
    case Purpose::removeProgram:
        return {"polkit_remove_program_description", "polkit_remove_program_message", "auth_admin", "auth_admin", "auth_admin"};
    }
    // Reached only by a value outside the enumeration. It gets the cleanup entry, which demands an
    // administrator in every kind of session.
    return textOf(Purpose::cleanup);
}

void writeTranslated(QXmlStreamWriter& xml, const QString& element, const char* key)
{
    // The English text goes first and without a language tag: it is what polkit shows when no
    // translation matches the locale.
    xml.writeTextElement(element, localized(QString::fromLatin1(key), AppLanguage::English));
    for (const AppLanguage language : language::allCases()) {
        const QString lang = xmlLang(language);
        // English has an empty tag and is already written above; without this skip it would appear
        // a second time.
        if (lang.isEmpty())
            continue;
        xml.writeStartElement(element);
        xml.writeAttribute(QStringLiteral("xml:lang"), lang);
        xml.writeCharacters(localized(QString::fromLatin1(key), language));
        xml.writeEndElement();
    }
}

void writeAction(QXmlStreamWriter& xml, const QString& id, Purpose purpose, const QString& helperPath, const QString& verb)
{
    const PurposeText t = textOf(purpose);
    xml.writeStartElement(QStringLiteral("action"));
    xml.writeAttribute(QStringLiteral("id"), id);
    writeTranslated(xml, QStringLiteral("description"), t.description);
    writeTranslated(xml, QStringLiteral("message"), t.message);
    xml.writeStartElement(QStringLiteral("defaults"));
    xml.writeTextElement(QStringLiteral("allow_any"), QLatin1String(t.any));
    xml.writeTextElement(QStringLiteral("allow_inactive"), QLatin1String(t.inactive));
    xml.writeTextElement(QStringLiteral("allow_active"), QLatin1String(t.active));
    xml.writeEndElement();
    // The two password actions pass no verb and so get no annotations. pkexec cannot pick them by
    // program path; they are reached by their id alone.
    if (!verb.isEmpty()) {
        // Both annotations are written together, so an action with a path always has its verb too.
        // pkexec compares the path with that of the program it is asked to run, so helperPath must
        // be where the helper is installed.
        for (const auto& [key, value] : {std::pair{QStringLiteral("org.freedesktop.policykit.exec.path"), helperPath},
                 std::pair{QStringLiteral("org.freedesktop.policykit.exec.argv1"), verb}}) {
            xml.writeStartElement(QStringLiteral("annotate"));
            xml.writeAttribute(QStringLiteral("key"), key);
            xml.writeCharacters(value);
            xml.writeEndElement();
        }
    }
    xml.writeEndElement();
}

} // namespace

// Verbs with the same purpose share prompts and defaults but keep separate actions: UnitEnable and
// UnitRemove both show the services texts under different ids.
Purpose purposeOf(AdminShell::Verb verb)
{
    using V = AdminShell::Verb;
    switch (verb) {
    case V::Cleanup:
    case V::RemoveSystemModels: return Purpose::cleanup;
    case V::DropCaches:
    case V::MaintenanceBatch: return Purpose::maintenance;
    case V::UnitEnable:
    case V::UnitDisable:
    case V::UnitRemove: return Purpose::services;
    case V::VerifyFileSystem:
    case V::RepairFileSystem: return Purpose::diskCheck;
    case V::SmartRead: return Purpose::driveHealth;
    case V::InstallUpdate: return Purpose::update;
    case V::RemovePackage:
    case V::RemoveInstall: return Purpose::removeProgram;
    }
    // A value that no case handles falls to a purpose that needs an administrator, not to
    // driveHealth, which an active session may use without a password.
    return Purpose::cleanup;
}

QString actionId(const QString& idPrefix, AdminShell::Verb verb)
{
    // The suffix comes from the same verbName that document passes as the argument to match, so
    // the id and the matched verb stay in step.
    return idPrefix + QStringLiteral(".helper.") + AdminShell::verbName(verb);
}

QString xmlLang(AppLanguage language)
{
    switch (language) {
    case AppLanguage::English: return {};
    case AppLanguage::Chinese: return QStringLiteral("zh_CN");
    case AppLanguage::ChineseTraditional: return QStringLiteral("zh_TW");
    // Other languages use their interface code as it is; a new one needs its own case only if
    // polkit would not match that code as a locale.
    default: return language::code(language);
    }
}

QByteArray document(const QString& idPrefix, const QString& helperPath)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE policyconfig PUBLIC \"-//freedesktop//DTD PolicyKit Policy Configuration 1.0//EN\"\n"
                                " \"http://www.freedesktop.org/standards/PolicyKit/1/policyconfig.dtd\">"));
    // XML forbids two hyphens in a row inside a comment, so any new wording here must do without
    // them.
    xml.writeComment(QStringLiteral(" Written by the build from the string tables. Each verb of the helper has an action of its own, "
                                    "matched by the helper's path and the verb (exec.argv1); none names the helper alone. "));
    xml.writeStartElement(QStringLiteral("policyconfig"));
    xml.writeTextElement(QStringLiteral("vendor"), QStringLiteral("Velkora"));
    writeAction(xml, idPrefix + QStringLiteral(".authenticate"), Purpose::authenticate, {}, {});
    writeAction(xml, idPrefix + QStringLiteral(".authenticate-setting"), Purpose::authenticateSetting, {}, {});
    // A verb added to allVerbs gets its action here without further change, but purposeOf must
    // know it, or it takes the cleanup texts.
    for (const AdminShell::Verb verb : AdminShell::allVerbs())
        writeAction(xml, actionId(idPrefix, verb), purposeOf(verb), helperPath, AdminShell::verbName(verb));
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

} // namespace sz::polkit_policy
