#include "core/Localized.h"

#include "strings/Catalogue.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <atomic>
#include <memory>
#include <mutex>

namespace sz {

namespace {

using strings::Supplement;

// Once every supplement has been built (the first lookup that none of them answers builds them
// all), a lookup can skip straight to the supplements that hold the key in some language:
// skipping a table that holds the key in no language changes no answer.
struct SupplementIndex {
    QHash<QString, quint32> mask; // bit i: supplement i (lookup order) holds the key somewhere
};

std::atomic<const SupplementIndex*> g_index{nullptr};
std::once_flag g_indexOnce;

void buildIndex()
{
    std::call_once(g_indexOnce, [] {
        auto* index = new SupplementIndex;
        for (Supplement s : strings::supplementsInLookupOrder()) {
            for (const strings::BaseTable& entry : strings::supplement(s).entries)
                for (auto it = entry.begin(); it != entry.end(); ++it)
                    index->mask[it.key()] |= 1u << int(s);
        }
        g_index.store(index, std::memory_order_release);
    });
}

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

const QString* fromSupplements(const QString& key, AppLanguage language)
{
    const bool failedTitleKey = key == QLatin1String(strings::kManagerDropFailedTitleKey);
    auto failedTitle = [&]() -> const QString* {
        return &strings::managerDropFailedTitles()[size_t(language)];
    };

    if (const SupplementIndex* index = g_index.load(std::memory_order_acquire)) {
        const quint32 mask = index->mask.value(key, 0);
        for (int i = 0; i < strings::kSupplementCount; ++i) {
            if (mask & (1u << i))
                if (const QString* t = inSupplement(Supplement(i), key, language))
                    return t;
            if (i == kFailedTitlesAfter && failedTitleKey)
                return failedTitle();
        }
        return nullptr;
    }

    for (int i = 0; i < strings::kSupplementCount; ++i) {
        if (const QString* t = inSupplement(Supplement(i), key, language))
            return t;
        if (i == kFailedTitlesAfter && failedTitleKey)
            return failedTitle();
    }
    buildIndex();
    return nullptr;
}

QMutex g_rootMutex;
QString g_root;
bool g_rootSet = false;

QString localizationRoot()
{
    QMutexLocker lock(&g_rootMutex);
    if (!g_rootSet) {
        g_rootSet = true;
        if (QCoreApplication::instance())
            g_root = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/sorvana-dazovur/lproj");
    }
    return g_root;
}

// Parsed strings files, by path; a missing folder is remembered as empty.
QHash<QString, std::shared_ptr<const QHash<QString, QString>>> g_stringsFiles;
QMutex g_filesMutex;

std::shared_ptr<const QHash<QString, QString>> stringsFile(const QString& path)
{
    QMutexLocker lock(&g_filesMutex);
    auto it = g_stringsFiles.constFind(path);
    if (it != g_stringsFiles.constEnd())
        return it.value();
    auto map = std::make_shared<QHash<QString, QString>>();
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        // "key" = "text"; with \" \\ \n escapes; comments ignored.
        static const QRegularExpression line(
            QStringLiteral(R"re("((?:[^"\\]|\\.)*)"\s*=\s*"((?:[^"\\]|\\.)*)"\s*;)re"));
        auto unescape = [](QString s) {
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
            auto match = m.next();
            map->insert(unescape(match.captured(1)), unescape(match.captured(2)));
        }
    }
    g_stringsFiles.insert(path, map);
    return map;
}

} // namespace

void setLocalizationRoot(const QString& path)
{
    QMutexLocker lock(&g_rootMutex);
    g_root = path;
    g_rootSet = true;
}

QString bundleLocalizedString(const QString& key, const QString& languageCode)
{
    const QString root = localizationRoot();
    if (root.isEmpty())
        return key;
    const auto file = stringsFile(root + QLatin1Char('/') + languageCode + QStringLiteral(".lproj/Localizable.strings"));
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
