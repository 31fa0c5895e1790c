#include "ui/Fonts.h"

#include "strings/AppLanguage.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QThreadPool>

#include <fontconfig/fontconfig.h>

#include <thread>

namespace sz::ui {

namespace {
// Set-up installs it with fonts-noto-core.
constexpr auto kDevanagariFamily = "Noto Sans Devanagari";

// The icon font is installed as TrueType and also as web fonts, which fontconfig lists first;
// drawing from the WOFF2 copy decompresses it on first use (about 5 ms of the start) for the
// same glyphs. Type 1 fonts (the PostScript families, often installed a second time beside their
// OpenType copies) are never drawn here: the interface's faces and the fallbacks of every script
// are TrueType or OpenType, as the desktop's own text stack takes them. Each font the process
// holds is examined for every face the toolkit matches, so both are left out of the process's
// font configuration: the system's own, read here before the toolkit reads any font.
void readFontConfiguration()
{
    static constexpr char kRules[] = "<?xml version=\"1.0\"?><fontconfig><selectfont><rejectfont>"
                                     "<glob>*/MaterialIcons-Regular.woff</glob><glob>*/MaterialIcons-Regular.woff2</glob>"
                                     "<pattern><patelt name=\"fontformat\"><string>Type 1</string></patelt></pattern>"
                                     "</rejectfont></selectfont></fontconfig>";
    FcConfig* config = FcInitLoadConfig();
    if (!config)
        return;
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kRules), FcTrue) && FcConfigBuildFonts(config))
        FcConfigSetCurrent(config); // takes a reference of its own
    FcConfigDestroy(config);
}

// The thread that reads the configuration while the application object starts; joined by
// loadFonts(), or at the end of a run that never reached it.
struct ConfigurationReader {
    std::thread thread;
    ~ConfigurationReader()
    {
        if (thread.joinable())
            thread.join();
    }
};
ConfigurationReader& configurationReader()
{
    static ConfigurationReader reader;
    return reader;
}
} // namespace

void startReadingFontConfiguration()
{
    ConfigurationReader& reader = configurationReader();
    if (!reader.thread.joinable())
        reader.thread = std::thread(readFontConfiguration);
}

void preferInstalledScriptFaces()
{
    // Text in the interface's family that reaches a script it has no glyphs for is drawn in the
    // installed face of that script before any other font the system might offer. With a
    // substitute, every face the text family is loaded in also lists its fallbacks at once (a sort
    // of every installed font, and more), where it otherwise lists them only for a character it
    // lacks; a face already loaded keeps its own list, and a script's own face is loaded anew.
    QFont::insertSubstitution(textFontFamily(), QString::fromLatin1(kDevanagariFamily));
}

QString fallbackFamilyForScript(QChar::Script script)
{
    switch (script) {
    case QChar::Script_Devanagari: return QString::fromLatin1(kDevanagariFamily);
    default: return {};
    }
}

QStringList familiesForText(const QString& text)
{
    QStringList out;
    const QList<uint> codePoints = text.toUcs4();
    for (uint c : codePoints) {
        const QString face = fallbackFamilyForScript(QChar::script(char32_t(c)));
        if (!face.isEmpty()) {
            out << face;
            break;
        }
    }
    out << textFontFamily();
    return out;
}

void loadFonts()
{
    ConfigurationReader& reader = configurationReader();
    if (reader.thread.joinable())
        reader.thread.join();
    else
        readFontConfiguration();
    iconFontFamily();
    // The toolkit lists every installed face the first time a text asks for one (about 8 ms);
    // the pool lists them now, while the scene and the engine are set up, and the first text
    // waits for the list only if it is not done. The font database may be used from any thread.
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
    // An interface in Hindi draws its first frame in the Devanagari face; any other waits.
    if (language::current() == AppLanguage::Hindi)
        preferInstalledScriptFaces();
    QFont font(textFontFamily());
    font.setPixelSize(13);
    QGuiApplication::setFont(font);
}

} // namespace sz::ui
