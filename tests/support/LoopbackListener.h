#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QThread>

#include <functional>
#include <utility>

namespace sz::test {

// A TCP server on 127.0.0.1 (a free port) on a thread of its own. The server is made on that
// thread, so the sockets it accepts live there too and a test never runs an event loop for them.
class LoopbackListener {
public:
    // `make` runs on the thread and returns the server (a QTcpServer or a QSslServer) as a child
    // of `parent`, its signals connected; it is then made to listen.
    LoopbackListener(const QString& name, const std::function<QTcpServer*(QObject* parent)>& make)
    {
        m_thread.setObjectName(name);
        m_thread.start();
        auto* anchor = new QObject;
        anchor->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, anchor, &QObject::deleteLater);
        QMetaObject::invokeMethod(
            anchor,
            [this, anchor, &make] {
                m_server = make(anchor);
                m_server->listen(QHostAddress::LocalHost, 0);
                m_port = m_server->serverPort();
            },
            Qt::BlockingQueuedConnection);
    }
    // Stops listening and ends the thread; the server and every socket go with it.
    ~LoopbackListener()
    {
        run([this] { m_server->close(); });
        m_thread.quit();
        m_thread.wait();
    }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    quint16 port() const { return m_port; }
    // Only on the listener's thread.
    QTcpServer* server() const { return m_server; }
    // Runs `f` on the listener's thread and waits for it.
    template <typename F>
    void run(F&& f) const
    {
        QMetaObject::invokeMethod(m_server, std::forward<F>(f), Qt::BlockingQueuedConnection);
    }

private:
    QThread m_thread;
    QTcpServer* m_server = nullptr;
    quint16 m_port = 0;
};

} // namespace sz::test
