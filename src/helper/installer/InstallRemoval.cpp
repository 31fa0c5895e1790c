#include "InstallRemoval.h"

#include "FolderWalk.h"
#include "RootPaths.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#ifndef SZ_INSTALL_PREFIX
#error "SZ_INSTALL_PREFIX, SZ_INSTALL_SYSTEM_FILES and SZ_INSTALL_SYSTEM_SHARE describe the install (set by src/settings/CMakeLists.txt)"
#endif

namespace sz::installremoval {

namespace {

using rootpaths::Fd;

constexpr long long kMaxManifestBytes = 1024 * 1024;

std::string errorText(int e) { return std::string("error: ") + std::strerror(e); }

// The path with single slashes and no trailing one; empty when it is not absolute or has a "."
// or ".." component.
std::string cleanPath(const std::string& path)
{
    if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos)
        return {};
    std::string clean;
    for (const std::string& c : rootpaths::components(path)) {
        if (c == "." || c == "..")
            return {};
        clean += "/" + c;
    }
    return clean.empty() ? "/" : clean;
}

bool isInside(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

std::string parentOf(const std::string& path) { return path.substr(0, std::max<size_t>(path.rfind('/'), 1)); }

// Reads the manifest when it and every folder from `trustedFrom` down to it are the owner's and
// writable by nobody else, walking without following a link; `why` says what failed otherwise.
bool readManifest(const Config& config, std::string& text, std::string& why)
{
    const std::vector<std::string> parts = rootpaths::components(config.manifest);
    if (parts.empty() || cleanPath(config.manifest) != config.manifest) {
        why = "not a path";
        return false;
    }
    // From the trusted folder down (all the way from "/" for the installed helper), each folder
    // and the file itself belong to the owner and nobody else may write them.
    const auto trusted = [&](int fd, const std::string& at, bool file) {
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            why = std::strerror(errno);
            return false;
        }
        if (at != config.trustedFrom && !isInside(at, config.trustedFrom))
            return true;
        if (file && !S_ISREG(st.st_mode)) {
            why = at + " is not a file";
            return false;
        }
        if (st.st_uid != config.owner || (st.st_mode & 022) != 0) {
            why = at + " is not root's alone";
            return false;
        }
        return true;
    };
    Fd cur(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!cur.valid() || !trusted(cur.get(), "/", false)) {
        if (why.empty())
            why = std::strerror(errno);
        return false;
    }
    std::string at;
    for (size_t i = 0; i < parts.size(); ++i) {
        at += "/" + parts[i];
        const bool last = i + 1 == parts.size();
        Fd next(::openat(cur.get(), parts[i].c_str(), (last ? O_RDONLY : O_RDONLY | O_DIRECTORY) | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid()) {
            why = errno == ELOOP || errno == ENOTDIR ? std::string(rootpaths::kLinkOnTheWay) : at + ": " + std::strerror(errno);
            return false;
        }
        if (!trusted(next.get(), at, last))
            return false;
        cur = std::move(next);
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(cur.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = std::strerror(errno);
            return false;
        }
        if (n == 0)
            return true;
        text.append(buffer, size_t(n));
        if (static_cast<long long>(text.size()) > kMaxManifestBytes) {
            why = "too large";
            return false;
        }
    }
}

Result removeFile(const std::string& path, const Config& config)
{
    Result r{false, path, {}};
    Fd parent;
    std::string name, why;
    if (!rootpaths::openParent(path, parent, name, why)) {
        // A folder on the way that is gone takes the file with it.
        r.ok = why == std::strerror(ENOENT);
        r.detail = r.ok ? kGone : why == rootpaths::kLinkOnTheWay ? kLinkOnTheWay : "error: " + why;
        return r;
    }
    struct stat st {};
    if (::fstatat(parent.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        r.ok = errno == ENOENT;
        r.detail = r.ok ? kGone : errorText(errno);
        return r;
    }
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        r.detail = kNotAFile;
        return r;
    }
    if (st.st_uid != config.owner) {
        r.detail = kNotOwned;
        return r;
    }
    if (::unlinkat(parent.get(), name.c_str(), 0) != 0) {
        r.ok = errno == ENOENT;
        r.detail = r.ok ? kGone : errorText(errno);
        return r;
    }
    r.ok = true;
    r.detail = kRemoved;
    return r;
}

// Whether the folder holds anything but the folders in `kept`.
bool holdsOthers(const std::string& folder, const std::set<std::string>& kept)
{
    Fd parent;
    std::string name, why;
    if (!rootpaths::openParent(folder, parent, name, why))
        return true;
    const Fd dir(::openat(parent.get(), name.c_str(), folderwalk::kOpenFolder));
    if (!dir.valid())
        return true;
    bool others = false;
    std::vector<char> buffer(folderwalk::kListBuffer);
    const folderwalk::Listed listed = folderwalk::forEachName(dir.get(), buffer, [&](const char* entry, unsigned char) {
        others = !kept.count(folder + "/" + entry);
        return !others;
    });
    return others || listed == folderwalk::Listed::failed; // what cannot be read may hold anything
}

} // namespace

Config defaultConfig()
{
    Config c;
    c.prefix = SZ_INSTALL_PREFIX;
    c.manifest = c.prefix + "/share/sorvana-dazovur/install-manifest.txt";
    const std::string files = SZ_INSTALL_SYSTEM_FILES;
    for (size_t at = 0; at < files.size();) {
        size_t end = files.find(':', at);
        if (end == std::string::npos)
            end = files.size();
        if (end > at)
            c.systemFiles.push_back(files.substr(at, end - at));
        at = end + 1;
    }
    c.systemShare = SZ_INSTALL_SYSTEM_SHARE;
    return c;
}

std::vector<Result> removeInstall(const Config& config)
{
    std::string text, why;
    if (cleanPath(config.prefix) != config.prefix || config.prefix == "/" || !readManifest(config, text, why))
        return {Result{false, config.manifest, std::string(kNoManifest) + ": " + (why.empty() ? "no install here" : why)}};

    std::vector<Result> out;
    std::vector<std::string> paths;
    std::set<std::string> seen;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.empty())
            continue;
        const std::string path = cleanPath(line);
        if (path.empty()) {
            // A relative path, or one with "." or "..": never resolved, so never removed.
            if (seen.insert(line).second)
                out.push_back(Result{false, line, kOutside});
            continue;
        }
        if (seen.insert(path).second && path != config.manifest)
            paths.push_back(path);
    }
    paths.push_back(config.manifest); // last: while it is there, a failed run can be run again

    std::set<std::string> folders;
    // What stayed: a folder holding only these is not named again.
    std::set<std::string> kept;
    for (const std::string& path : paths) {
        const bool inside = isInside(path, config.prefix);
        const bool system = std::find(config.systemFiles.begin(), config.systemFiles.end(), path) != config.systemFiles.end();
        if (!inside && !system) {
            out.push_back(Result{false, path, kOutside});
            continue;
        }
        out.push_back(removeFile(path, config));
        if (!out.back().ok)
            kept.insert(path);
        // The folders on the way, up to the prefix itself, or below the menu's share folder.
        const std::string top = inside ? config.prefix : config.systemShare;
        if (!inside && (top.empty() || !isInside(path, top)))
            continue;
        for (std::string f = parentOf(path); isInside(f, top) || (inside && f == top); f = parentOf(f))
            folders.insert(f);
    }

    // Deepest first, so a folder is tried after everything below it.
    std::vector<std::string> order(folders.begin(), folders.end());
    std::sort(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
        const auto depth = [](const std::string& p) { return std::count(p.begin(), p.end(), '/'); };
        return depth(a) != depth(b) ? depth(a) > depth(b) : a < b;
    });
    for (const std::string& folder : order) {
        Fd parent;
        std::string name, whyNot;
        if (!rootpaths::openParent(folder, parent, name, whyNot))
            continue; // its parent went or is a link: nothing of it to remove
        if (::unlinkat(parent.get(), name.c_str(), AT_REMOVEDIR) == 0) {
            out.push_back(Result{true, folder, kRemoved});
            continue;
        }
        const int e = errno;
        if (e == ENOENT)
            continue;
        kept.insert(folder);
        // A folder kept only because a folder below it was is said once, for that one; the
        // system's share folders are the system's, and holding other programs' files is theirs.
        if (((e == ENOTEMPTY || e == EEXIST) && !holdsOthers(folder, kept)) || !(folder == config.prefix || isInside(folder, config.prefix)))
            continue;
        out.push_back(Result{false, folder,
            e == ENOTEMPTY || e == EEXIST ? std::string(kNotEmpty)
                : e == ENOTDIR            ? std::string(kNotAFile)
                                          : errorText(e)});
    }
    return out;
}

} // namespace sz::installremoval
