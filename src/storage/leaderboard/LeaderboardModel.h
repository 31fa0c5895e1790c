#pragma once

#include "storage/RowsModel.h"
#include "storage/leaderboard/LeaderboardRules.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace sz {
class Defaults;
}

namespace sz::storage {

class StorageManager;

// The leaderboard modal's state: which drive it speaks for, the community list it loaded, the
// table's order and the user's row, and the model-correction form. An answer that lands after the
// modal closed, or after a newer load began, changes nothing.
class LeaderboardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* manager READ managerObject WRITE setManagerObject NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool external READ external NOTIFY changed)
    Q_PROPERTY(bool offersCorrection READ offersCorrection NOTIFY changed)
    Q_PROPERTY(QString userModelIdentifier READ userModelIdentifier NOTIFY changed)
    Q_PROPERTY(QString userMarketingName READ userMarketingName NOTIFY changed)
    Q_PROPERTY(sz::storage::RowsModel* rows READ rowsModel CONSTANT)
    Q_PROPERTY(int userRowIndex READ userRowIndex NOTIFY changed)
    Q_PROPERTY(QString hoveredRowID READ hoveredRowID NOTIFY changed)
    Q_PROPERTY(bool showsRankingNotice READ showsRankingNotice NOTIFY changed)
    Q_PROPERTY(QString technicalModelText READ technicalModelText NOTIFY changed)
    Q_PROPERTY(QString selectedTab READ selectedTab NOTIFY changed)
    Q_PROPERTY(QString sortColumn READ sortColumn NOTIFY changed)
    Q_PROPERTY(bool sortAscending READ sortAscending NOTIFY changed)
    Q_PROPERTY(QVariantMap yourResult READ yourResult NOTIFY changed)
    Q_PROPERTY(QString commercialName READ commercialName WRITE setCommercialName NOTIFY changed)
    Q_PROPERTY(QString submitterInfo READ submitterInfo WRITE setSubmitterInfo NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY changed)
    Q_PROPERTY(bool isSuccess READ isSuccess NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
public:
    using Fetch = std::function<QList<SSDBenchmarkLeaderboardEntry>(const std::optional<QString>& type)>;
    using Submit
        = std::function<bool(const QString& model, const QString& name, const QString& notes, const std::optional<QString>& submitter)>;

    explicit LeaderboardModel(QObject* parent = nullptr);
    // Tests answer the service's calls themselves (run on a worker).
    void setService(Fetch fetch, std::function<void()> refreshCatalogue, Submit submit);

    QObject* managerObject() const;
    void setManagerObject(QObject* m);
    bool isLoading() const { return m_loading; }
    bool external() const { return m_choice.external; }
    bool offersCorrection() const { return m_choice.offersCorrection; }
    QString userModelIdentifier() const { return m_choice.modelIdentifier; }
    QString userMarketingName() const { return m_choice.marketingName; }
    QVariantList rows() const;
    RowsModel* rowsModel() const { return m_rows; }
    // The first of the user's rows in the shown order (the list scrolls to it); -1 without one.
    int userRowIndex() const;
    QString hoveredRowID() const { return m_hovered; }
    // The user takes no part in the community ranking ("metrics_participateGlobalRanking" off).
    bool showsRankingNotice() const;
    // The model the correction form is about, as its read-only box shows it.
    QString technicalModelText() const;
    // Tests use a defaults store of their own.
    void setDefaults(Defaults* defaults);
    QString selectedTab() const { return leaderboard::tabValue(m_sort.tab); }
    QString sortColumn() const { return leaderboard::columnValue(m_sort.column); }
    bool sortAscending() const { return m_sort.ascending; }
    QVariantMap yourResult() const;
    const QList<SSDBenchmarkLeaderboardEntry>& entries() const { return m_entries; }

    QString commercialName() const { return m_form.commercialName; }
    void setCommercialName(const QString& v);
    QString submitterInfo() const { return m_form.submitterInfo; }
    void setSubmitterInfo(const QString& v);
    bool canSend() const { return m_form.canSend(); }
    bool isSubmitting() const { return m_form.isSubmitting; }
    bool isSuccess() const { return m_form.isSuccess; }
    QString errorMessage() const { return m_form.errorMessage.value_or(QString()); }

    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    Q_INVOKABLE void selectColumn(const QString& column);
    Q_INVOKABLE void selectTab(const QString& tab);
    Q_INVOKABLE void send();
    Q_INVOKABLE void resetForm();
    // Opens the correction form afresh, its name filled from the model catalogue where it knows
    // one for the model.
    Q_INVOKABLE void openCorrection();
    Q_INVOKABLE void hoverRow(const QString& id, bool entering);

signals:
    void changed();
    // A showing began (open()): the ranking is shown, not the correction form.
    void opened();
    void loaded();
    void submissionFinished();

private:
    StorageManager* mgr() const;
    void publishRows();

    QPointer<QObject> m_manager;
    Fetch m_fetch;
    std::function<void()> m_refreshCatalogue;
    Submit m_submit;
    leaderboard::ModelChoice m_choice;
    leaderboard::SortState m_sort;
    leaderboard::CorrectionForm m_form;
    QList<SSDBenchmarkLeaderboardEntry> m_entries;
    RowsModel* m_rows = nullptr;
    Defaults* m_defaults = nullptr;
    QString m_hovered;
    bool m_loading = true;
    quint64 m_token = 0;
    quint64 m_formToken = 0; // the form now shown; a new one each time the form is made afresh
};

} // namespace sz::storage
