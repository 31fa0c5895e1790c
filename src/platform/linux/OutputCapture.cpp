#include "platform/OutputCapture.h"

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace sz {

namespace {

void writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return; // a closed or broken echo target is ignored
        }
        data += n;
        size -= size_t(n);
    }
}

} // namespace

OutputCapture::OutputCapture(std::vector<int> descriptors, ChunkHandler onChunk)
    : m_descriptors(std::move(descriptors)),
      m_onChunk(std::move(onChunk))
{
    if (m_descriptors.empty())
        return;
    int p[2];
    if (::pipe2(p, O_CLOEXEC) != 0)
        return;
    // The echo goes to whatever standard output was: a reader that went away must not end the
    // process (tools started later get the default disposition back).
    std::signal(SIGPIPE, SIG_IGN);
    m_pipeRead = p[0];
    m_pipeWrite = p[1];
    for (int fd : m_descriptors)
        m_saved.push_back(::fcntl(fd, F_DUPFD_CLOEXEC, 3));
    m_echo = m_saved.front();
    // Unbuffered streams, so each write reaches the pipe (and the file) at once.
    std::fflush(stdout);
    std::fflush(stderr);
    for (int fd : m_descriptors) {
        if (fd == 1)
            std::setvbuf(stdout, nullptr, _IONBF, 0);
        if (fd == 2)
            std::setvbuf(stderr, nullptr, _IONBF, 0);
        ::dup2(m_pipeWrite, fd);
    }
    m_active = true;
    m_reader = std::thread([this] { readLoop(); });
}

OutputCapture::~OutputCapture()
{
    if (!m_active)
        return;
    std::fflush(stdout);
    std::fflush(stderr);
    for (size_t i = 0; i < m_descriptors.size(); ++i)
        if (m_saved[i] >= 0)
            ::dup2(m_saved[i], m_descriptors[i]);
    ::close(m_pipeWrite); // the last write end: the reader sees the end
    if (m_reader.joinable())
        m_reader.join();
    ::close(m_pipeRead);
    for (int fd : m_saved)
        if (fd >= 0)
            ::close(fd);
}

void OutputCapture::readLoop()
{
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(m_pipeRead, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        // The log decides on a chunk before it is echoed, so once output shows on the terminal,
        // whether it went into the log is settled (switching the mode on later does not pull it in).
        if (m_onChunk)
            m_onChunk(QByteArray(buf, int(n)));
        if (m_echo >= 0)
            writeAll(m_echo, buf, size_t(n));
    }
}

} // namespace sz
