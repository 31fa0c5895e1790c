#include "tools/thinning/BundleFiles.h"

#include "platform/FileOps.h"
#include "platform/FolderSize.h"

#include <QFile>
#include <QFileInfo>

#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

namespace sz::thinning {

namespace {

// The bundle as the user named it: a bundle reached through a link is the bundle it names.
QString bundleRoot(const QString& root) { return QFileInfo(root).canonicalFilePath(); }

// Whether a folder below the bundle (its path from the bundle) lies in a hidden folder.
bool inHiddenFolder(std::string_view rel) { return !rel.empty() && (rel.front() == '.' || rel.find("/.") != std::string_view::npos); }

} // namespace

std::vector<TreeEntry> walkTree(const QString& root, bool readMagic, int64_t magicMinSize)
{
    std::vector<TreeEntry> out;
    const QString canonical = bundleRoot(root);
    if (canonical.isEmpty())
        return out;
    const std::string base = QFile::encodeName(canonical).toStdString();
    const size_t prefix = base == "/" ? 1 : base.size() + 1;
    // The folders are listed before what they hold: each file's size goes to the folders above
    // it, through each folder's link to the one above.
    std::unordered_map<std::string, size_t> folders; // a folder's path below the bundle: its entry
    std::vector<size_t> parentOf;                    // for each entry, the folder that holds it
    std::optional<std::string> lastFolder;
    size_t current = SIZE_MAX;                    // the entry of the folder being read; none for the bundle itself
    std::set<std::pair<uint64_t, uint64_t>> seen; // files with several names: added once
    foldersize::Rule rule;
    rule.filter = [&](const foldersize::Entry& e) {
        if (e.depth == 0)
            return foldersize::Take::prune;
        const std::string_view rel = e.folder.size() >= prefix ? e.folder.substr(prefix) : std::string_view();
        if (!lastFolder || rel != *lastFolder) {
            lastFolder = std::string(rel);
            const auto it = folders.find(*lastFolder);
            current = it == folders.end() ? SIZE_MAX : it->second;
        }
        TreeEntry t;
        t.relativePath = rel.empty() ? std::string(e.name) : std::string(rel).append("/").append(e.name);
        t.hidden = e.name.front() == '.' || inHiddenFolder(rel);
        switch (e.kind) {
        case foldersize::Kind::folder:
            t.kind = TreeEntry::Kind::directory;
            folders.emplace(t.relativePath, out.size());
            break;
        case foldersize::Kind::file: {
            t.kind = TreeEntry::Kind::file;
            t.size = e.size;
            unsigned char b[4]{};
            t.fatMagic = readMagic && e.size >= magicMinSize && e.readHead(reinterpret_cast<char*>(b), 4) == 4 && b[0] == 0xCA
                && b[1] == 0xFE && b[2] == 0xBA && b[3] == 0xBE;
            break;
        }
        case foldersize::Kind::link: t.kind = TreeEntry::Kind::symlink; break;
        case foldersize::Kind::other: t.kind = TreeEntry::Kind::other; break;
        }
        // The folders' sizes are the one folder measure's: the files below, each once.
        if (t.kind == TreeEntry::Kind::file && !e.otherMount && (!e.linked || seen.insert({e.device, e.inode}).second))
            for (size_t i = current; i != SIZE_MAX; i = parentOf[i])
                out[i].size += t.size;
        parentOf.push_back(current);
        out.push_back(std::move(t));
        return foldersize::Take::count;
    };
    foldersize::measure(base, rule);
    return out;
}

int64_t directorySize(const QString& root)
{
    const QString canonical = bundleRoot(root);
    return canonical.isEmpty() ? 0 : foldersize::measure(canonical).bytes;
}

bool copyTree(const QString& source, const QString& destination, QString* error, std::stop_token stop)
{
    const QString canonical = bundleRoot(source);
    return FileOps::copyTree(canonical.isEmpty() ? source : canonical, destination, error, std::move(stop));
}

} // namespace sz::thinning
