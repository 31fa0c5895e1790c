/*
 * Holds the state behind the leaderboard modal and publishes its table rows from the loaded list,
 * the sort order and the storage manager's current data. One change signal drives everything:
 * setters and finished requests emit it, and the rows are then rebuilt whole. Network work runs on
 * the API service's worker with copies of what it needs, and its results are applied back on the
 * application's thread. Two counters, one for list loads and one for the correction form, let a
 * late answer be recognised and dropped.
 */
#include "storage/leaderboard/LeaderboardModel.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "net/VelkoraAPIService.h"
#include "platform/Defaults.h"
#include "storage/StorageManager.h"

#include <QCoreApplication>
#include <QLocale>
#include <QtConcurrent/QtConcurrentRun>


namespace sz::storage {

// The names given to the rows model are the fields that publishRows fills, so a column has to be
// added in both places. publishRows also sets "key", which is not among them.
LeaderboardModel::LeaderboardModel(QObject* parent)
    : QObject(parent),
      m_rows(new RowsModel(
          {QStringLiteral("rank"), QStringLiteral("medal"), QStringLiteral("isUser"), QStringLiteral("title"), QStringLiteral("modelLine"),
              QStringLiteral("connection"), QStringLiteral("readText"), QStringLiteral("writeText"), QStringLiteral("scoreText"),
              QStringLiteral("testsText"), QStringLiteral("familySymbol"), QStringLiteral("dateText")},
          this))
{
    // Runs before publishRows is connected, so the change it emits builds no rows while the object
    // is still half set up. m_fetch is left empty here, which makes open() fall back to the
    // manager's list.
    setDefaults(&Defaults::standard());
    // The table follows every change of the modal's state.
    connect(this, &LeaderboardModel::changed, this, &LeaderboardModel::publishRows);
    m_refreshCatalogue = [] { VelkoraAPIService::shared().fetchMacModels(); };
    m_submit = [](const QString& model, const QString& name, const QString& notes, const std::optional<QString>& submitter) {
        return VelkoraAPIService::shared().submitModelCorrection(model, name, notes, submitter);
    };
}

// Takes effect from the next open() or send(), as running requests hold copies. An empty fetch
// means the manager's own service and an empty catalogue refresh is skipped, but submit is called
// unchecked and must be set.
void LeaderboardModel::setService(Fetch fetch, std::function<void()> refreshCatalogue, Submit submit)
{
    m_fetch = std::move(fetch);
    m_refreshCatalogue = std::move(refreshCatalogue);
    m_submit = std::move(submit);
}

void LeaderboardModel::setDefaults(Defaults* defaults)
{
    // Dropping the old connection first keeps a replaced store from still triggering updates, and
    // setting the same store twice from doubling them. The store is not owned and must outlive its
    // use here.
    if (m_defaults)
        disconnect(m_defaults, nullptr, this, nullptr);
    m_defaults = defaults;
    connect(m_defaults, &Defaults::changed, this, &LeaderboardModel::changed);
    emit changed();
}

bool LeaderboardModel::showsRankingNotice() const
{
    return !m_defaults->boolOr(sz::prefs::name(sz::prefs::metrics_participateGlobalRanking), true);
}

QString LeaderboardModel::technicalModelText() const
{
    // An empty identifier is shown as the machine's generic word; the request still names it
    // as it is, empty.
    return m_choice.modelIdentifier.isEmpty() ? QStringLiteral("Mac") : m_choice.modelIdentifier;
}

void LeaderboardModel::hoverRow(const QString& id, bool entering)
{
    const QString next = entering ? id : QString();
    // Each change signal sorts the list and rebuilds all rows, so a pointer event that alters
    // nothing must not emit one.
    if (next == m_hovered)
        return;
    m_hovered = next;
    emit changed();
}

QObject* LeaderboardModel::managerObject() const { return m_manager; }

void LeaderboardModel::setManagerObject(QObject* m)
{
    // Removes every connection from the old manager, which may live on after being replaced. The
    // new object is stored even if it is of another type; mgr() then gives null and the model acts
    // as if it had none.
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    m_manager = m;
    if (auto* sm = mgr())
        connect(sm, &StorageManager::changed, this, &LeaderboardModel::changed);
    emit changed();
}

// Null when no manager is set, when it has been destroyed, since the pointer is guarded, or when
// the object is of another type. Callers test the result for that reason.
StorageManager* LeaderboardModel::mgr() const { return qobject_cast<StorageManager*>(m_manager.data()); }

void LeaderboardModel::open()
{
    StorageManager* m = mgr();
    if (!m)
        return;
    // Each showing is a new modal: the overall tab with the score descending, no row under the
    // pointer, no list until this showing's arrives, a blank form.
    m_choice = leaderboard::resolveModel(m->selectedVolume(), m->machineModel(), m->machineMarketingName());
    // The sort, hover, list and form are all reset before the first signal below, so the view
    // never sees the previous showing's rows with the new drive.
    m_sort = {};
    m_hovered.clear();
    m_entries.clear();
    m_form = {};
    // Counts the blank form as a new one, so a correction sent from an earlier showing cannot put
    // its outcome into this one.
    ++m_formToken;
    m_loading = true;
    // Taken before the request starts. If the modal is opened twice quickly, the first load holds
    // 1 and the second 2, and only the answer holding 2 is accepted.
    const quint64 token = ++m_token;
    emit changed();
    emit opened();
    // The values the worker needs are copied to locals, because m_choice and the callbacks may
    // change on the main thread while the request runs.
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
        // The catalogue is refreshed before the list, as the machine's marketing name is read
        // again when the answer arrives. An external drive is not identified through it and skips
        // the call.
        if (!external && catalogue)
            catalogue();
        // No type asks for the list of built-in drives, "external" for that of external ones.
        const auto list = fetch(external ? std::optional<QString>(QStringLiteral("external")) : std::nullopt);
        // Posts the result to the application object's thread, where the model's members may be
        // touched and its signals emitted. The model itself is not the context, so the guarded
        // pointer has to be tested inside.
        QMetaObject::invokeMethod(
            qApp,
            [self, token, list, external] {
                // Closed since, or overtaken by a newer load: this answer is stale.
                if (!self || token != self->m_token)
                    return;
                self->m_entries = list;
                self->m_loading = false;
                // The fresh catalogue may now know a better name for the machine. It has to be set
                // before the signal, since the user's row is recognised by model and marketing
                // name.
                if (!external)
                    if (auto* manager = self->mgr())
                        self->m_choice.marketingName = manager->machineMarketingName();
                emit self->changed();
                emit self->loaded();
            },
            Qt::QueuedConnection);
    });
}

void LeaderboardModel::close()
{
    // Outdates a load still under way, so its answer is dropped on arrival. This happens even
    // without a manager; hiding the modal needs one.
    ++m_token;
    if (auto* m = mgr())
        m->setShowBenchmarkModal(false);
}

void LeaderboardModel::selectColumn(const QString& column)
{
    // Text that names no column is ignored without a signal. How a repeated choice affects the
    // direction is decided by the sort state.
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
    // Copies the rows as last published, without sorting again, in contrast to userRowIndex.
    QVariantList out;
    for (const QVariantMap& r : m_rows->rows())
        out << r;
    return out;
}

int LeaderboardModel::userRowIndex() const
{
    // Sorts with the same rule as publishRows, so the index fits the table. It counts from 0 while
    // the rank counts from 1: index 4 is the row ranked 5.
    const auto list = leaderboard::sorted(m_entries, m_sort);
    for (qsizetype i = 0; i < list.size(); ++i)
        if (leaderboard::isUserEntry(list[i], m_choice.modelIdentifier, m_choice.marketingName))
            return int(i);
    return -1;
}

void LeaderboardModel::publishRows()
{
    QList<QVariantMap> out;
    const auto list = leaderboard::sorted(m_entries, m_sort);
    StorageManager* m = mgr();
    const auto selected = m ? m->selectedVolume() : std::nullopt;
    // The user's row carries the date of the result: the one shown, else the latest saved.
    std::optional<QDateTime> date = m && m->benchmarkResult() ? std::optional<QDateTime>(m->benchmarkResult()->date) : std::nullopt;
    // Without either date the text stays empty. The same date goes to each row recognised as the
    // user's; the others get none.
    if (!date && m)
        date = m->latestSavedResultDate();
    const QString dateText = date ? formatDate(*date, DateStyle::Short, TimeStyle::Short) : QString();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        const bool user = leaderboard::isUserEntry(e, m_choice.modelIdentifier, m_choice.marketingName);
        QString title = e.marketingName, modelLine = e.modelIdentifier;
        // For a named, mounted external drive the user's row speaks of the drive and not the
        // model: a volume "Work" on "USB 3.0" is titled "Work · USB 3.0". The entry's own
        // connection is preferred to the one detected locally.
        if (user && selected && selected->isMountedExternal() && !selected->name.isEmpty()) {
            title = selected->name + QStringLiteral(" · ") + e.connectionType.value_or(selected->connectionLabel());
            modelLine = selected->name + QStringLiteral(" (") + selected->capacityText() + QLatin1Char(')');
        }
        const QString medal = i == 1 ? QStringLiteral("🥈") : i == 2 ? QStringLiteral("🥉") : QString();
        // The rank is the place in the order now shown, so the same entry changes rank with the
        // tab or column. The model identifier serves as the row's key.
        out << QVariantMap{{QStringLiteral("key"), e.modelIdentifier}, {QStringLiteral("rank"), int(i + 1)},
            {QStringLiteral("medal"), medal}, {QStringLiteral("isUser"), user}, {QStringLiteral("title"), title},
            {QStringLiteral("modelLine"), modelLine}, {QStringLiteral("connection"), e.connectionType.value_or(QStringLiteral("-"))},
            {QStringLiteral("readText"), leaderboard::rowSpeedText(e.avgReadSpeed)},
            {QStringLiteral("writeText"), leaderboard::rowSpeedText(e.avgWriteSpeed)},
            {QStringLiteral("scoreText"), leaderboard::wholeText(e.avgOverallScore)},
            {QStringLiteral("testsText"), leaderboard::testsCountText(e.testCount)},
            {QStringLiteral("familySymbol"), leaderboard::modelFamilySymbol(e.deviceFamily)},
            {QStringLiteral("dateText"), user ? dateText : QString()}};
    }
    m_rows->setRows(out);
}

QVariantMap LeaderboardModel::yourResult() const
{
    // An empty map tells the view that there is no result to show.
    if (!mgr() || !mgr()->benchmarkResult())
        return {};
    const auto& r = *mgr()->benchmarkResult();
    QVariantMap m = StorageManager::resultMap(r);
    m.insert(QStringLiteral("writeText"), leaderboard::speedText(r.writeSpeedMBs));
    m.insert(QStringLiteral("readText"), leaderboard::speedText(r.readSpeedMBs));
    m.insert(QStringLiteral("scoreText"), leaderboard::pointsText(r.overallScore));
    // "absent" follows the speed alone, so the view can style a missing measurement without
    // parsing the text.
    const auto random = [](const std::optional<double>& speed, const std::optional<double>& iops) {
        return QVariantMap{
            {QStringLiteral("text"), leaderboard::randomSpeedText(speed, iops)}, {QStringLiteral("absent"), !speed.has_value()}};
    };
    m.insert(QStringLiteral("randomRead"), random(r.random4KReadMBs, r.random4KReadIOPS));
    m.insert(QStringLiteral("randomWrite"), random(r.random4KWriteMBs, r.random4KWriteIOPS));
    // All three conditions must hold: read 40 with write 30 sets the flag, read 40 with write 36
    // does not. A read speed of 0 is excluded, so a result without a reading is not flagged.
    m.insert(QStringLiteral("bottleneck"), r.readSpeedMBs > 0 && r.readSpeedMBs <= 43.5 && r.writeSpeedMBs <= 35.0);
    m.insert(QStringLiteral("diagnosisSymbol"), leaderboard::diagnosisSymbol(r.readSpeedMBs));
    return m;
}

void LeaderboardModel::setCommercialName(const QString& v)
{
    m_form.commercialName = v;
    // The same signal makes the view read canSend again after each edit.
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
    // Clearing the fields is not enough: a request may still be running, and without a new number
    // its answer would finish this blank form.
    ++m_formToken;
    emit changed();
}

void LeaderboardModel::openCorrection()
{
    m_form = {};
    ++m_formToken;
    // The catalogue answers with the model itself when it knows no name: then the field stays empty.
    if (StorageManager* m = mgr()) {
        // Looked up for the modal's chosen model, which for an external drive need not be this
        // machine.
        const QString name = m->marketingName(m_choice.modelIdentifier);
        if (name != m_choice.modelIdentifier)
            m_form.commercialName = name;
    }
    emit changed();
}

void LeaderboardModel::send()
{
    // The form decides whether it may be sent; when it refuses, nothing is emitted or requested.
    if (!m_form.begin())
        return;
    emit changed();
    // The fields are read now, so edits made during the request do not alter what is sent. The
    // name goes out trimmed.
    const QString model = m_choice.modelIdentifier;
    const QString name = m_form.commercialName.trimmed();
    const auto submitter = m_form.submitter();
    Submit submit = m_submit;
    QPointer<LeaderboardModel> self(this);
    const quint64 form = m_formToken;
    VelkoraAPIService::shared().run([self, submit, model, name, submitter, form] {
        // Blocks the worker until the service answers. The notes argument is left empty, as the
        // form has no such field here.
        const bool ok = submit(model, name, QString(), submitter);
        QMetaObject::invokeMethod(
            qApp,
            [self, ok, form] {
                if (!self)
                    return;
                // The answer belongs to the form that sent it: one closed since shows nothing.
                if (form == self->m_formToken) {
                    self->m_form.finish(ok);
                    emit self->changed();
                }
                // Emitted for a replaced form too and carries no outcome, so a listener learns
                // only that a request ended and must read success from the form's state.
                emit self->submissionFinished();
            },
            Qt::QueuedConnection);
    });
}

} // namespace sz::storage
