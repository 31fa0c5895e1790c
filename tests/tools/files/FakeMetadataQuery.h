#pragma once

#include "platform/MetadataQuery.h"

#include <QMetaObject>

#include <memory>

namespace sz::test {

// A query whose results the test sets. It finishes only when told to (on a later turn, as the
// machine's does), so a test can also let it run into the time-out.
class FakeMetadataQuery;
struct FakeQueryLog {
    FakeMetadataQuery* last = nullptr; // the query started last
    int created = 0;
    int started = 0;
    QList<MetadataQuery::Request> requests;
    QList<MetadataItem> results;
    bool finishOnStart = true;
};

class FakeMetadataQuery final : public MetadataQuery {
public:
    explicit FakeMetadataQuery(std::shared_ptr<FakeQueryLog> log) : m_log(std::move(log)) { ++m_log->created; }
    bool start(const Request& r) override
    {
        ++m_log->started;
        m_log->last = this;
        m_log->requests.append(r);
        m_gathering = true;
        m_results = m_log->results;
        if (m_log->finishOnStart)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_gathering) {
                        m_gathering = false;
                        emit didFinishGathering();
                    }
                },
                Qt::QueuedConnection);
        return true;
    }
    void stop() override { m_gathering = false; }
    ~FakeMetadataQuery() override
    {
        if (m_log->last == this)
            m_log->last = nullptr;
    }
    // Ends the gathering now, as the machine's query does on its own.
    void finishNow()
    {
        m_gathering = false;
        emit didFinishGathering();
    }
    bool isGathering() const override { return m_gathering; }
    QList<MetadataItem> results() const override { return m_results; }

private:
    std::shared_ptr<FakeQueryLog> m_log;
    QList<MetadataItem> m_results;
    bool m_gathering = false;
};

inline MetadataQueryFactory fakeQueries(std::shared_ptr<FakeQueryLog> log)
{
    return [log] { return std::make_unique<FakeMetadataQuery>(log); };
}

} // namespace sz::test
