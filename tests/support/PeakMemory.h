#pragma once

// The most memory this process held at once (its peak resident set) since the mark was set: the
// kernel's high-water mark is reset (/proc/self/clear_refs, "5") and read back (VmHWM). Under
// AddressSanitizer freed memory stays in quarantine, so the figure says nothing there.

#include <QByteArray>
#include <QFile>

namespace sz::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPeakMemoryMeaningful = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPeakMemoryMeaningful = false;
#else
inline constexpr bool kPeakMemoryMeaningful = true;
#endif
#else
inline constexpr bool kPeakMemoryMeaningful = true;
#endif

class PeakMemory {
public:
    // Sets the mark; true when the kernel let the high-water mark be reset.
    bool mark()
    {
        QFile f(QStringLiteral("/proc/self/clear_refs"));
        m_reset = f.open(QIODevice::WriteOnly) && f.write("5") == 1;
        f.close();
        m_base = currentKiB("VmRSS:");
        return m_reset;
    }
    // The peak since the mark, less what was resident at the mark, in bytes.
    qint64 growthBytes() const { return (currentKiB("VmHWM:") - m_base) * 1024; }

private:
    static qint64 currentKiB(const char* field)
    {
        QFile f(QStringLiteral("/proc/self/status"));
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith(field))
                return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
        return 0;
    }

    bool m_reset = false;
    qint64 m_base = 0;
};

} // namespace sz::test
