// The AppStream description written from the string tables: every language that holds its own
// text is there under its locale's tag, English untagged, and the facts of the build beside them.

#include "metainfo/Metainfo.h"
#include "core/DesktopEntryText.h"
#include "core/Localized.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QXmlStreamReader>

namespace sz::metainfo {
namespace {

// element -> (language tag, "" for English) -> texts, in document order.
using Texts = QMap<QString, QMap<QString, QStringList>>;

// Visits the start elements and files each text under its element name and language. When facts is
// given, untagged texts are also kept there by name, or by name and type. Both maps are sorted by
// key, so keys() lists the languages in sorted order with English, the empty tag, first.
Texts read(const QByteArray& xml, QMap<QString, QString>* facts = nullptr)
{
    Texts texts;
    QXmlStreamReader r(xml);
    QString parentOfText;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = r.name().toString();
        // The attribute is looked up with its prefix. An element without it gives an empty string,
        // which is the key used for English.
        const QString lang = r.attributes().value(QStringLiteral("xml:lang")).toString();
        const QString type = r.attributes().value(QStringLiteral("type")).toString();
        // A release holds its facts in attributes, not in text, so they are joined into one value
        // such as "1.2.3 2026-12-27".
        if (name == QLatin1String("release") && facts) {
            facts->insert(QStringLiteral("release"),
                r.attributes().value(QStringLiteral("version")).toString() + QLatin1Char(' ')
                    + r.attributes().value(QStringLiteral("date")).toString());
            continue;
        }
        // Elements with children are passed over so that the loop goes on into them.
        // readElementText() raises an error when it meets a child element, so a new container in
        // the document must be added to this list.
        if (name == QLatin1String("component") || name == QLatin1String("description") || name == QLatin1String("ul")
            || name == QLatin1String("screenshots") || name == QLatin1String("screenshot") || name == QLatin1String("categories")
            || name == QLatin1String("provides") || name == QLatin1String("releases") || name == QLatin1String("content_rating"))
            continue;
        const QString text = r.readElementText();
        texts[name][lang] << text;
        // A launchable of type desktop-id is kept as "launchable:desktop-id". Inserting replaces,
        // so of a repeated untagged element the last text remains.
        if (facts && lang.isEmpty())
            facts->insert(name + (type.isEmpty() ? QString() : QLatin1Char(':') + type), text);
    }
    // The loop also ends when the parser fails, so without this check a broken document would look
    // like a short one.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return texts;
}

// The values are matched to the fields by position and all are strings, so a swapped pair would
// still compile. The tests vary just the screenshot address.
Facts facts(const QString& screenshots)
{
    return Facts{QStringLiteral("com.velkora.SorvanaZirezuv"), QStringLiteral("sorvana-dazovur"), QStringLiteral("1.2.3"),
        QStringLiteral("2026-12-27"), screenshots, QStringLiteral("https://example.org/sorvana-dazovur")};
}

TEST(Metainfo, EveryLanguageOfTheTablesIsThereUnderItsLocalesTag)
{
    QMap<QString, QString> f;
    const Texts t = read(document(facts(QStringLiteral("https://example.org/shots"))), &f);
    EXPECT_EQ(f.value(QStringLiteral("id")), QStringLiteral("com.velkora.SorvanaZirezuv"));
    // The desktop id is the component id with ".desktop" appended.
    EXPECT_EQ(f.value(QStringLiteral("launchable:desktop-id")), QStringLiteral("com.velkora.SorvanaZirezuv.desktop"));
    EXPECT_EQ(f.value(QStringLiteral("binary")), QStringLiteral("sorvana-dazovur"));
    EXPECT_EQ(f.value(QStringLiteral("release")), QStringLiteral("1.2.3 2026-12-27"));
    EXPECT_EQ(f.value(QStringLiteral("url:homepage")), QStringLiteral("https://example.org/sorvana-dazovur"));
    EXPECT_EQ(t[QStringLiteral("name")].keys(), QStringList{QString()}) << "the name is the same in every language";
    // This list must stay in sorted order, since it is compared with the sorted keys of the map:
    // zh_CN comes before zh_TW, and the empty tag leads.
    const QStringList tags{QString(), QStringLiteral("de"), QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("hi"),
        QStringLiteral("it"), QStringLiteral("ja"), QStringLiteral("ko"), QStringLiteral("nl"), QStringLiteral("pl"), QStringLiteral("pt"),
        QStringLiteral("ru"), QStringLiteral("zh_CN"), QStringLiteral("zh_TW")};
    EXPECT_EQ(t[QStringLiteral("summary")].keys(), tags);
    // Comparing with a one-element list also requires that the language has exactly one summary.
    EXPECT_EQ(t[QStringLiteral("summary")].value(QStringLiteral("ja")), QStringList{localized("package_summary", AppLanguage::Japanese)});
    EXPECT_EQ(t[QStringLiteral("summary")].value(QString()), QStringList{localized("package_summary", AppLanguage::English)});
    EXPECT_EQ(t[QStringLiteral("p")].keys(), tags);
    EXPECT_EQ(t[QStringLiteral("p")].value(QStringLiteral("zh_TW")),
        QStringList{localized("package_description", AppLanguage::ChineseTraditional)});
    // The tools' lines and the screenshots' captions, each in English and as translated.
    EXPECT_EQ(t[QStringLiteral("li")].value(QString()).size(), 9);
    // Texts keep their document order, so first() is the first tool line written in Russian.
    EXPECT_EQ(t[QStringLiteral("li")].value(QStringLiteral("ru")).first(), localized("caches_subtitle", AppLanguage::Russian));
    EXPECT_EQ(t[QStringLiteral("caption")].value(QString()).size(), 3);
    EXPECT_EQ(t[QStringLiteral("caption")].value(QStringLiteral("de")).size(), 3);
    // Images carry no language, so they stand under the empty tag. The address is given without a
    // final slash, and each file name is joined to it with one.
    EXPECT_EQ(t[QStringLiteral("image")].value(QString()),
        (QStringList{"https://example.org/shots/home.png", "https://example.org/shots/caches.png", "https://example.org/shots/monitor.png"}));
}

// The menu and the software centre show a language to the same locales: the entry once said "pt"
// where the metainfo said "pt_BR".
TEST(Metainfo, EachLanguageHasTheTagTheDesktopEntryGivesIt)
{
    const Texts t = read(document(facts({})));
    QStringList metainfoTags = t[QStringLiteral("summary")].keys();
    // English has no tag here and no bracketed line in the desktop entry, so it is taken out
    // before the two lists are compared.
    metainfoTags.removeAll(QString());
    QStringList entryLocales;
    // A line that starts with "Comment[de]=" is cut at the opening bracket to "de]=..." and then
    // at the closing one to "de".
    for (const QString& line : desktop_entry::localized(QStringLiteral("Comment=\n")).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Comment[")))
            entryLocales << line.section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0);
    // The other list comes sorted from a map, so this one is sorted too and the order of the
    // entry's lines does not matter.
    entryLocales.sort();
    EXPECT_EQ(metainfoTags, entryLocales);
}

TEST(Metainfo, WithoutAnAddressNoScreenshotIsListed)
{
    const QByteArray xml = document(facts({}));
    const Texts t = read(xml);
    EXPECT_FALSE(t.contains(QStringLiteral("image")));
    // Searched for in the raw bytes, because read() passes over containers and an empty
    // screenshots element would leave no trace in the texts.
    EXPECT_FALSE(xml.contains("<screenshots"));
    EXPECT_TRUE(t.contains(QStringLiteral("summary")));
}

} // namespace
} // namespace sz::metainfo
