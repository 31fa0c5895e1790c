#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

// A reproducible tree of many files for the walk and the duplicate search: nested folders with
// awkward names, files of every size class (one block, a few blocks, past the last-block split),
// exact copies, copies that differ only in their first, middle or last bytes, hard links,
// symbolic links to files and folders (a loop among them), a fifo and empty files. The same seed
// and counts give the same tree.
namespace sz::test {

struct TreeShape {
    int folders = 20;
    int files = 200;
    uint64_t seed = 1;
};

class GeneratedTree {
public:
    GeneratedTree(const QString& root, const TreeShape& shape) : m_root(root), m_state(shape.seed * 0x9E3779B97F4A7C15ull + 1)
    {
        static const char* words[] = {"Downloads", "photos", ".cache", "node_modules", "work files", "Фото", "照片", "backup", "a", "a b",
            "a-b", "2023", "Library", "x.app", "deep"};
        m_folders.push_back(QString());
        QDir().mkpath(m_root);
        for (int d = 1; d < shape.folders; ++d) {
            const QString& parent = m_folders[size_t(below(uint64_t(m_folders.size())))];
            QString name = QString::fromUtf8(words[below(std::size(words))]);
            if (below(3) != 0)
                name += QStringLiteral("-%1").arg(d);
            const QString rel = parent.isEmpty() ? name : parent + QLatin1Char('/') + name;
            if (QDir().mkpath(m_root + QLatin1Char('/') + rel) && !contains(rel))
                m_folders.push_back(rel);
        }
        struct Written {
            QString path;
            int64_t size;
            uint64_t content;
        };
        std::vector<Written> written;
        for (int i = 0; i < shape.files; ++i) {
            const QString path = m_root + QLatin1Char('/') + folderPath(i);
            const uint64_t kind = below(100);
            if (!written.empty() && kind < 20) { // an exact copy
                const Written& w = written[size_t(below(written.size()))];
                write(path, w.size, w.content, Patch::none);
                written.push_back({path, w.size, w.content});
            } else if (!written.empty() && kind < 32) { // same size, one patch
                const Written& w = written[size_t(below(written.size()))];
                const Patch patch = Patch(1 + below(3));
                write(path, w.size, w.content, patch);
            } else if (!written.empty() && kind < 37) { // another name of a file
                const Written& w = written[size_t(below(written.size()))];
                ::link(QFile::encodeName(w.path).constData(), QFile::encodeName(path).constData());
            } else if (!written.empty() && kind < 40) { // a link to a file or a folder
                const QString target = below(2) ? written[size_t(below(written.size()))].path
                                                : m_root + QLatin1Char('/') + m_folders[size_t(below(m_folders.size()))];
                QFile::link(target, path);
            } else if (kind < 42) {
                write(path, 0, 0, Patch::none);
            } else {
                const int64_t size = sizeClass();
                const uint64_t content = next();
                write(path, size, content, Patch::none);
                written.push_back({path, size, content});
            }
        }
        // A link to an ancestor (a loop for a walk that follows links) and a fifo.
        QFile::link(m_root, m_root + QLatin1Char('/') + m_folders.back() + QStringLiteral("/loop"));
        ::mkfifo(QFile::encodeName(m_root + QStringLiteral("/pipe")).constData(), 0600);
    }

    const QString& root() const { return m_root; }

private:
    enum class Patch { none, head, middle, tail };

    uint64_t next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t below(uint64_t n) { return n ? next() % n : 0; }

    bool contains(const QString& rel) const
    {
        for (const QString& f : m_folders)
            if (f == rel)
                return true;
        return false;
    }

    QString folderPath(int i)
    {
        const QString& folder = m_folders[size_t(below(m_folders.size()))];
        static const char* stems[] = {"IMG", "report", "résumé", "copy of file", "a", "Z", "data"};
        static const char* exts[] = {".jpg", ".JPG", ".txt", ".tar.gz", "", ".bin", ".iso"};
        const QString name = QString::fromUtf8(stems[below(std::size(stems))]) + QStringLiteral("_%1").arg(i)
            + QString::fromUtf8(exts[below(std::size(exts))]);
        return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
    }

    // Sizes around the edges that matter: one block (4 KiB), the last-block split (64 KiB), one
    // whole-file read (256 KiB), many files of a few sizes, and a few up to 1.5 MiB.
    int64_t sizeClass()
    {
        static const int64_t edges[] = {1, 8, 511, 512, 4095, 4096, 4097, 8192, 65536, 65537, 262144, 262145};
        const uint64_t k = below(20);
        if (k < 2)
            return edges[below(std::size(edges))];
        if (k < 9)
            return 8 + int64_t(below(4096));
        if (k < 13)
            return 4097 + int64_t(below(60000));
        if (k < 16)
            return 65537 + int64_t(below(200000));
        if (k < 19)
            return 200 + int64_t(below(64)); // many files of few sizes
        return 262145 + int64_t(below(1300000));
    }

    void write(const QString& path, int64_t size, uint64_t content, Patch patch)
    {
        QByteArray data(qsizetype((size + 7) / 8 * 8), Qt::Uninitialized);
        uint64_t s = content * 0xD1B54A32D192ED03ull + 7;
        for (qsizetype i = 0; i < data.size(); i += 8) {
            uint64_t z = (s += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z ^= z >> 27;
            std::memcpy(data.data() + i, &z, 8);
        }
        data.truncate(qsizetype(size));
        if (size > 0) {
            const qsizetype at = patch == Patch::head ? 0 : patch == Patch::tail ? qsizetype(size - 1) : qsizetype(size / 2);
            if (patch != Patch::none)
                data[at] = char(data[at] ^ 0x5a);
        }
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(data);
    }

    QString m_root;
    uint64_t m_state;
    std::vector<QString> m_folders;
};

} // namespace sz::test
