#include "core/Localized.h"
#include "core/LookupIndex.h"

#include "strings/Catalogue.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <mutex>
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

// Once every supplement has been built (the first lookup that none of them answers builds them
// all), the answer of the supplement stage for each key they hold is known per language, and a
// lookup needs one hash probe to find it. Keys outside the index get no answer from that stage.
using Answers = std::array<const QString*, kAppLanguageCount>;
std::atomic<const QHash<QString, Answers>*> g_index{nullptr};
std::once_flag g_indexOnce;
std::atomic<bool> g_indexDeferred{false};
// The pool is building the index: a lookup meanwhile walks instead of waiting for it.
std::atomic<bool> g_indexScheduled{false};

void buildIndex()
{
    std::call_once(g_indexOnce, [] {
        auto* index = new QHash<QString, Answers>;
        auto add = [&](const QString& key) {
            if (index->contains(key))
                return;
            Answers a{};
            for (AppLanguage l : language::allCases())
                a[size_t(l)] = walkSupplements(key, l);
            index->insert(key, a);
        };
        for (Supplement s : strings::supplementsInLookupOrder())
            for (AppLanguage l : language::allCases()) {
                const strings::BaseTable& entry = strings::supplement(s).entry(l);
                for (auto it = entry.begin(); it != entry.end(); ++it)
                    add(it.key());
            }
        add(QString::fromLatin1(strings::kManagerDropFailedTitleKey));
        g_index.store(index, std::memory_order_release);
    });
}

const QString* fromSupplements(const QString& key, AppLanguage language)
{
    if (const auto* index = g_index.load(std::memory_order_acquire)) {
        auto it = index->constFind(key);
        return it == index->constEnd() ? nullptr : it.value()[size_t(language)];
    }
    if (const QString* t = walkSupplements(key, language))
        return t;
    // The index holds every language of every table: while it is put off or being built on the
    // pool, the walk answers (the window's thread waited for the whole build there before).
    if (!g_indexDeferred.load(std::memory_order_acquire) && !g_indexScheduled.load(std::memory_order_acquire))
        buildIndex();
    return nullptr;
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

void deferLookupIndex() { g_indexDeferred.store(true, std::memory_order_release); }

void buildLookupIndexInBackground()
{
    if (!g_indexDeferred.load(std::memory_order_acquire) || g_index.load(std::memory_order_acquire))
        return;
    g_indexScheduled.store(true, std::memory_order_release);
    g_indexDeferred.store(false, std::memory_order_release);
    QThreadPool::globalInstance()->start([] {
        buildIndex();
        g_indexScheduled.store(false, std::memory_order_release);
    });
}

} // namespace sz
