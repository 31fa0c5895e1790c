/*
 * Merges the notices stored in the defaults with those fetched from the service into one sorted
 * list, and offers it to the screens through a list model and an unread count. The read and
 * deleted ids also live in the defaults; a change to them is written there first, then the count
 * or the whole list is worked out again and signalled. Remote calls run on a worker executor, and
 * their results return to the main thread before the manager's state is touched. Fetches may
 * overlap, so each carries a serial number that keeps an older answer from replacing a newer one.
 */
#include "notices/NoticesManager.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "core/NoticesDefaults.h"
#include "net/VelkoraAPIService.h"
#include "net/ZirezuvToolAvailability.h"
#include "notices/NoticeRecord.h"
#include "notices/NoticeRules.h"
#include "notices/NoticesRemote.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/RepeatingTimer.h"
#include "strings/AppLanguage.h"

#include <QPointer>
#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <memory>

namespace sz {

namespace {

const QString kPrefix = QStringLiteral("🔔 [Sorvana Notices] ");

// Keeps the first occurrence of each text in stored order and drops values of other types: ["a",
// 5, "a", "b"] gives ["a", "b"]. An absent list gives an empty one.
QStringList uniqueTexts(const std::optional<QVariantList>& list)
{
    QStringList out;
    if (!list)
        return out;
    for (const QVariant& v : *list)
        if (v.typeId() == QMetaType::QString && !out.contains(v.toString()))
            out << v.toString();
    return out;
}

// The number of user-perceived characters of a text.
qsizetype graphemeCount(const QString& text)
{
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text);
    qsizetype n = 0;
    // The finder starts at 0 and returns -1 past the end, so an empty text counts 0, and a letter
    // followed by a combining accent counts 1.
    while (f.toNextBoundary() > 0)
        ++n;
    return n;
}

// Runs `work` on the service's executor and hands its result to `then` on the main thread, from
// the event loop, while the manager exists.
template <typename Work, typename Then>
void onWorker(QPointer<NoticesManager> self, Work work, Then then)
{
    // std::function needs a copyable callable: the pieces are shared.
    auto job = std::make_shared<std::pair<Work, Then>>(std::move(work), std::move(then));
    VelkoraAPIService::executor().start([self, job] {
        auto result = job->first();
        // The manager pointer is tested inside the posted call, so the test and the use happen in
        // one step on the main thread. If the manager is gone, `then` is skipped and the result is
        // dropped.
        MainThread::post([self, job, result = std::move(result)]() mutable {
            if (self)
                job->second(std::move(result));
        });
    });
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The list for the screens

NoticesListModel::NoticesListModel(NoticesManager* manager) : QAbstractListModel(manager), m_manager(manager) {}

// A flat list: a valid parent is a row, and rows have no children.
int NoticesListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QHash<int, QByteArray> NoticesListModel::roleNames() const
{
    return {{IdRole, "noticeId"}, {TitleRole, "title"}, {DescriptionRole, "descriptionText"}, {HasDescriptionRole, "hasDescription"},
        {TypeRole, "noticeType"}, {IsWelcomeRole, "isWelcome"}, {CreatedAtRole, "createdAt"}, {TimeTextRole, "timeText"},
        {IsReadRole, "isRead"}};
}

QVariant NoticesListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const AppNotice& n = m_rows[index.row()];
    switch (role) {
    case IdRole: return n.id;
    case TitleRole: return n.title;
    case DescriptionRole: return n.description.value_or(QString());
    case HasDescriptionRole: return notices::hasDescription(n);
    case TypeRole: return notices::typeValue(n.type);
    case IsWelcomeRole: return n.id == QLatin1String(NoticesManager::kWelcomeNoticeId);
    case CreatedAtRole: return n.createdAt ? QVariant(*n.createdAt) : QVariant();
    // The time label and the read state are worked out on each request from the clock, the
    // language and the manager. The rows do not hold them, so a change there reaches the views
    // only through refreshValues.
    case TimeTextRole: return n.createdAt ? notices::timeLabel(*n.createdAt, m_manager->now(), language::current()) : QString();
    case IsReadRole: return m_manager->isRead(n.id);
    default: return {};
    }
}

// Turns the shown rows into `target` by single removals, moves and inserts instead of a reset, so
// views can keep their state for rows that stay. From [A, B, C] to [C, A, D]: B is removed, C
// moves to the top, A already fits, D is inserted. The ids in `target` must be unique, as
// mergeNotices makes them; otherwise surplus rows could stay at the end.
void NoticesListModel::apply(const QList<AppNotice>& target)
{
    const int before = int(m_rows.size());
    QSet<QString> wanted;
    for (const AppNotice& n : target)
        wanted.insert(n.id);
    // 1. Rows that left the list, from the bottom up.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (wanted.contains(m_rows[i].id))
            continue;
        // Removing row i shifts only the rows after it, which have been checked already, so the
        // loop index stays right.
        beginRemoveRows({}, i, i);
        m_rows.removeAt(i);
        endRemoveRows();
    }
    // 2. Walk the new order: keep, move up or insert each row in turn.
    for (int i = 0; i < target.size(); ++i) {
        const AppNotice& n = target[i];
        if (i < m_rows.size() && m_rows[i].id == n.id) {
            // Same id with changed content: the row is replaced in place, and dataChanged without
            // a role list tells views to read every role again.
            if (!(m_rows[i] == n)) {
                m_rows[i] = n;
                emit dataChanged(index(i), index(i));
            }
            continue;
        }
        // Rows before i are settled and hold other ids, so the search starts below i.
        int at = -1;
        for (int j = i + 1; j < m_rows.size(); ++j)
            if (m_rows[j].id == n.id) {
                at = j;
                break;
            }
        if (at >= 0) {
            // The row only ever moves up (at > i), so the destination is simply i. A move down
            // would need the destination counted as one past the final row.
            beginMoveRows({}, at, at, {}, i);
            m_rows.move(at, i);
            endMoveRows();
            if (!(m_rows[i] == n)) {
                m_rows[i] = n;
                emit dataChanged(index(i), index(i));
            }
        } else {
            beginInsertRows({}, i, i);
            m_rows.insert(i, n);
            endInsertRows();
        }
    }
    // Compares the net size: one removal plus one insert leaves the count alone and sends no
    // signal.
    if (int(m_rows.size()) != before)
        emit countChanged();
}

void NoticesListModel::refreshValues()
{
    // An empty list has no first or last index to report. Here the roles are named, so views leave
    // the id, the type and the date alone.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {TitleRole, DescriptionRole, TimeTextRole, IsReadRole});
}

// ---------------------------------------------------------------------------------------------
// The manager

NoticesManager::NoticesManager(QObject* parent) : NoticesManager(Services{}, parent) {}

NoticesManager::NoticesManager(Services services, QObject* parent)
    : QObject(parent),
      m_s(std::move(services)),
      m_model(new NoticesListModel(this))
{
    // A remote passed in is borrowed: the empty deleter never frees it. Worker jobs hold copies of
    // this pointer, so the caller's object must outlive those jobs as well as the manager.
    if (m_s.remote)
        m_remote = std::shared_ptr<NoticesRemote>(m_s.remote, [](NoticesRemote*) {});
    else
        m_remote = std::make_shared<ServiceNoticesRemote>();
    if (!m_s.applyToolAvailability)
        m_s.applyToolAvailability = [](const std::optional<ToolAvailabilityMap>& map) { ZirezuvToolAvailability::shared().apply(map); };
    // The time labels and the welcome texts follow the language.
    connect(&defaults(), &Defaults::changed, this, [this](const QString& key) {
        if (key == sz::prefs::name(sz::prefs::appLanguage))
            m_model->refreshValues();
    });
    // Fills the list from the stored notices at once, before any fetch has run. It needs the model
    // and the services set up above.
    mergeNotices();
}

NoticesManager::~NoticesManager() = default;

NoticesManager& NoticesManager::shared()
{
    // Made on first use and never deleted, so its destructor does not run at exit.
    static NoticesManager* instance = new NoticesManager();
    return *instance;
}

Defaults& NoticesManager::defaults() const { return m_s.defaults ? *m_s.defaults : Defaults::standard(); }
QDateTime NoticesManager::now() const { return (m_s.clock ? *m_s.clock : Clock::system()).now(); }
QString NoticesManager::readNoticeIdsKey() const { return sz::prefs::name(sz::prefs::AppNotices_ReadIDs); }

void NoticesManager::log(const QString& text) { Log::diagnosticLine(kPrefix + text); }

// Both id lists are read from the defaults on every call and not cached, so a stored change counts
// from the next read on.
QStringList NoticesManager::readSet() const { return uniqueTexts(sz::prefs::read(defaults(), sz::prefs::AppNotices_ReadIDs)); }
QStringList NoticesManager::deletedSet() const { return uniqueTexts(sz::prefs::read(defaults(), sz::prefs::AppNotices_DeletedIDs)); }

void NoticesManager::storeSet(const char* key, const QStringList& ids)
{
    QVariantList list;
    list.reserve(ids.size());
    for (const QString& id : ids)
        list << id;
    defaults().setArray(QLatin1String(key), list);
}

bool NoticesManager::isRead(const QString& id) const { return readSet().contains(id); }

bool NoticesManager::hasDescription(const QString& id) const
{
    for (const AppNotice& n : m_notices)
        if (n.id == id)
            return notices::hasDescription(n);
    return false;
}

bool NoticesManager::tapNotice(const QString& id)
{
    // Taken before the marking, because markAsRead emits signals whose handlers could change the
    // list.
    const bool expands = hasDescription(id);
    // The test is not only a shortcut: markAsRead posts to the service on every call, so a second
    // tap on the same card would send it again.
    if (!isRead(id))
        markAsRead(id);
    return expands;
}

void NoticesManager::logScreenOpened(const QString& appTarget) const
{
    log(QStringLiteral("🟢 Usuário abriu a janela de Avisos (app: ") + appTarget + QStringLiteral(")."));
    log(QStringLiteral("Estado inicial: ") + QString::number(m_notices.size()) + QStringLiteral(" aviso(s) carregado(s), ")
        + QString::number(m_unreadCount) + QStringLiteral(" não lido(s)."));
}

void NoticesManager::updateUnreadCount()
{
    const QStringList readList = readSet();
    const QSet<QString> read(readList.begin(), readList.end());
    const QStringList deletedList = deletedSet();
    const QSet<QString> deleted(deletedList.begin(), deletedList.end());
    int n = 0;
    // Deleted ids are left out here too, because deleteNotice calls this while m_notices still
    // holds the notice just deleted.
    for (const AppNotice& notice : m_notices)
        n += !read.contains(notice.id) && !deleted.contains(notice.id);
    m_unreadCount = n;
    // The rows ask the manager for their read state, so they have to be told to ask again. This
    // and the signal below are sent even when the number is unchanged.
    m_model->refreshValues();
    emit unreadCountChanged();
}

void NoticesManager::mergeNotices()
{
    const QStringList deletedList = deletedSet();
    const QSet<QString> deleted(deletedList.begin(), deletedList.end());
    QSet<QString> seen;
    QList<AppNotice> merged;
    // Takes the notices that are neither deleted nor seen already; the first one with an id wins.
    auto take = [&](const QList<AppNotice>& from) {
        for (const AppNotice& n : from) {
            if (deleted.contains(n.id) || seen.contains(n.id))
                continue;
            seen.insert(n.id);
            merged.append(n);
        }
    };
    // Local notices go first, so when a remote notice has the same id, the local copy is the one
    // shown.
    take(loadLocalNotices());
    take(m_remoteNotices);
    // Newest first; undated notices after every dated one; ties keep the merge order.
    std::stable_sort(merged.begin(), merged.end(), [](const AppNotice& a, const AppNotice& b) {
        // With b undated, a comes first only if it has a date; two undated notices compare as
        // equal. Returning true for both orders of such a pair would break the strict ordering the
        // sort relies on.
        if (!b.createdAt)
            return a.createdAt.has_value();
        if (!a.createdAt)
            return false;
        return *a.createdAt > *b.createdAt;
    });
    // The list is in place before the model and the listeners hear of it. The unread count is
    // renewed last, so a noticesChanged handler still sees the former count and should wait for
    // unreadCountChanged.
    m_notices = merged;
    m_model->apply(m_notices);
    emit noticesChanged();
    updateUnreadCount();
}

void NoticesManager::markAsRead(const QString& id)
{
    QStringList read = readSet();
    if (!read.contains(id))
        read << id;
    storeSet(sz::prefs::AppNotices_ReadIDs.name, read);
    updateUnreadCount();
    log(QStringLiteral("Aviso marcado como LIDO: id=") + id + QStringLiteral(" (Avisos não lidos restantes: ")
        + QString::number(m_unreadCount) + QStringLiteral(")"));
    // Sent on every call, also for a notice that was read already; the answer is not looked at.
    std::shared_ptr<NoticesRemote> r = m_remote;
    // The job holds its own reference to the remote and nothing of the manager, so it can finish
    // after the manager is gone.
    VelkoraAPIService::executor().start([r, id] { r->postNoticeRead(id); });
}

// Changes the stored list only; unlike markAsRead it sends nothing to the service. An id that is
// not in the list does no harm.
void NoticesManager::markAsUnread(const QString& id)
{
    QStringList read = readSet();
    read.removeAll(id);
    storeSet(sz::prefs::AppNotices_ReadIDs.name, read);
    updateUnreadCount();
    log(QStringLiteral("Aviso marcado como NÃO LIDO: id=") + id + QStringLiteral(" (Avisos não lidos restantes: ")
        + QString::number(m_unreadCount) + QStringLiteral(")"));
}

void NoticesManager::toggleRead(const QString& id)
{
    if (isRead(id))
        markAsUnread(id);
    else
        markAsRead(id);
}

void NoticesManager::markAllAsRead()
{
    QStringList read = readSet();
    QStringList newlyRead;
    // Collects only ids not yet stored as read. With [a] stored and a, b, c listed, the stored
    // list becomes [a, b, c] and only [b, c] is sent, in one request.
    for (const AppNotice& n : m_notices)
        if (!read.contains(n.id) && !newlyRead.contains(n.id))
            newlyRead << n.id;
    read << newlyRead;
    storeSet(sz::prefs::AppNotices_ReadIDs.name, read);
    updateUnreadCount();
    log(QStringLiteral("Todos os avisos marcados como LIDOS. (Total: ") + QString::number(m_notices.size())
        + QStringLiteral(", Não lidos: ") + QString::number(m_unreadCount) + QStringLiteral(")"));
    // With nothing newly read there is nothing to report, so no request is made.
    if (newlyRead.isEmpty())
        return;
    std::shared_ptr<NoticesRemote> r = m_remote;
    VelkoraAPIService::executor().start([r, newlyRead] { r->postNoticesRead(newlyRead); });
}

// Hides the notice rather than erasing it: the id joins the deleted list, and each merge filters
// it out. The stored local record stays, and a later answer that contains the id does not bring it
// back.
void NoticesManager::deleteNotice(const QString& id)
{
    QStringList deleted = deletedSet();
    if (!deleted.contains(id))
        deleted << id;
    storeSet(sz::prefs::AppNotices_DeletedIDs.name, deleted);
    updateUnreadCount();
    mergeNotices();
    log(QStringLiteral("Aviso EXCLUÍDO/OCULTADO: id=") + id + QStringLiteral(" (Restantes visíveis: ") + QString::number(m_notices.size())
        + QStringLiteral(", Não lidos: ") + QString::number(m_unreadCount) + QStringLiteral(")"));
}

// ---------------------------------------------------------------------------------------------
// Local notices

QList<AppNotice> NoticesManager::loadLocalNotices() const
{
    const std::optional<QByteArray> data = sz::prefs::read(defaults(), sz::prefs::AppNotices_LocalNotices);
    if (!data)
        return {};
    const Clock& clock = m_s.clock ? *m_s.clock : Clock::system();
    // Bytes that are not a JSON array give an empty list, and records that fail are left out
    // without notice to the caller. That is why saveLocalNotices checks the old bytes again before
    // replacing them.
    return notices::decodeNoticeList(*data, clock).value_or(QList<AppNotice>{});
}

void NoticesManager::saveLocalNotices(const QList<AppNotice>& list)
{
    Defaults& d = defaults();
    const QString key = sz::prefs::name(sz::prefs::AppNotices_LocalNotices);
    // Stored notices that do not all decode are kept aside, whole, before they are replaced: an
    // accepted suggestion among them is never lost.
    if (const std::optional<QByteArray> old = d.getData(key)) {
        int skipped = 0;
        const Clock& clock = m_s.clock ? *m_s.clock : Clock::system();
        // An array with one bad record still decodes, so the skipped count must be zero as well
        // for the old bytes to count as readable.
        const bool readable = notices::decodeNoticeList(*old, clock, &skipped).has_value() && skipped == 0;
        if (!readable) {
            QString aside = sz::prefs::name(sz::prefs::AppNotices_LocalNotices_Unreadable);
            // Tries the plain name, then copies numbered from 2, and stops at a free key or at one
            // already holding the same bytes. Saving again over the same unreadable data thus adds
            // no further copy.
            for (int i = 2; d.contains(aside) && d.getData(aside) != old; ++i)
                aside = sz::prefs::key(sz::prefs::unreadableLocalNoticesCopy, QString::number(i));
            d.setData(aside, *old);
            log(QStringLiteral("Avisos locais ilegíveis guardados em '") + aside + QStringLiteral("'."));
        }
    } else if (d.contains(key)) {
        // A value of another kind under the key: kept aside as well.
        d.setValue(sz::prefs::name(sz::prefs::AppNotices_LocalNotices_Unreadable), d.value(key));
    }
    // Comes after the copy aside, because this write replaces the old bytes, including records
    // that `list` lacks since they did not decode.
    d.setData(key, notices::encodeNoticeList(list));
}

// Reads, prepends and writes the whole list. Being first matters for equal dates, since the stable
// sort keeps this order. Ids are not checked here; the two callers below do that beforehand.
void NoticesManager::insertLocalNotice(const AppNotice& notice)
{
    QList<AppNotice> local = loadLocalNotices();
    local.prepend(notice);
    saveLocalNotices(local);
    mergeNotices();
}

void NoticesManager::addWelcomeNoticeIfNeeded()
{
    const QString id = QLatin1String(kWelcomeNoticeId);
    for (const AppNotice& n : loadLocalNotices())
        if (n.id == id)
            return;
    // Covers a welcome notice that was deleted and is no longer found among the decoded local
    // ones: it is not made again.
    if (deletedSet().contains(id))
        return;
    AppNotice n;
    n.id = id;
    n.title = localized("welcome_notice_title");
    n.description = localized("welcome_notice_desc");
    n.targetApps = QStringList{QStringLiteral("zirezuv")};
    n.priority = QStringLiteral("high");
    n.createdAt = now();
    n.type = NoticeType::system;
    insertLocalNotice(n);
    log(QStringLiteral("Novo aviso local adicionado (Boas-vindas)"));
}

void NoticesManager::addAcceptedSuggestionNotice(const QString& suggestionId, const QString& title,
    const std::optional<QString>& description, const std::optional<QDateTime>& acceptedAt)
{
    // The id is built from the suggestion's own id, so a second call for the same suggestion meets
    // the stored notice in the loop below and adds nothing.
    const QString id = QLatin1String(kAcceptedSuggestionPrefix) + suggestionId;
    // A deleted one is still among the local notices, so it is not made again either.
    for (const AppNotice& n : loadLocalNotices())
        if (n.id == id)
            return;
    AppNotice n;
    n.id = id;
    n.title = title;
    n.description = description;
    n.targetApps = QStringList{QStringLiteral("zirezuv"), QStringLiteral("manager")};
    n.priority = QStringLiteral("high");
    // Without an acceptance date the notice is dated now, so it is not sorted among the undated
    // ones at the end.
    n.createdAt = acceptedAt ? *acceptedAt : now();
    n.type = NoticeType::suggestionAccepted;
    insertLocalNotice(n);
    log(QStringLiteral("Novo aviso local adicionado (Sugestão/Reporte aceito): \"") + title + QLatin1Char('"'));
}

// ---------------------------------------------------------------------------------------------
// Fetch and polling

void NoticesManager::setLoading(bool loading)
{
    m_isLoading = loading;
    emit isLoadingChanged();
}

void NoticesManager::fetchRemoteNotices(const QString& appTarget) { fetchRemoteNotices(appTarget, {}); }

// Runs up to three remote steps in turn. For "zirezuv": tool availability, accepted suggestions,
// notices. For "manager": accepted suggestions, then notices. For any other target: notices alone.
// Every chain ends in finishFetch, unless the manager is destroyed first.
void NoticesManager::fetchRemoteNotices(const QString& appTarget, std::function<void()> done)
{
    // The serial orders the answers, while the running count tells when loading ends: with two
    // fetches under way, the first to finish leaves the loading flag on.
    const quint64 serial = ++m_fetchesStarted;
    ++m_fetchesRunning;
    setLoading(true);
    std::shared_ptr<NoticesRemote> r = m_remote;
    const bool cleaner = appTarget == QLatin1String("zirezuv");
    const bool checksSuggestions = cleaner || appTarget == QLatin1String("manager");
    QPointer<NoticesManager> self(this);

    // Each step waits on a worker; what comes between the steps runs here, always from the event
    // loop, and not at all once the manager is gone.
    auto askNotices = [self, r, serial, appTarget, done] {
        log(QStringLiteral("Solicitando avisos remotos da API Velkora (targetApp: '") + appTarget + QStringLiteral("')..."));
        onWorker(
            self, [r, appTarget] { return r->fetchNotices(appTarget); },
            [self, serial, appTarget, done](std::optional<QList<AppNotice>> answer) { self->finishFetch(serial, appTarget, answer, done); });
    };
    auto checkSuggestions = [self, r, appTarget, checksSuggestions, askNotices] {
        if (!checksSuggestions)
            return askNotices();
        onWorker(
            self,
            [r, appTarget] {
                r->checkAcceptedSuggestions(appTarget);
                // A placeholder: onWorker stores the result of the work and passes it on, so the
                // work cannot return void.
                return true;
            },
            [askNotices](bool) { askNotices(); });
    };
    if (!cleaner) {
        // Posted even though no worker is needed, so that this function returns before the next
        // step for every target. The post bypasses onWorker, hence its own test of the pointer.
        MainThread::post([self, checkSuggestions] {
            if (self)
                checkSuggestions();
        });
        return;
    }
    onWorker(
        self, [r] { return r->fetchToolAvailability(); },
        [self, checkSuggestions](std::optional<ToolAvailabilityMap> map) {
            // onWorker has just tested the pointer, so it can be used directly. An empty map is
            // passed on as it is, and the chain continues either way.
            self->m_s.applyToolAvailability(map);
            checkSuggestions();
        });
}

// Runs once per fetch, on the main thread, with or without an answer.
void NoticesManager::finishFetch(
    quint64 serial, const QString& appTarget, const std::optional<QList<AppNotice>>& answer, const std::function<void()>& done)
{
    if (answer) {
        log(QStringLiteral("Resposta da API recebida: ") + QString::number(answer->size())
            + QStringLiteral(" aviso(s) ativo(s) retornado(s)."));
        const QStringList read = readSet();
        int i = 0;
        for (const AppNotice& n : *answer) {
            const QString details = notices::hasDescription(n)
                ? QStringLiteral("Sim (") + QString::number(graphemeCount(*n.description)) + QStringLiteral(" caracteres)")
                : QStringLiteral("Sem detalhes");
            Log::diagnosticLine(QStringLiteral("   ↳ [") + QString::number(++i) + QStringLiteral("] ID: ") + n.id
                + QStringLiteral(" | Estado: [") + (read.contains(n.id) ? QStringLiteral("LIDO") : QStringLiteral("NÃO LIDO"))
                + QStringLiteral("] | Título: \"") + n.title + QStringLiteral("\" | Detalhes: ") + details);
        }
        // Only the answer of the fetch started last stands; an older one that ends later is
        // dropped.
        if (serial > m_answerApplied) {
            m_remoteNotices = *answer;
            // If fetch 2 answers first, this becomes 2 and the answer of fetch 1 is dropped, since
            // 1 > 2 is false. A fetch without an answer leaves it alone, so when 2 fails, the
            // answer of 1 is still taken.
            m_answerApplied = serial;
        } else {
            log(QStringLiteral("Resposta de uma solicitação anterior descartada: já há uma mais recente."));
        }
    } else {
        // No answer (no consent, no service, a failure): the notices of the last answer stay.
        log(QStringLiteral("Nenhuma resposta válida da API (targetApp: '") + appTarget + QStringLiteral("'); mantendo ")
            + QString::number(m_remoteNotices.size()) + QStringLiteral(" aviso(s) remoto(s) anterior(es)."));
    }
    // Runs without an answer too, which reads the stored local notices and deleted ids afresh.
    mergeNotices();
    log(QStringLiteral("Sincronização concluída. Total de avisos na janela: ") + QString::number(m_notices.size())
        + QStringLiteral(" | Não lidos: ") + QString::number(m_unreadCount));
    // Balances the increment in fetchRemoteNotices; a path that skipped it would leave the loading
    // flag on for good.
    --m_fetchesRunning;
    if (m_fetchesRunning == 0)
        setLoading(false);
    // The list, the unread count and the running count are up to date by now, so the callback and
    // the listeners can read them.
    if (done)
        done();
    emit fetchFinished(appTarget);
}

void NoticesManager::startPolling(const QString& appTarget, double intervalSeconds)
{
    QPointer<NoticesManager> self(this);
    auto tick = [self, appTarget] {
        if (self)
            self->fetchRemoteNotices(appTarget);
    };
    // The first fetch runs from the event loop, after this call.
    QMetaObject::invokeMethod(this, tick, Qt::QueuedConnection);
    // The former timer is let go before the new one is made, so a second call replaces the polling
    // target and interval.
    m_pollingTimer.reset();
    // Seconds are rounded to whole milliseconds: 0.5 becomes 500.
    const auto interval = std::chrono::milliseconds(qint64(std::llround(intervalSeconds * 1000.0)));
    TimerSource& timers = m_s.timers ? *m_s.timers : TimerSource::system();
    m_pollingTimer = timers.repeating(interval, tick);
    // Only the log rounds down to whole minutes: 90 seconds is logged as 1 and 30 seconds as 0,
    // while the timer keeps the exact interval.
    log(QStringLiteral("Verificação periódica agendada a cada ") + QString::number(qint64(std::floor(intervalSeconds / 60.0)))
        + QStringLiteral(" minutos para '") + appTarget + QStringLiteral("'."));
}

// The item is ignored: whichever one asks gets the same unread count, in the warning tone even
// when the count is 0.
ToolStatus NoticesManager::status(ZirezuvSidebarItem) const
{
    ToolStatus s;
    s.badgeCount = m_unreadCount;
    s.badgeTone = StatusTone::warning;
    return s;
}

} // namespace sz
