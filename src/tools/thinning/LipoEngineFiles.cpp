#include "tools/thinning/LipoEngineFiles.h"

#include "platform/PathStat.h"
#include "tools/thinning/AppFolders.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <set>

namespace sz::thinning {

namespace {

bool startsWithFatMagic(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    char b[4];
    return f.read(b, 4) == 4 && std::memcmp(b, "\xCA\xFE\xBA\xBE", 4) == 0;
}

QString lastComponent(const std::string& relative)
{
    const size_t slash = relative.rfind('/');
    return QFile::decodeName(slash == std::string::npos ? relative.c_str() : relative.c_str() + slash + 1);
}

std::string parentOf(const std::string& relative)
{
    const size_t slash = relative.rfind('/');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

} // namespace

// The direct entries of a folder in the order the file system returns them.
QStringList rawListing(const QString& folder) { return pathstat::folderNames(folder).value_or(QStringList()); }

bool lexists(const QString& path) { return pathstat::entry(path).has_value(); }

QString pathExtension(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return {};
    return name.mid(dot + 1);
}

QString join(const QString& root, const std::string& relative) { return root + QLatin1Char('/') + QFile::decodeName(relative.c_str()); }

// Inner universal files of a bundle walked with its magic read, not hidden, never links, never
// the main executable.
QStringList innerFatFiles(const QString& bundle, const std::vector<TreeEntry>& tree, const QString& executable, const FileAccess& access)
{
    QStringList out;
    const QString excluded = QFileInfo(executable).canonicalFilePath();
    const QString canonicalRoot = QFileInfo(bundle).canonicalFilePath();
    for (const TreeEntry& e : tree) {
        if (e.hidden || e.kind != TreeEntry::Kind::file || e.size < kSmallestThinnable || !e.fatMagic)
            continue;
        if (!canonicalRoot.isEmpty() && join(canonicalRoot, e.relativePath) == excluded)
            continue;
        const QString path = join(bundle, e.relativePath);
        if (access.readable(path) && access.writable(path) && startsWithFatMagic(path))
            out << path;
    }
    return out;
}

// The language entries of a tree that the user does not keep, in tree order: ".lproj" entries
// whose name is not kept, Chromium packs of a "locales" folder that holds its fallback, and Qt
// translations, of a language not kept. `keptPacks` collects the packs that stay.
std::vector<const TreeEntry*> unusedLanguageEntries(const std::vector<TreeEntry>& tree, const QSet<QString>& keptFolders,
    const QSet<QString>& keptLanguages, std::vector<const TreeEntry*>* keptPacks)
{
    std::set<std::string> withFallback;
    for (const TreeEntry& e : tree)
        if (e.kind == TreeEntry::Kind::file && lastComponent(e.relativePath) == QLatin1String(kFallbackPack)
            && lastComponent(parentOf(e.relativePath)) == QLatin1String("locales"))
            withFallback.insert(parentOf(e.relativePath));
    std::vector<const TreeEntry*> out;
    for (const TreeEntry& e : tree) {
        const QString name = lastComponent(e.relativePath);
        const std::string parent = parentOf(e.relativePath);
        const auto entry = languageEntry(name, lastComponent(parent), e.kind == TreeEntry::Kind::file);
        if (!entry)
            continue;
        bool unused = false;
        switch (entry->kind) {
        case LanguageEntryKind::lproj: unused = pathExtension(name) == QLatin1String("lproj") && !keptFolders.contains(name); break;
        case LanguageEntryKind::pak: unused = withFallback.count(parent) != 0 && !keptLanguages.contains(entry->code); break;
        case LanguageEntryKind::qm: unused = !keptLanguages.contains(entry->code); break;
        }
        if (unused)
            out.push_back(&e);
        else if (keptPacks && entry->kind != LanguageEntryKind::lproj)
            keptPacks->push_back(&e);
    }
    return out;
}

std::pair<qint64, int> languageEstimate(
    const std::vector<TreeEntry>& tree, const QSet<QString>& keptFolders, const QSet<QString>& keptLanguages)
{
    qint64 bytes = 0;
    int count = 0;
    for (const TreeEntry* e : unusedLanguageEntries(tree, keptFolders, keptLanguages)) {
        bytes += e->kind == TreeEntry::Kind::symlink || e->kind == TreeEntry::Kind::other ? 0 : e->size;
        ++count;
    }
    return {bytes, count};
}

} // namespace sz::thinning
