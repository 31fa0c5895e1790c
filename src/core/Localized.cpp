#include "core/Localized.h"

#include "strings/Catalogue.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace sz {

namespace {

using strings::Supplement;

const QString* inSupplement(Supplement s, const QString& key, AppLanguage language)
{
    const strings::SupplementTable& table = strings::supplement(s);
    for (AppLanguage l : {language, AppLanguage::English, AppLanguage::Portuguese}) {
        const strings::BaseTable& entry = table.entry(l);
        auto it = entry.constFind(key);
        if (it != entry.constEnd())
            return &it.value();
    }
    return nullptr;
}

// managerDropFailedTitles stands between managerUnlock and managerMetrics.
constexpr int kFailedTitlesAfter = int(Supplement::ManagerUnlock);

// The supplement stage, table by table; builds each table as it reaches it.
const QString* walkSupplements(const QString& key, AppLanguage language)
{
    const bool failedTitleKey = key == QLatin1String(strings::kManagerDropFailedTitleKey);
    for (int i = 0; i < strings::kSupplementCount; ++i) {
        if (const QString* t = inSupplement(Supplement(i), key, language))
            return t;
        if (i == kFailedTitlesAfter && failedTitleKey)
            return &strings::managerDropFailedTitles()[size_t(language)];
    }
    return nullptr;
}

// A language's supplement stage, learned in one pass: table by table in lookup order, within a
// table the language itself, then English, then Portuguese, each key keeping the first text met.
// That is the answer the walk gives, and a lookup then needs one probe instead of a probe in every
// table. It is learned on the first lookup in that language that the walk finds in no table, when
// the walk has built that language's entries (and English's and Portuguese's) already; the other
// languages' entries are never read for it.
using StageIndex = QHash<QString, const QString*>;
std::array<std::atomic<const StageIndex*>, kAppLanguageCount> g_index{};
std::array<std::once_flag, kAppLanguageCount> g_indexOnce;

void buildIndex(AppLanguage language)
{
    const auto slot = size_t(language);
    std::call_once(g_indexOnce[slot], [language, slot] {
        auto* index = new StageIndex;
        // The walk's order, each language once (English and Portuguese are their own fallbacks).
        std::array<AppLanguage, 3> order{};
        size_t languages = 0;
        for (AppLanguage l : {language, AppLanguage::English, AppLanguage::Portuguese})
            if (std::find(order.begin(), order.begin() + languages, l) == order.begin() + languages)
                order[languages++] = l;
        const std::span<const AppLanguage> tries(order.data(), languages);
        qsizetype entries = 1;
        for (Supplement s : strings::supplementsInLookupOrder())
            for (AppLanguage l : tries)
                entries += strings::supplement(s).entry(l).size();
        index->reserve(entries);
        // One probe a key: a key already held keeps its earlier text.
        auto keepFirst = [index](const QString& key, const QString* text) {
            const QString*& held = (*index)[key];
            if (!held)
                held = text;
        };
        for (Supplement s : strings::supplementsInLookupOrder()) {
            for (AppLanguage l : tries) {
                const strings::BaseTable& entry = strings::supplement(s).entry(l);
                for (auto it = entry.cbegin(); it != entry.cend(); ++it)
                    keepFirst(it.key(), &it.value());
            }
            if (int(s) == kFailedTitlesAfter)
                keepFirst(QString::fromLatin1(strings::kManagerDropFailedTitleKey), &strings::managerDropFailedTitles()[slot]);
        }
        g_index[slot].store(index, std::memory_order_release);
    });
}

const QString* fromSupplements(const QString& key, AppLanguage language)
{
    const StageIndex* index = g_index[size_t(language)].load(std::memory_order_acquire);
    if (!index) {
        if (const QString* t = walkSupplements(key, language))
            return t;
        // The walk found it in no table, so the index, which gives the walk's answers, holds it not.
        buildIndex(language);
        return nullptr;
    }
    auto it = index->constFind(key);
    return it == index->constEnd() ? nullptr : it.value();
}

QMutex g_rootMutex;
QString g_root;
bool g_rootSet = false;

// Parsed strings file of each resource folder of the current root; built on first use.
struct FolderCache {
    QString root;
    std::array<std::atomic<const QHash<QString, QString>*>, kAppLanguageCount> files{};
};
std::atomic<FolderCache*> g_folders{nullptr};
// Caches of earlier roots: a lookup on another thread may still be reading one, so they stay
// allocated (and reachable) for the rest of the run; the list itself is never destroyed, so it
// still holds them while the process exits. Guarded by g_rootMutex.
std::vector<FolderCache*>* const g_retiredFolders = new std::vector<FolderCache*>;

QHash<QString, QString>* parseStringsFile(const QString& path)
{
    auto* map = new QHash<QString, QString>();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return map;
    // "key" = "text"; with \" \\ \n escapes; comments and other lines are ignored.
    static const QRegularExpression line(QStringLiteral(R"re("((?:[^"\\]|\\.)*)"\s*=\s*"((?:[^"\\]|\\.)*)"\s*;)re"));
    auto unescape = [](const QString& s) {
        QString out;
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (s[i] == u'\\' && i + 1 < s.size()) {
                const QChar n = s[++i];
                out.append(n == u'n' ? QChar(u'\n') : n == u't' ? QChar(u'\t') : n);
            } else {
                out.append(s[i]);
            }
        }
        return out;
    };
    const QString text = QString::fromUtf8(f.readAll());
    for (auto m = line.globalMatch(text); m.hasNext();) {
        const auto match = m.next();
        map->insert(unescape(match.captured(1)), unescape(match.captured(2)));
    }
    return map;
}

FolderCache* folders()
{
    if (FolderCache* c = g_folders.load(std::memory_order_acquire))
        return c;
    QMutexLocker lock(&g_rootMutex);
    if (FolderCache* c = g_folders.load())
        return c;
    if (!g_rootSet) {
        g_rootSet = true;
        if (QCoreApplication::instance())
            g_root = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/sorvana-dazovur/lproj");
    }
    auto* c = new FolderCache;
    c->root = g_root;
    g_folders.store(c, std::memory_order_release);
    return c;
}

const QHash<QString, QString>* folderStrings(const QString& code)
{
    FolderCache* c = folders();
    if (c->root.isEmpty())
        return nullptr;
    // The folder code of each language: its own code, "pt-BR" for Portuguese.
    int slot = -1;
    if (code == QLatin1String("pt-BR"))
        slot = int(AppLanguage::Portuguese);
    else if (auto l = language::fromCode(code); l && *l != AppLanguage::Portuguese)
        slot = int(*l);
    const QString path = c->root + QLatin1Char('/') + code + QStringLiteral(".lproj/Localizable.strings");
    if (slot < 0) {
        // A code outside the 14 languages: read it each time and keep it for this thread.
        thread_local std::unique_ptr<QHash<QString, QString>> other;
        other.reset(parseStringsFile(path));
        return other.get();
    }
    auto& entry = c->files[size_t(slot)];
    if (const auto* m = entry.load(std::memory_order_acquire))
        return m;
    // Read the file with no lock held: reading may itself look texts up (Qt's own error
    // strings pass through the translator), and a racing reader simply parses it twice.
    const QHash<QString, QString>* parsed = parseStringsFile(path);
    const QHash<QString, QString>* expected = nullptr;
    if (!entry.compare_exchange_strong(expected, parsed, std::memory_order_acq_rel)) {
        delete parsed;
        return expected;
    }
    return parsed;
}

} // namespace

void setLocalizationRoot(const QString& path)
{
    QMutexLocker lock(&g_rootMutex);
    g_root = path;
    g_rootSet = true;
    if (FolderCache* old = g_folders.exchange(nullptr, std::memory_order_acq_rel))
        g_retiredFolders->push_back(old);
}

QString bundleLocalizedString(const QString& key, const QString& languageCode)
{
    const QHash<QString, QString>* file = folderStrings(languageCode);
    if (!file)
        return key;
    return file->value(key, key);
}

QString localized(const QString& key, AppLanguage language)
{
    if (const QString* t = fromSupplements(key, language))
        return *t;
    auto inBase = [&](AppLanguage l) -> const QString* {
        const strings::BaseTable& table = strings::baseStrings(l);
        auto it = table.constFind(key);
        return it != table.constEnd() ? &it.value() : nullptr;
    };
    const QString* found = inBase(language);
    if (!found) {
        if (language == AppLanguage::Portuguese)
            found = inBase(AppLanguage::English);
        else if (language == AppLanguage::English)
            found = inBase(AppLanguage::Portuguese);
        else if (!(found = inBase(AppLanguage::English)))
            found = inBase(AppLanguage::Portuguese);
    }
    if (found)
        return *found;
    return bundleLocalizedString(key, language::resourceFolderCode(language));
}

QString localized(const QString& key) { return localized(key, language::current()); }

} // namespace sz
