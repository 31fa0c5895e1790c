#include "storage/leaderboard/LeaderboardModel.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "net/VelkoraAPIService.h"
#include "storage/StorageManager.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace sz::storage {

LeaderboardModel::LeaderboardModel(QObject* parent) : QObject(parent)
{
    m_refreshCatalogue = [] { VelkoraAPIService::shared().fetchMacModels(); };
    m_submit = [](const QString& model, const QString& name, const QString& notes, const std::optional<QString>& submitter) {
        return VelkoraAPIService::shared().submitModelCorrection(model, name, notes, submitter);
    };
}

void LeaderboardModel::setService(Fetch fetch, std::function<void()> refreshCatalogue, Submit submit)
{
    m_fetch = std::move(fetch);
    m_refreshCatalogue = std::move(refreshCatalogue);
    m_submit = std::move(submit);
}

QObject* LeaderboardModel::managerObject() const { return m_manager; }

void LeaderboardModel::setManagerObject(QObject* m)
{
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    m_manager = m;
    if (auto* sm = mgr())
        connect(sm, &StorageManager::changed, this, &LeaderboardModel::changed);
    emit changed();
}

StorageManager* LeaderboardModel::mgr() const { return qobject_cast<StorageManager*>(m_manager.data()); }

void LeaderboardModel::open()
{
    StorageManager* m = mgr();
    if (!m)
        return;
    m_choice = leaderboard::resolveModel(m->selectedVolume(), m->machineModel(), m->machineMarketingName());
    m_loading = true;
    const quint64 token = ++m_token;
    emit changed();
    const bool external = m_choice.external;
    Fetch fetch = m_fetch;
    if (!fetch) {
        // The manager's own service, so the modal and the manager read the same lists.
        QPointer<StorageManager> owner(m);
        fetch = [owner](const std::optional<QString>& type) {
            return owner ? owner->fetchLeaderboardList(type) : QList<SSDBenchmarkLeaderboardEntry>{};
        };
    }
    std::function<void()> catalogue = m_refreshCatalogue;
    QPointer<LeaderboardModel> self(this);
    VelkoraAPIService::shared().run([self, token, external, fetch, catalogue] {
        if (!external && catalogue)
            catalogue();
        const auto list = fetch(external ? std::optional<QString>(QStringLiteral("external")) : std::nullopt);
        QMetaObject::invokeMethod(qApp, [self, token, list, external] {
            // Closed since, or overtaken by a newer load: this answer is stale.
            if (!self || token != self->m_token)
                return;
            self->m_entries = list;
            self->m_loading = false;
            if (!external)
                if (auto* m = self->mgr())
                    self->m_choice.marketingName = m->machineMarketingName();
            emit self->changed();
            emit self->loaded();
        }, Qt::QueuedConnection);
    });
}

void LeaderboardModel::close()
{
    ++m_token;
    if (auto* m = mgr())
        m->setShowBenchmarkModal(false);
}

void LeaderboardModel::selectColumn(const QString& column)
{
    if (const auto c = leaderboard::columnFromValue(column)) {
        m_sort.selectColumn(*c);
        emit changed();
    }
}

void LeaderboardModel::selectTab(const QString& tab)
{
    if (const auto t = leaderboard::tabFromValue(tab)) {
        m_sort.selectTab(*t);
        emit changed();
    }
}

QVariantList LeaderboardModel::rows() const
{
    QVariantList out;
    const auto list = leaderboard::sorted(m_entries, m_sort);
    const auto selected = mgr() ? mgr()->selectedVolume() : std::nullopt;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        const bool user = leaderboard::isUserEntry(e, m_choice.modelIdentifier, m_choice.marketingName);
        QString title = e.marketingName, modelLine = e.modelIdentifier;
        if (user && selected && selected->isMountedExternal()) {
            title = selected->name + QStringLiteral(" · ") + e.connectionType.value_or(selected->connectionLabel());
            modelLine = selected->name + QStringLiteral(" (") + selected->capacityText() + QLatin1Char(')');
        }
        const QString medal = i == 0 ? QStringLiteral("👑") : i == 1 ? QStringLiteral("🥈") : i == 2 ? QStringLiteral("🥉") : QString();
        out << QVariantMap{{QStringLiteral("id"), e.modelIdentifier},
                           {QStringLiteral("rank"), int(i + 1)},
                           {QStringLiteral("medal"), medal},
                           {QStringLiteral("isUser"), user},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("modelLine"), modelLine},
                           {QStringLiteral("connection"), e.connectionType.value_or(QString())},
                           {QStringLiteral("readText"), QStringLiteral("%1 MB/s").arg(qint64(std::trunc(e.avgReadSpeed)))},
                           {QStringLiteral("writeText"), QStringLiteral("%1 MB/s").arg(qint64(std::trunc(e.avgWriteSpeed)))},
                           {QStringLiteral("scoreText"), QString::number(qint64(std::trunc(e.avgOverallScore)))},
                           {QStringLiteral("testsText"), e.testCount == 1 ? localized("storage_benchmark_tests_count_singular")
                                                                         : sz::format(localized("storage_benchmark_tests_count"), e.testCount)}};
    }
    return out;
}

QVariantMap LeaderboardModel::yourResult() const
{
    if (!mgr() || !mgr()->benchmarkResult())
        return {};
    const auto& r = *mgr()->benchmarkResult();
    QVariantMap m = StorageManager::resultMap(r);
    m.insert(QStringLiteral("writeText"), QString::asprintf("%.1f MB/s", r.writeSpeedMBs));
    m.insert(QStringLiteral("readText"), QString::asprintf("%.1f MB/s", r.readSpeedMBs));
    m.insert(QStringLiteral("scoreText"), QString::asprintf("%.0f", r.overallScore));
    m.insert(QStringLiteral("diagnosisSymbol"), r.readSpeedMBs >= 750 ? QStringLiteral("bolt.fill") : r.readSpeedMBs >= 140 ? QStringLiteral("sparkles")
                                               : r.readSpeedMBs >= 38 ? QStringLiteral("folder.fill") : QStringLiteral("exclamationmark.triangle.fill"));
    return m;
}

void LeaderboardModel::setCommercialName(const QString& v)
{
    m_form.commercialName = v;
    emit changed();
}

void LeaderboardModel::setSubmitterInfo(const QString& v)
{
    m_form.submitterInfo = v;
    emit changed();
}

void LeaderboardModel::resetForm()
{
    m_form = {};
    emit changed();
}

void LeaderboardModel::send()
{
    if (!m_form.begin())
        return;
    emit changed();
    const QString model = m_choice.modelIdentifier;
    const QString name = m_form.commercialName.trimmed();
    const auto submitter = m_form.submitter();
    Submit submit = m_submit;
    QPointer<LeaderboardModel> self(this);
    VelkoraAPIService::shared().run([self, submit, model, name, submitter] {
        const bool ok = submit(model, name, QString(), submitter);
        QMetaObject::invokeMethod(qApp, [self, ok] {
            if (!self)
                return;
            self->m_form.finish(ok);
            emit self->changed();
            emit self->submissionFinished();
        }, Qt::QueuedConnection);
    });
}

} // namespace sz::storage
