#pragma once

// HTTP/1.1 on the wire, for QtHttpClient: the request it sends and a reader of the response that
// takes bytes as they arrive, with limits on everything a server could make endless.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <utility>

namespace sz::http {

// The request's bytes: request line, Host, the caller's headers in order (apart from those the
// protocol owns), Content-Length when there is a body or the method carries one, Connection: close.
QByteArray requestBytes(
    const QByteArray& method, const QUrl& url, const QList<std::pair<QByteArray, QByteArray>>& headers, const QByteArray& body);

// The largest head (status line and header lines, or a chunked body's trailers) and the most
// lines in it that a response may have. Real ones stay far below.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;
constexpr int kMaxHeadLines = 256;

class ResponseReader {
public:
    enum class State { Head, Body, Done, Failed };
    // How the body ends: not at all (HEAD, 204, 304), after Content-Length bytes, at the last
    // chunk, or when the server closes the connection.
    enum class Framing { None, Length, Chunked, UntilClose };
    using BodySink = std::function<void(const char*, qsizetype)>;

    explicit ResponseReader(bool headRequest) : m_head(headRequest) {}

    // Takes every byte given; body bytes go to `sink` in order as they are found.
    void feed(const char* data, qsizetype size, const BodySink& sink);
    // The server closed the connection: completes a body that ends so, fails anything unfinished.
    void endOfStream();

    State state() const { return m_state; }
    Framing framing() const { return m_framing; }
    // The body's announced length (Framing::Length), else -1.
    qint64 contentLength() const { return m_length; }
    int status() const { return m_status; }
    const QList<std::pair<QByteArray, QByteArray>>& headers() const { return m_headers; }
    QString error() const { return m_error; }

private:
    enum class Chunk { Size, Data, DataEnd, Trailers };

    void fail(const QString& why);
    // Takes bytes up to the end of a line ("\r\n" or "\n"); true with `line` set (without its
    // ending) once the line is whole. Fails the response when more than `m_lineBudget` bytes
    // would be taken.
    bool takeLine(const char*& p, const char* end, QByteArray& line);
    void headComplete();
    void startBody();

    bool m_head;
    State m_state = State::Head;
    Framing m_framing = Framing::None;
    Chunk m_chunk = Chunk::Size;
    QByteArray m_pending; // a line not yet complete
    QList<QByteArray> m_lines;
    qsizetype m_lineBudget = kMaxHeadBytes; // bytes the head (or the current chunk line) may still take
    int m_lineCount = 0;                    // lines of the heads so far, interim responses included
    int m_status = 0;
    QList<std::pair<QByteArray, QByteArray>> m_headers;
    qint64 m_length = -1;   // the announced length
    qint64 m_remaining = 0; // of the announced length, or of the current chunk
    QString m_error;
};

} // namespace sz::http
