/*
 * Works out what a set of removals means for a given path: gone, changed or untouched. Recorded
 * paths are cleaned to one spelling and indexed by kind in sets, with a sorted list of them all
 * beside these. A query checks the path and each folder above it in the sets, then searches the
 * list for anything beneath it. An index built in advance is shared by later matchers until more
 * paths are added.
 */
#include "core/RemovedPaths.h"

#include <QFile>

#include <algorithm>

namespace sz {

// "//usr/./lib/" becomes "/usr/lib", and "/." becomes "/". A ".." part stays as it is and links
// are not resolved, because only the text is examined. Empty and relative paths give nothing.
std::optional<QByteArray> cleanNativePath(QByteArrayView path)
{
    if (path.isEmpty() || path.front() != '/')
        return std::nullopt;
    QByteArray out;
    out.reserve(path.size());
    qsizetype at = 0;
    while (at < path.size()) {
        while (at < path.size() && path[at] == '/')
            ++at;
        qsizetype end = at;
        while (end < path.size() && path[end] != '/')
            ++end;
        const QByteArrayView part = path.sliced(at, end - at);
        if (!part.isEmpty() && part != QByteArrayView("."))
            out.append('/').append(part);
        at = end;
    }
    if (out.isEmpty())
        out = "/";
    return out;
}

void RemovedPaths::add(const QByteArray& nativePath, Kind kind)
{
    if (const std::optional<QByteArray> clean = cleanNativePath(nativePath)) {
        paths.append({*clean, kind});
        // The prepared matcher is a snapshot of the list, so it would miss the new path.
        prepared.reset();
    }
}

void RemovedPaths::add(const QString& path, Kind kind) { add(QFile::encodeName(path), kind); }

void RemovedPaths::append(const RemovedPaths& other)
{
    paths.append(other.paths);
    movedToTrash = movedToTrash || other.movedToTrash;
    if (!other.paths.isEmpty())
        prepared.reset();
}

void RemovedPaths::prepareMatcher()
{
    // The pointer is still null while the matcher is being built, so its constructor makes a full
    // index instead of borrowing one.
    if (!prepared)
        prepared = std::make_shared<const RemovalMatcher>(*this);
}

RemovalMatcher::RemovalMatcher(const RemovedPaths& removal)
{
    if (removal.prepared) {
        m_index = removal.prepared->m_index;
        return;
    }
    auto index = std::make_shared<Index>();
    index->add(removal);
    index->seal();
    m_index = std::move(index);
}

RemovalMatcher::RemovalMatcher(const QList<RemovedPaths>& removals)
{
    auto index = std::make_shared<Index>();
    for (const RemovedPaths& r : removals)
        index->add(r);
    index->seal();
    m_index = std::move(index);
}

void RemovalMatcher::Index::add(const RemovedPaths& removal)
{
    for (const RemovedPaths::Path& p : removal.paths) {
        // Paths are cleaned when they are added; one written into the list by hand is cleaned here.
        const std::optional<QByteArray> clean = cleanNativePath(p.path);
        if (!clean)
            continue;
        switch (p.kind) {
        case RemovedPaths::Kind::entry: entries.insert(*clean); break;
        case RemovedPaths::Kind::contents: emptied.insert(*clean); break;
        case RemovedPaths::Kind::touched: touched.insert(*clean); break;
        }
        below.push_back(*clean);
    }
}

void RemovalMatcher::Index::seal()
{
    // The binary search in effectOn needs this order; a path recorded under two kinds is kept
    // once.
    std::sort(below.begin(), below.end());
    below.erase(std::unique(below.begin(), below.end()), below.end());
}

RemovalEffect RemovalMatcher::effectOn(QByteArrayView nativePath) const
{
    if (isEmpty())
        return RemovalEffect::untouched;
    const std::optional<QByteArray> path = cleanNativePath(nativePath);
    if (!path)
        return RemovalEffect::untouched;
    const Index& x = *m_index;
    // The entry itself, then each folder above it up to the root.
    bool changed = false;
    QByteArray at = *path;
    // For "/a/b/c" this tries "/a/b/c", "/a/b", "/a" and "/". Finding a change does not end the
    // walk, since a folder higher up may be gone altogether.
    for (bool self = true;; self = false) {
        if (x.entries.contains(at))
            return RemovalEffect::gone;
        if (x.emptied.contains(at)) {
            // Emptying a folder removes what lies below it but leaves the folder itself, which
            // therefore counts only as changed.
            if (!self)
                return RemovalEffect::gone;
            changed = true;
        }
        if (x.touched.contains(at))
            changed = true;
        if (at.size() == 1)
            break;
        const qsizetype slash = at.lastIndexOf('/');
        // Cutting at a slash in first place would leave an empty text, so "/a" is shortened to "/"
        // instead.
        at.truncate(slash == 0 ? 1 : slash);
    }
    if (changed)
        return RemovalEffect::changed;
    // Something that went lies below it: the paths below share its path and a slash as a prefix,
    // and such paths sort together.
    const QByteArray prefix = path->size() == 1 ? *path : *path + '/';
    // The closing slash keeps neighbours apart: for "/a/b" the search starts at "/a/b/", so
    // "/a/b/c" matches and "/a/bc" does not.
    auto it = std::lower_bound(x.below.begin(), x.below.end(), prefix);
    if (it != x.below.end() && *it == *path)
        ++it;
    if (it != x.below.end() && it->startsWith(prefix))
        return RemovalEffect::changed;
    return RemovalEffect::untouched;
}

// The encoded bytes are a temporary that lives until the call returns, as long as the view needs
// them.
RemovalEffect RemovalMatcher::effectOn(const QString& path) const { return effectOn(QByteArrayView(QFile::encodeName(path))); }

} // namespace sz
