#pragma once

#include "storage/StorageManager.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace sz {
class Defaults;
}

namespace sz::storage {

// The storage screen's state and rules beside its QML: which volumes are listed and shown, the
// intro gate, the automatic analysis and its result sheet, the confirmations (each acts on the
// volume it was opened for, or not at all), and every text and colour choice of the cards.
class StorageScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* manager READ managerObject WRITE setManagerObject NOTIFY managerChanged)
    Q_PROPERTY(QString preferredMountPoint READ preferredMountPoint WRITE setPreferredMountPoint NOTIFY stateChanged)
    Q_PROPERTY(QVariantList filteredVolumes READ filteredVolumesValue NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap displayedVolume READ displayedVolumeValue NOTIFY stateChanged)
    Q_PROPERTY(bool hasDisplayedVolume READ hasDisplayedVolume NOTIFY stateChanged)
    Q_PROPERTY(bool showIntro READ showIntro NOTIFY stateChanged)
    Q_PROPERTY(bool introRequiresConfirmation READ introRequiresConfirmation NOTIFY stateChanged)
    Q_PROPERTY(bool forceIntro READ forceIntro WRITE setForceIntro NOTIFY stateChanged)
    Q_PROPERTY(bool showAnalysisPopup READ showAnalysisPopup NOTIFY stateChanged)
    Q_PROPERTY(bool showResultPopup READ showResultPopup WRITE setShowResultPopup NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap resultSheet READ resultSheetValue NOTIFY stateChanged)
    Q_PROPERTY(QString openConfirmation READ openConfirmation NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap displayedResult READ displayedResultValue NOTIFY stateChanged)
public:
    explicit StorageScreenModel(QObject* parent = nullptr);
    ~StorageScreenModel() override;

    QObject* managerObject() const { return m_manager; }
    void setManagerObject(QObject* m);
    QString preferredMountPoint() const { return m_preferred; }
    void setPreferredMountPoint(const QString& mp);
    // Tests use a defaults store of their own.
    void setDefaults(Defaults* defaults);

    QList<StorageVolume> filteredVolumes() const;
    std::optional<StorageVolume> displayedVolume() const;
    bool hasDisplayedVolume() const { return displayedVolume().has_value(); }
    bool showIntro() const;
    bool introRequiresConfirmation() const;
    bool forceIntro() const { return m_forceIntro; }
    void setForceIntro(bool v);
    bool showAnalysisPopup() const { return m_showAnalysis; }
    bool showResultPopup() const { return m_showResult; }
    void setShowResultPopup(bool v);
    QString openConfirmation() const { return m_confirmation; }

    QVariantList filteredVolumesValue() const;
    QVariantMap displayedVolumeValue() const;
    QVariantMap resultSheetValue() const;
    QVariantMap displayedResultValue() const;

    Q_INVOKABLE void continueFromIntro();
    Q_INVOKABLE void handleContentAppear();
    Q_INVOKABLE void startAutomaticAnalysis(const QString& mountPoint);
    // The First Aid card's verify: the analysing panel, then the result sheet.
    Q_INVOKABLE void verifyDisplayed();
    Q_INVOKABLE void selectVolume(const QString& id);
    Q_INVOKABLE void refresh();

    // Confirmations: "repair", "clean", "trash", "prepare", "benchmark". Opening captures the
    // displayed volume; confirming acts only when that volume is still the selected one.
    Q_INVOKABLE void requestConfirmation(const QString& kind);
    Q_INVOKABLE bool confirm();
    Q_INVOKABLE void cancelConfirmation();
    Q_INVOKABLE QVariantMap confirmationVolume() const;

    // Card texts and choices for the displayed volume (empty map without one).
    Q_INVOKABLE QVariantMap smartBadge() const;
    Q_INVOKABLE QString longevityText() const;
    Q_INVOKABLE bool nearlyFull() const;
    Q_INVOKABLE QVariantList capacitySegments() const;
    Q_INVOKABLE QVariantList telemetryCells() const;
    Q_INVOKABLE bool showsTelemetry() const;
    Q_INVOKABLE bool benchmarkEnabled() const;
    Q_INVOKABLE QString benchmarkButtonTitle() const;
    Q_INVOKABLE QString leaderboardButtonTitle() const;
    Q_INVOKABLE bool actionsBlocked() const; // an auxiliary volume while those are blocked
    Q_INVOKABLE QString benchmarkProgressTitle() const;
    Q_INVOKABLE QString chipSymbol(const QString& volumeId) const;

    // The process-wide "intro passed" flag (tests).
    static void resetLaunchStateForTesting();

signals:
    void managerChanged();
    void stateChanged();

private:
    StorageManager* mgr() const { return qobject_cast<StorageManager*>(m_manager.data()); }
    void afterAnalysis(quint64 run, bool verified);

    QPointer<QObject> m_manager;
    Defaults* m_defaults = nullptr;
    QString m_preferred;
    bool m_forceIntro = false;
    bool m_dismissedThisSession = false;
    bool m_showAnalysis = false;
    bool m_showResult = false;
    bool m_verifiedThisRun = true;
    std::optional<QString> m_autoMountPoint;
    quint64 m_analysisRun = 0;
    QString m_confirmation;
    std::optional<QString> m_confirmationVolumeID;
    quint64 m_openToken = 0;
};

} // namespace sz::storage
