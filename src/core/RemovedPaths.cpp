#include "core/RemovedPaths.h"

#include <QFile>

#include <algorithm>

namespace sz {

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
    if (const std::optional<QByteArray> clean = cleanNativePath(nativePath))
        paths.append({*clean, kind});
}

void RemovedPaths::add(const QString& path, Kind kind)
{
    add(QFile::encodeName(path), kind);
}

void RemovedPaths::append(const RemovedPaths& other)
{
    paths.append(other.paths);
    movedToTrash = movedToTrash || other.movedToTrash;
}

RemovalMatcher::RemovalMatcher(const RemovedPaths& removal)
{
    add(removal);
    seal();
}

RemovalMatcher::RemovalMatcher(const QList<RemovedPaths>& removals)
{
    for (const RemovedPaths& r : removals)
        add(r);
    seal();
}

void RemovalMatcher::add(const RemovedPaths& removal)
{
    for (const RemovedPaths::Path& p : removal.paths) {
        // Paths are cleaned when they are added; one written into the list by hand is cleaned here.
        const std::optional<QByteArray> clean = cleanNativePath(p.path);
        if (!clean)
            continue;
        switch (p.kind) {
        case RemovedPaths::Kind::entry: m_entries.insert(*clean); break;
        case RemovedPaths::Kind::contents: m_emptied.insert(*clean); break;
        case RemovedPaths::Kind::touched: m_touched.insert(*clean); break;
        }
        m_below.push_back(*clean);
    }
}

void RemovalMatcher::seal()
{
    std::sort(m_below.begin(), m_below.end());
    m_below.erase(std::unique(m_below.begin(), m_below.end()), m_below.end());
}

RemovalEffect RemovalMatcher::effectOn(QByteArrayView nativePath) const
{
    if (isEmpty())
        return RemovalEffect::untouched;
    const std::optional<QByteArray> path = cleanNativePath(nativePath);
    if (!path)
        return RemovalEffect::untouched;
    // The entry itself, then each folder above it up to the root.
    bool changed = false;
    QByteArray at = *path;
    for (bool self = true;; self = false) {
        if (m_entries.contains(at))
            return RemovalEffect::gone;
        if (m_emptied.contains(at)) {
            if (!self)
                return RemovalEffect::gone;
            changed = true;
        }
        if (m_touched.contains(at))
            changed = true;
        if (at.size() == 1)
            break;
        const qsizetype slash = at.lastIndexOf('/');
        at.truncate(slash == 0 ? 1 : slash);
    }
    if (changed)
        return RemovalEffect::changed;
    // Something that went lies below it: the paths below share its path and a slash as a prefix,
    // and such paths sort together.
    const QByteArray prefix = path->size() == 1 ? *path : *path + '/';
    auto it = std::lower_bound(m_below.begin(), m_below.end(), prefix);
    if (it != m_below.end() && *it == *path)
        ++it;
    if (it != m_below.end() && it->startsWith(prefix))
        return RemovalEffect::changed;
    return RemovalEffect::untouched;
}

RemovalEffect RemovalMatcher::effectOn(const QString& path) const
{
    return effectOn(QByteArrayView(QFile::encodeName(path)));
}

} // namespace sz
