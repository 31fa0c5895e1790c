#include "metainfo/Metainfo.h"

#include "core/DesktopEntryText.h"
#include "core/Localized.h"

#include <QXmlStreamWriter>

namespace sz::metainfo {

namespace {

// The tools the description lists, each by its screen's own subtitle.
constexpr const char* kToolLines[] = {"caches_subtitle", "trash_downloads_subtitle", "duplicate_files_subtitle", "privacy_subtitle",
    "shredder_subtitle", "maintenance_subtitle", "system_monitor_subtitle", "storage_subtitle", "lipo_subtitle"};

struct Screenshot {
    const char* file;
    const char* caption;
};
constexpr Screenshot kScreenshots[] = {
    {"home.png", "dashboard_summary_subtitle"},
    {"caches.png", "caches_subtitle"},
    {"monitor.png", "system_monitor_subtitle"},
};

// An element for the English text and one for each language whose table holds its own text.
void writeTranslated(QXmlStreamWriter& xml, const QString& element, const char* key)
{
    const QString english = localized(QString::fromLatin1(key), AppLanguage::English);
    xml.writeTextElement(element, english);
    for (AppLanguage language : language::allCases()) {
        if (language == AppLanguage::English)
            continue;
        const QString text = localized(QString::fromLatin1(key), language);
        if (text == english)
            continue;
        xml.writeStartElement(element);
        xml.writeAttribute(QStringLiteral("xml:lang"), languageTag(language));
        xml.writeCharacters(text);
        xml.writeEndElement();
    }
}

} // namespace

QString languageTag(AppLanguage language)
{
    // The desktop entry's rule: the menu and the software centre show a language for the same locales.
    return desktop_entry::localeOf(language::code(language));
}

QByteArray document(const Facts& facts)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("component"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("desktop-application"));
    xml.writeTextElement(QStringLiteral("id"), facts.id);
    xml.writeTextElement(QStringLiteral("metadata_license"), QStringLiteral("CC0-1.0"));
    xml.writeTextElement(QStringLiteral("project_license"), QStringLiteral("LicenseRef-proprietary"));
    writeTranslated(xml, QStringLiteral("name"), "zirezuv_about_app_name");
    writeTranslated(xml, QStringLiteral("summary"), "package_summary");
    xml.writeTextElement(QStringLiteral("developer_name"), QStringLiteral("Velkora"));
    if (!facts.homepageUrl.isEmpty()) {
        xml.writeStartElement(QStringLiteral("url"));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("homepage"));
        xml.writeCharacters(facts.homepageUrl);
        xml.writeEndElement();
    }

    xml.writeStartElement(QStringLiteral("description"));
    writeTranslated(xml, QStringLiteral("p"), "package_description");
    xml.writeStartElement(QStringLiteral("ul"));
    for (const char* key : kToolLines)
        writeTranslated(xml, QStringLiteral("li"), key);
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("launchable"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("desktop-id"));
    xml.writeCharacters(facts.id + QStringLiteral(".desktop"));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("categories"));
    xml.writeTextElement(QStringLiteral("category"), QStringLiteral("System"));
    xml.writeTextElement(QStringLiteral("category"), QStringLiteral("Utility"));
    xml.writeEndElement();

    if (!facts.screenshotsUrl.isEmpty()) {
        xml.writeStartElement(QStringLiteral("screenshots"));
        bool first = true;
        for (const Screenshot& s : kScreenshots) {
            xml.writeStartElement(QStringLiteral("screenshot"));
            if (first)
                xml.writeAttribute(QStringLiteral("type"), QStringLiteral("default"));
            first = false;
            writeTranslated(xml, QStringLiteral("caption"), s.caption);
            xml.writeTextElement(QStringLiteral("image"), facts.screenshotsUrl + QLatin1Char('/') + QLatin1String(s.file));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }

    // Nothing of what the rating asks about is in the program.
    xml.writeStartElement(QStringLiteral("content_rating"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("oars-1.1"));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("provides"));
    xml.writeTextElement(QStringLiteral("binary"), facts.binary);
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("releases"));
    xml.writeStartElement(QStringLiteral("release"));
    xml.writeAttribute(QStringLiteral("version"), facts.version);
    xml.writeAttribute(QStringLiteral("date"), facts.releaseDate);
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

} // namespace sz::metainfo
