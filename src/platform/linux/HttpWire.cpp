/*
 * Writes an HTTP/1.1 request as bytes and reads a response from pieces of any size. The reader is
 * a state machine: lines gather until a blank one ends the head, the status is checked, and the
 * headers then decide how the end of the body is found. Body bytes go straight to the caller's
 * sink and are not kept. Every line read is charged to a budget, renewed at each stage of a
 * chunked body. The caller must report the connection's close after feeding the last bytes, since
 * some bodies end only there.
 */
#include "HttpWire.h"

#include <algorithm>
#include <cctype>

namespace sz::http {

namespace {

// The longest line announcing a chunk's size (with any extensions) taken.
constexpr qsizetype kMaxChunkLineBytes = 4096;

bool isNamed(const QByteArray& header, const char* name) { return header.compare(name, Qt::CaseInsensitive) == 0; }

// These describe the connection and the body's extent, which requestBytes settles itself. A
// caller's own copy is dropped silently, as a second, differing length would leave the end of the
// body unclear.
bool ownedByProtocol(const QByteArray& name)
{
    return isNamed(name, "Host") || isNamed(name, "Content-Length") || isNamed(name, "Connection") || isNamed(name, "Transfer-Encoding");
}

// A header value on one line: a line break in it would start a header of its own.
QByteArray oneLine(QByteArray value)
{
    value.replace('\r', ' ');
    value.replace('\n', ' ');
    return value;
}

// Non-negative decimal digits only, small enough for any real length; -1 otherwise.
qint64 parseLength(const QByteArray& text)
{
    const QByteArray digits = text.trimmed();
    // Eighteen digits stay below 10^18, well inside qint64, so the sum below cannot overflow.
    if (digits.isEmpty() || digits.size() > 18)
        return -1;
    qint64 value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

QByteArray requestBytes(
    const QByteArray& method, const QUrl& url, const QList<std::pair<QByteArray, QByteArray>>& headers, const QByteArray& body)
{
    QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    // A URL without a path still needs one: "?a=1" becomes "/?a=1".
    if (!target.startsWith('/'))
        target.prepend('/');
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // An IPv6 address goes in brackets, so that its colons are not read as the start of a port.
    if (host.contains(':'))
        host = '[' + host + ']';
    const int defaultPort = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    if (url.port(defaultPort) != defaultPort)
        host += ':' + QByteArray::number(url.port());

    QByteArray out = method + ' ' + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const auto& [name, value] : headers)
        if (!ownedByProtocol(name))
            out += oneLine(name) + ": " + oneLine(value) + "\r\n";
    // An explicit zero tells the server that no body follows. The comparison is case-sensitive, so
    // the method must arrive in upper case.
    if (!body.isEmpty() || method == "POST" || method == "PUT" || method == "PATCH")
        out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += body;
    return out;
}

// The first failure wins, so later ones cannot replace its message.
void ResponseReader::fail(const QString& why)
{
    if (m_state == State::Failed)
        return;
    m_state = State::Failed;
    m_error = why;
}

// Gives one line without its ending. False means either that the input ran out, with the partial
// line kept in m_pending for the next call, or that the reader failed; callers tell them apart by
// m_state.
bool ResponseReader::takeLine(const char*& p, const char* end, QByteArray& line)
{
    const char* nl = std::find(p, end, '\n');
    const qsizetype taking = (nl == end ? end : nl + 1) - p;
    // Bytes are charged as they arrive, line ending included, so a line that never ends fails
    // instead of growing m_pending without limit.
    if (taking > m_lineBudget) {
        fail(m_framing == Framing::Chunked && m_chunk != Chunk::Trailers ? QStringLiteral("The response's chunked body is not valid.")
                                                                         : QStringLiteral("The response's headers are too large."));
        return false;
    }
    m_lineBudget -= taking;
    if (nl == end) {
        m_pending.append(p, end - p);
        p = end;
        return false;
    }
    line = m_pending + QByteArray(p, nl - p);
    m_pending.clear();
    // Checked on the joined line, because the '\r' may have come at the end of the previous piece.
    if (line.endsWith('\r'))
        line.chop(1);
    p = nl + 1;
    return true;
}

void ResponseReader::headComplete()
{
    const QByteArray statusLine = m_lines.first();
    const QList<QByteArray> parts = statusLine.split(' ');
    bool numeric = false;
    const int code = parts.size() >= 2 ? parts[1].toInt(&numeric) : 0;
    if (!statusLine.startsWith("HTTP/1.") || !numeric || parts[1].size() != 3 || code < 100) {
        fail(QStringLiteral("The server's answer is not HTTP."));
        return;
    }
    QList<std::pair<QByteArray, QByteArray>> headers;
    for (qsizetype i = 1; i < m_lines.size(); ++i) {
        const QByteArray& line = m_lines[i];
        if ((line.startsWith(' ') || line.startsWith('\t')) && !headers.isEmpty()) {
            headers.last().second += ' ' + line.trimmed(); // a folded continuation
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    // After an interim response the state is still Head, so the next line starts a new head.
    // m_lineCount and m_lineBudget are not renewed, which bounds a run of interim responses.
    m_lines.clear();
    if (code < 200) {
        if (code == 101) {
            fail(QStringLiteral("The server switched to another protocol."));
            return;
        }
        return; // an interim response (100 Continue, 103 Early Hints): the real one follows
    }
    m_status = code;
    m_headers = std::move(headers);
    startBody();
}

void ResponseReader::startBody()
{
    m_state = State::Body;
    // These answers have no body, whatever length their headers announce. Waiting for one would
    // hang until the connection closed.
    if (m_head || m_status == 204 || m_status == 304) {
        m_framing = Framing::None;
        m_state = State::Done;
        return;
    }
    QByteArray coding;
    bool transferCoded = false;
    qint64 length = -1;
    bool lengthSeen = false;
    for (const auto& [name, value] : m_headers) {
        if (isNamed(name, "Transfer-Encoding")) {
            transferCoded = true;
            const QList<QByteArray> codings = value.split(',');
            // Only the last coding decides the framing: "gzip, chunked" gives chunked. split
            // returns at least one item, so last() is valid even for an empty value.
            coding = codings.last().trimmed().toLower();
        } else if (isNamed(name, "Content-Length")) {
            for (const QByteArray& item : value.split(',')) {
                const qint64 v = parseLength(item);
                // Repeated lengths must agree: "5, 5" is taken as 5, while "5, 6" fails because
                // the end of the body would be ambiguous.
                if (v < 0 || (lengthSeen && v != length)) {
                    fail(QStringLiteral("The response's length is not valid."));
                    return;
                }
                length = v;
                lengthSeen = true;
            }
        }
    }
    if (transferCoded) {
        // The length does not count when the body is transfer-coded; a coding that does not
        // end in chunked ends with the connection.
        m_framing = coding == "chunked" ? Framing::Chunked : Framing::UntilClose;
        m_chunk = Chunk::Size;
        m_lineBudget = kMaxChunkLineBytes;
    } else if (lengthSeen) {
        m_framing = Framing::Length;
        m_length = length;
        m_remaining = length;
        // Finished here, since no body byte will come to make feed notice the end.
        if (length == 0)
            m_state = State::Done;
    } else {
        m_framing = Framing::UntilClose;
    }
}

// One call may cross several stages, such as the end of the head and the first body bytes. Input
// left after Done or Failed is ignored.
void ResponseReader::feed(const char* data, qsizetype size, const BodySink& sink)
{
    const char* p = data;
    const char* const end = data + size;
    while (p < end && (m_state == State::Head || m_state == State::Body)) {
        if (m_state == State::Head) {
            QByteArray line;
            if (!takeLine(p, end, line))
                continue;
            if (line.isEmpty()) {
                if (!m_lines.isEmpty())
                    headComplete();
                continue; // empty lines before a status line are tolerated
            }
            if (++m_lineCount > kMaxHeadLines) {
                fail(QStringLiteral("The response's headers are too large."));
                continue;
            }
            m_lines.append(line);
            continue;
        }
        switch (m_framing) {
        case Framing::None: m_state = State::Done; break;
        case Framing::UntilClose:
            sink(p, end - p);
            p = end;
            break;
        case Framing::Length: {
            // Never reads past the announced length: with 10 announced, pieces of 4 and 8 bytes
            // hand on 4 and then 6, and the last 2 are left.
            const qsizetype n = qsizetype(std::min<qint64>(end - p, m_remaining));
            sink(p, n);
            p += n;
            m_remaining -= n;
            if (m_remaining == 0)
                m_state = State::Done;
            break;
        }
        case Framing::Chunked:
            switch (m_chunk) {
            case Chunk::Size: {
                QByteArray line;
                if (!takeLine(p, end, line))
                    break;
                // Extensions after the semicolon are ignored: "1a;x=y" announces 26 bytes.
                const qsizetype semicolon = line.indexOf(';');
                const QByteArray hex = (semicolon < 0 ? line : line.left(semicolon)).trimmed();
                // Fifteen hex digits are 60 bits, so the size fits a qint64. Checking each
                // character also refuses signs and a "0x" prefix, which toLongLong could accept.
                bool ok = !hex.isEmpty() && hex.size() <= 15;
                for (char c : hex)
                    ok = ok && std::isxdigit(static_cast<unsigned char>(c));
                if (!ok) {
                    fail(QStringLiteral("The response's chunked body is not valid."));
                    break;
                }
                m_remaining = hex.toLongLong(nullptr, 16);
                if (m_remaining == 0) {
                    m_chunk = Chunk::Trailers;
                    // The zero chunk ends the data. The trailers get a fresh allowance of the
                    // head's size, and their lines are counted from zero.
                    m_lineBudget = kMaxHeadBytes;
                    m_lineCount = 0;
                } else {
                    m_chunk = Chunk::Data;
                }
                break;
            }
            case Chunk::Data: {
                const qsizetype n = qsizetype(std::min<qint64>(end - p, m_remaining));
                sink(p, n);
                p += n;
                m_remaining -= n;
                if (m_remaining == 0) {
                    m_chunk = Chunk::DataEnd;
                    // Just enough for "\r\n". Longer text fails in takeLine, and one stray
                    // character before '\n' fails the check for an empty line.
                    m_lineBudget = 2;
                }
                break;
            }
            case Chunk::DataEnd: {
                QByteArray line;
                if (!takeLine(p, end, line))
                    break;
                if (!line.isEmpty()) {
                    fail(QStringLiteral("The response's chunked body is not valid."));
                    break;
                }
                m_chunk = Chunk::Size;
                m_lineBudget = kMaxChunkLineBytes;
                break;
            }
            case Chunk::Trailers: {
                QByteArray line;
                if (!takeLine(p, end, line))
                    break;
                // Trailer lines are counted but not stored; the blank line completes the response.
                if (line.isEmpty())
                    m_state = State::Done;
                else if (++m_lineCount > kMaxHeadLines)
                    fail(QStringLiteral("The response's headers are too large."));
                break;
            }
            }
            break;
        }
    }
}

void ResponseReader::endOfStream()
{
    if (m_state == State::Done || m_state == State::Failed)
        return;
    // Here the close is the proper end of the body. With a length or chunks, a complete body is
    // already Done, so a close in those framings means it was cut short.
    if (m_state == State::Body && m_framing == Framing::UntilClose) {
        m_state = State::Done;
        return;
    }
    // m_lineCount tells silence from a close after an interim response, which leaves m_lines and
    // m_pending empty too.
    if (m_state == State::Head && m_lines.isEmpty() && m_pending.isEmpty() && m_lineCount == 0)
        fail(QStringLiteral("The server closed the connection without answering."));
    else
        fail(QStringLiteral("The connection closed before the whole response arrived."));
}

} // namespace sz::http
