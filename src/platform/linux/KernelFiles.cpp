/*
 * Reads small kernel text files whole through a plain descriptor and picks single numbers out of
 * their text. Both parsers go through read(), and a failed open, a failed read or text that is not
 * a number of zero or more ends as nullopt.
 */
#include "platform/linux/KernelFiles.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace sz::kernelfiles {

std::optional<QByteArray> read(const QString& path, qsizetype limit)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray out;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        out.append(buf, n);
        // Tested after the append, so the result can pass `limit` by up to 4095 bytes: with a
        // limit of 256 a text of 1000 bytes still comes back whole.
        if (out.size() >= limit)
            break;
    }
    ::close(fd);
    return out;
}

std::optional<double> uptime(const QString& procFolder)
{
    const auto text = read(procFolder + QStringLiteral("/uptime"), 256);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double s = text->split(' ').value(0).toDouble(&ok);
    if (!ok || s < 0)
        return std::nullopt;
    return s;
}

std::optional<qint64> bootTime(const QString& procFolder)
{
    const auto text = read(procFolder + QStringLiteral("/stat"), 1 << 20);
    if (!text)
        return std::nullopt;
    for (const QByteArray& line : text->split('\n')) {
        if (!line.startsWith("btime "))
            continue;
        bool ok = false;
        // "btime " is six characters, so "btime 1700000000" gives 1700000000.
        const qint64 t = line.mid(6).trimmed().toLongLong(&ok);
        return ok && t >= 0 ? std::optional<qint64>(t) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace sz::kernelfiles
