#pragma once

#include "storage/RowsModel.h"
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
// volume it was opened for, or not at all), and every text, colour and enabled state of the
// header, the picker, the cards and the panels. Its published values follow the manager and the
// screen's settings, so the QML only binds to them.
class StorageScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* manager READ managerObject WRITE setManagerObject NOTIFY managerChanged)
    Q_PROPERTY(QString preferredMountPoint READ preferredMountPoint WRITE setPreferredMountPoint NOTIFY stateChanged)
    Q_PROPERTY(bool premium READ premium NOTIFY stateChanged)
    Q_PROPERTY(bool showIntro READ showIntro NOTIFY stateChanged)
    Q_PROPERTY(bool introRequiresConfirmation READ introRequiresConfirmation NOTIFY stateChanged)
    Q_PROPERTY(bool forceIntro READ forceIntro WRITE setForceIntro NOTIFY stateChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool showHeaderButtons READ showHeaderButtons NOTIFY stateChanged)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY stateChanged)
    // The picker.
    Q_PROPERTY(sz::storage::RowsModel* chips READ chips CONSTANT)
    Q_PROPERTY(bool chipsScroll READ chipsScroll NOTIFY stateChanged)
    Q_PROPERTY(QString hoveredVolumeID READ hoveredVolumeID NOTIFY stateChanged)
    Q_PROPERTY(QVariantList minimumSizeOptions READ minimumSizeOptions CONSTANT)
    // The displayed volume and its cards.
    Q_PROPERTY(bool hasDisplayedVolume READ hasDisplayedVolume NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap displayedVolume READ displayedVolumeValue NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap card READ card NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap displayedResult READ displayedResultValue NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap firstAid READ firstAidValue NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap externalTools READ externalTools NOTIFY stateChanged)
    Q_PROPERTY(QString resultText READ resultText NOTIFY stateChanged)
    // Overlays and sheets.
    Q_PROPERTY(bool showAnalysisPopup READ showAnalysisPopup NOTIFY stateChanged)
    Q_PROPERTY(bool showResultPopup READ showResultPopup WRITE setShowResultPopup NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap resultSheet READ resultSheetValue NOTIFY stateChanged)
    Q_PROPERTY(QString openConfirmation READ openConfirmation NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap confirmation READ confirmationValue NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap benchmarkPanel READ benchmarkPanelValue NOTIFY stateChanged)
public:
    explicit StorageScreenState(QObject* parent = nullptr);
    ~StorageScreenState() override;

    QObject* managerObject() const { return m_manager; }
    void setManagerObject(QObject* m);
    // The mount point the screen was opened for: the one given, else the analysis the manager
    // held for a screen when this one took it.
    QString preferredMountPoint() const { return m_preferred.isEmpty() ? m_taken : m_preferred; }
    void setPreferredMountPoint(const QString& mp);
    // Tests use a defaults store of their own.
    void setDefaults(Defaults* defaults);

    bool premium() const;
    QList<StorageVolume> filteredVolumes() const;
    std::optional<StorageVolume> displayedVolume() const;
    bool hasDisplayedVolume() const { return displayedVolume().has_value(); }
    bool showIntro() const;
    bool introRequiresConfirmation() const;
    bool forceIntro() const { return m_forceIntro; }
    void setForceIntro(bool v);
    bool isLoading() const { return mgr() && mgr()->isLoading(); }
    bool isWorking() const { return mgr() && mgr()->isWorking(); }
    bool showHeaderButtons() const { return mgr() && !mgr()->isLoading() && !mgr()->isWorking(); }
    RowsModel* chips() const { return m_chips; }
    bool chipsScroll() const { return filteredVolumes().size() >= 3; }
    QString hoveredVolumeID() const { return m_hovered.value_or(QString()); }
    QVariantList minimumSizeOptions() const;
    bool showAnalysisPopup() const { return m_showAnalysis; }
    bool showResultPopup() const { return m_showResult; }
    void setShowResultPopup(bool v);
    QString openConfirmation() const { return m_confirmation; }

    QVariantMap displayedVolumeValue() const;
    QVariantMap card() const;
    QVariantMap displayedResultValue() const;
    QVariantMap firstAidValue() const;
    QVariantMap externalTools() const;
    QString resultText() const;
    QVariantMap resultSheetValue() const;
    QVariantMap confirmationValue() const;
    QVariantMap benchmarkPanelValue() const;

    Q_INVOKABLE void continueFromIntro();
    Q_INVOKABLE void handleContentAppear();
    Q_INVOKABLE void startAutomaticAnalysis(const QString& mountPoint);
    // The First Aid card's verify: the analysing panel, then the result sheet.
    Q_INVOKABLE void verifyDisplayed();
    // The First Aid card's mount or unmount of the displayed volume, as it is mounted now.
    Q_INVOKABLE void toggleMountDisplayed();
    Q_INVOKABLE void selectVolume(const QString& id);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void abortLoading();
    Q_INVOKABLE void hoverChip(const QString& id, bool entering);
    Q_INVOKABLE QString minimumSizeLabel(int gigabytes) const;
    Q_INVOKABLE void openLeaderboard();
    // Puts the result card's text on the clipboard, as it is shown now.
    Q_INVOKABLE void copyResultLogs() const;

    // Confirmations: "repair", "clean", "trash", "prepare", "benchmark". Opening selects the
    // displayed volume and captures it; confirming acts only when that volume is still the
    // selected one.
    Q_INVOKABLE void requestConfirmation(const QString& kind);
    Q_INVOKABLE bool confirm();
    Q_INVOKABLE void cancelConfirmation();
    Q_INVOKABLE QVariantMap confirmationVolume() const;

    // The process-wide "intro passed" flag (tests).
    static void resetLaunchStateForTesting();

signals:
    void managerChanged();
    void stateChanged();

private:
    StorageManager* mgr() const { return qobject_cast<StorageManager*>(m_manager.data()); }
    void afterAnalysis(bool verified);
    void publish();
    void takeRequestedAnalysis();
    bool boolSetting(const char* key, bool fallback) const;
    std::optional<StorageVolume> confirmationTarget() const;

    QPointer<QObject> m_manager;
    Defaults* m_defaults = nullptr;
    RowsModel* m_chips = nullptr;
    QString m_preferred;
    QString m_taken;
    bool m_forceIntro = false;
    bool m_dismissedThisSession = false;
    bool m_contentShown = false;
    bool m_appearPending = false;
    bool m_showAnalysis = false;
    bool m_showResult = false;
    bool m_verifiedThisRun = true;
    std::optional<QString> m_autoMountPoint;
    std::optional<QString> m_hovered;
    QString m_confirmation;
    std::optional<QString> m_confirmationVolumeID;
};

} // namespace sz::storage
