#pragma once

// What is at a path, told without following a link: the one test the trace readers share (a
// measure never opens a FIFO or a device, and never follows a link).

#include "platform/PathStat.h"

#include <QString>

namespace sz::privacy::pathkind {

enum class Kind { none, file, folder, other };

// What is at `path`, without following a link (a link is "other").
inline Kind kindAt(const QString& path)
{
    const std::optional<pathstat::Info> i = pathstat::entry(path);
    if (!i)
        return Kind::none;
    return i->kind == pathstat::Kind::file ? Kind::file : i->kind == pathstat::Kind::folder ? Kind::folder : Kind::other;
}

// The files a database keeps beside it ("History-journal", "places.sqlite-wal"): they go with
// the database it removes, so they are weighed with it and never offered apart.
inline constexpr const char* kDatabaseSidecars[] = {"-wal", "-shm", "-journal"};

// The database a sidecar name belongs to ("places.sqlite" for "places.sqlite-wal"); empty for
// any other name.
inline QString sidecarOwner(const QString& name)
{
    for (const char* suffix : kDatabaseSidecars) {
        const QLatin1String s(suffix);
        if (name.size() > s.size() && name.endsWith(s))
            return name.chopped(s.size());
    }
    return {};
}

} // namespace sz::privacy::pathkind
