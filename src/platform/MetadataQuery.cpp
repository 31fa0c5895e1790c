// The machine's metadata query: the parallel walk of the file system on a thread of its own.
#include "platform/MetadataQuery.h"

#include "platform/MainThread.h"

#include <QFile>
#include <QPointer>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

namespace sz {

namespace {

// The metadata query answered by a walk on a thread of its own.
class WalkerMetadataQuery final : public MetadataQuery {
public:
    using MetadataQuery::MetadataQuery;
    ~WalkerMetadataQuery() override { stop(); }

    bool start(const Request& request) override
    {
        if (m_thread.joinable())
            return false;
        treewalk::Options o;
        o.root = QFile::encodeName(request.scope).toStdString();
        o.minSize = std::max<qint64>(0, request.minSizeBytes);
        if (request.changedBefore)
            o.changedBeforeNs = request.changedBefore->toMSecsSinceEpoch() * 1000000;
        for (const QString& s : request.skipFolders)
            o.skipDirs.push_back(QFile::encodeName(s).toStdString());
        for (const QString& s : request.skipFolderNames)
            o.skipDirNames.push_back(QFile::encodeName(s).toStdString());
        m_results.clear();
        const quint64 run = ++m_run;
        QPointer<WalkerMetadataQuery> self(this);
        m_gathering = true;
        m_thread = std::jthread([this, o = std::move(o), run, self](std::stop_token stop) {
            auto files = treewalk::run(o, stop);
            {
                std::lock_guard g(m_mutex);
                m_found = std::move(files);
            }
            if (stop.stop_requested())
                return;
            // Queued even when the walk ends at once, so the signal always comes after start().
            MainThread::post([self, run] {
                if (self && self->m_run == run && self->m_gathering)
                    self->finish();
            });
        });
        return true;
    }

    void stop() override
    {
        if (!m_thread.joinable())
            return;
        m_thread.request_stop();
        m_thread.join();
        ++m_run; // a finish already queued changes nothing
        m_gathering = false;
        takeFound();
    }

    bool isGathering() const override { return m_gathering; }
    QList<MetadataItem> results() const override { return m_results; }

private:
    void finish()
    {
        if (m_thread.joinable())
            m_thread.join();
        m_gathering = false;
        takeFound();
        emit didFinishGathering();
    }

    void takeFound()
    {
        std::vector<treewalk::File> files;
        {
            std::lock_guard g(m_mutex);
            files.swap(m_found);
        }
        m_results.reserve(qsizetype(files.size()));
        for (const treewalk::File& f : files) {
            MetadataItem item;
            item.path = QFile::decodeName(QByteArray::fromRawData(f.path.data(), qsizetype(f.path.size())));
            item.name = item.path.mid(item.path.lastIndexOf(QLatin1Char('/')) + 1);
            item.sizeBytes = f.size;
            item.contentChangeDate = QDateTime::fromMSecsSinceEpoch(f.mtimeNs / 1000000, Qt::UTC);
            m_results.append(std::move(item));
        }
    }

    std::jthread m_thread;
    std::mutex m_mutex;
    std::vector<treewalk::File> m_found;
    QList<MetadataItem> m_results;
    quint64 m_run = 0;
    bool m_gathering = false;
};

} // namespace

std::unique_ptr<MetadataQuery> makeMetadataQuery(QObject* parent) { return std::make_unique<WalkerMetadataQuery>(parent); }

} // namespace sz
