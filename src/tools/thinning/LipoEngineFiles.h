#pragma once

// The file-level reading the engine's parts share: raw folder listings, links, names, and the
// walked tree's universal files and language entries. Internal to the engine's .cpp files.

#include "tools/thinning/BundleFiles.h"
#include "tools/thinning/MachO.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sz::thinning {

// A universal file shorter than its header and two slice entries has nothing to remove.
constexpr int64_t kSmallestThinnable = 8 + 2 * 20;

inline const QString kManager = QStringLiteral("LipoManager");

// The direct entries of a folder in the order the file system returns them.
QStringList rawListing(const QString& folder);
bool lexists(const QString& path);
QString pathExtension(const QString& name);
QString join(const QString& root, const std::string& relative);
// Inner universal files of a bundle walked with its magic read, not hidden, never links, never
// the main executable.
QStringList innerFatFiles(const QString& bundle, const std::vector<TreeEntry>& tree, const QString& executable, const FileAccess& access);
// The language entries of a tree that the user does not keep, in tree order: ".lproj" entries
// whose name is not kept, Chromium packs of a "locales" folder that holds its fallback, and Qt
// translations, of a language not kept. `keptPacks` collects the packs that stay.
std::vector<const TreeEntry*> unusedLanguageEntries(const std::vector<TreeEntry>& tree, const QSet<QString>& keptFolders,
    const QSet<QString>& keptLanguages, std::vector<const TreeEntry*>* keptPacks = nullptr);
std::pair<qint64, int> languageEstimate(
    const std::vector<TreeEntry>& tree, const QSet<QString>& keptFolders, const QSet<QString>& keptLanguages);

} // namespace sz::thinning
