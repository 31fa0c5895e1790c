/*
 * Holds the state behind the caches screen and offers it to QML as properties grouped under shared
 * change signals. User input arrives through the invokable actions and scan results through the
 * attached manager; the signals then make QML read the getters again. Many of the decisions are
 * free functions in screen::, which take plain values, so the class mostly gathers inputs and
 * remembers choices. Sums over the found items sit in one cached Totals value that several getters
 * share. The manager and the queue are set from outside as properties, so the object also exists
 * for a time without them.
 */
#pragma once

#include "core/ToolScanQueueBinding.h"
#include "platform/NotificationCenter.h"
#include "tools/caches/CacheRowsModel.h"
#include "tools/caches/CachesManager.h"
#include "tools/caches/CachesScreenRules.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace sz {
class Authenticator;
class Defaults;
class Workspace;
// ToolIntroInputs is returned by value from introInputs(), which a forward declaration allows in a
// declaration. Code that defines or calls that method must include the full type.
struct ToolIntroInputs;
} // namespace sz

namespace sz::caches {

// What the caches screen takes from the machine; tests hand in their own.
struct CachesScreenServices {
    // These four are plain pointers that the struct neither deletes nor clears. The screen state
    // holds a services value for its whole life, so what they point to has to outlive it. They are
    // null when a caller fills in just part of the struct.
    Defaults* defaults = nullptr;
    Authenticator* authenticator = nullptr;
    NotificationCenter* center = nullptr;
    Workspace* workspace = nullptr;
    // Calling an empty std::function throws std::bad_function_call, so a services value built
    // without this callback needs a test before the call.
    std::function<bool(const QString&)> introRanThisLaunch; // the intro's session key was used
    // Shared and read-only: the object lives as long as a copy of the services holds it, and
    // cannot be changed through this pointer.
    std::shared_ptr<const InstalledApplications> installed;
    // In milliseconds. A re-selection is the case where screen::presetChange answers reselect: the
    // last scan went deep enough, so no new one is needed.
    int presetSettleMs = 350; // how long a re-selection shows its spinner
};
CachesScreenServices machineCachesScreenServices();

// Everything of the caches and logs screen that decides state: which face shows, the content
// area's state, the presets and the simple mode's figures, the advanced list's rows and the
// selection bar, the settings, the running-apps prompt and the force-close alert, the clean flow
// with its authentication, and the item actions. The screen touches no file: scans, expansions
// and clean-ups are the manager's. Main thread only.
class CachesScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* manager READ managerObject WRITE setManagerObject NOTIFY managerChanged)
    Q_PROPERTY(QObject* queue READ queueObject WRITE setQueueObject NOTIFY queueChanged)
    // Faces
    Q_PROPERTY(bool forceIntro READ forceIntro WRITE setForceIntro NOTIFY faceChanged)
    Q_PROPERTY(bool showIntro READ showIntro NOTIFY faceChanged)
    Q_PROPERTY(bool introNeedsConfirmation READ introNeedsConfirmation NOTIFY faceChanged)
    Q_PROPERTY(QString contentState READ contentStateValue NOTIFY faceChanged)
    Q_PROPERTY(bool isQueued READ isQueued NOTIFY faceChanged)
    Q_PROPERTY(QString scanMessage READ scanMessage NOTIFY faceChanged)
    Q_PROPERTY(QString emptyState READ emptyStateValue NOTIFY faceChanged)
    Q_PROPERTY(bool showsToolbar READ showsToolbar NOTIFY faceChanged)
    Q_PROPERTY(bool showsPresetRow READ showsPresetRow NOTIFY faceChanged)
    Q_PROPERTY(bool showsFilterRow READ showsFilterRow NOTIFY faceChanged)
    Q_PROPERTY(bool isAdvancedMode READ isAdvancedMode NOTIFY faceChanged)
    Q_PROPERTY(bool isCleaning READ isCleaning NOTIFY faceChanged)
    Q_PROPERTY(QStringList scanNotices READ scanNotices NOTIFY faceChanged)
    // Presets and the simple mode
    Q_PROPERTY(QString selectedPreset READ selectedPresetValue NOTIFY presetChanged)
    Q_PROPERTY(bool isPresetLoading READ isPresetLoading NOTIFY presetChanged)
    Q_PROPERTY(QVariantList presetChips READ presetChips NOTIFY presetChanged)
    Q_PROPERTY(QString presetMessage READ presetMessage NOTIFY presetChanged)
    Q_PROPERTY(QColor presetColor READ presetColor NOTIFY presetChanged)
    Q_PROPERTY(QVariantList segments READ segments NOTIFY resultsChanged)
    Q_PROPERTY(QString ringTotalText READ ringTotalText NOTIFY resultsChanged)
    Q_PROPERTY(QString presetCleanText READ presetCleanText NOTIFY resultsChanged)
    Q_PROPERTY(bool presetCleanEnabled READ presetCleanEnabled NOTIFY resultsChanged)
    Q_PROPERTY(bool advancedModeEnabled READ advancedModeEnabled NOTIFY resultsChanged)
    // The advanced list and its selection bar
    Q_PROPERTY(QObject* rows READ rows CONSTANT)
    Q_PROPERTY(bool showsPartialNotice READ showsPartialNotice NOTIFY resultsChanged)
    Q_PROPERTY(QString selectionSummary READ selectionSummary NOTIFY resultsChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY resultsChanged)
    Q_PROPERTY(bool hasProtectedSelection READ hasProtectedSelection NOTIFY resultsChanged)
    Q_PROPERTY(bool selectionDisabled READ selectionDisabled NOTIFY resultsChanged)
    Q_PROPERTY(QString cleanButtonText READ cleanButtonText NOTIFY resultsChanged)
    Q_PROPERTY(QString cleanFill READ cleanFill NOTIFY resultsChanged)
    // Filter bar
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedType READ selectedType WRITE setSelectedType NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedSort READ selectedSort WRITE setSelectedSort NOTIFY filtersChanged)
    Q_PROPERTY(QStringList subcategoryOptions READ subcategoryOptions CONSTANT)
    Q_PROPERTY(QStringList sortOptions READ sortOptions CONSTANT)
    // Settings
    Q_PROPERTY(bool settingsOpen READ settingsOpen WRITE setSettingsOpen NOTIFY sheetsChanged)
    Q_PROPERTY(QStringList logAgeOptions READ logAgeOptions CONSTANT)
    Q_PROPERTY(QStringList nodeDepthOptions READ nodeDepthOptions CONSTANT)
    Q_PROPERTY(QString logAgeSelection READ logAgeSelection NOTIFY settingsChanged)
    Q_PROPERTY(QString nodeDepthSelection READ nodeDepthSelection NOTIFY settingsChanged)
    Q_PROPERTY(bool startInAdvancedMode READ startInAdvancedMode WRITE setStartInAdvancedMode NOTIFY settingsChanged)
    Q_PROPERTY(bool strictSystemProtection READ strictSystemProtection WRITE setStrictSystemProtection NOTIFY settingsChanged)
    Q_PROPERTY(bool forceQuitApps READ forceQuitApps WRITE setForceQuitApps NOTIFY settingsChanged)
    Q_PROPERTY(bool ignoreDeveloper READ ignoreDeveloper WRITE setIgnoreDeveloper NOTIFY settingsChanged)
    Q_PROPERTY(bool finalReport READ finalReport WRITE setFinalReport NOTIFY settingsChanged)
    // Running-apps prompt, force-close alert
    Q_PROPERTY(bool runningAppsPromptOpen READ runningAppsPromptOpen NOTIFY sheetsChanged)
    Q_PROPERTY(QStringList promptAppNames READ promptAppNames NOTIFY sheetsChanged)
    Q_PROPERTY(QString promptMessage READ promptMessage NOTIFY sheetsChanged)
    Q_PROPERTY(bool forceCloseAlways READ forceCloseAlways WRITE setForceCloseAlways NOTIFY sheetsChanged)
    Q_PROPERTY(bool forceCloseAlertOpen READ forceCloseAlertOpen NOTIFY sheetsChanged)
    Q_PROPERTY(QString forceCloseMessage READ forceCloseMessage NOTIFY sheetsChanged)
    // Community suggestion and item report
    Q_PROPERTY(bool suggestionOpen READ suggestionOpen WRITE setSuggestionOpen NOTIFY sheetsChanged)
    Q_PROPERTY(bool reportOpen READ reportOpen NOTIFY sheetsChanged)
    Q_PROPERTY(QString reportAppName READ reportAppName NOTIFY sheetsChanged)
    Q_PROPERTY(QString reportPath READ reportPath NOTIFY sheetsChanged)
    Q_PROPERTY(QString reportCaution READ reportCaution NOTIFY sheetsChanged)
    Q_PROPERTY(QString reportDescription READ reportDescription NOTIFY sheetsChanged)
public:
    // QML_ELEMENT makes the type creatable from QML, which needs a constructor callable without
    // arguments; the defaulted parent provides that. The overload below takes the services
    // explicitly, so a test can pass its own defaults or a shorter settle time.
    explicit CachesScreenState(QObject* parent = nullptr);
    CachesScreenState(CachesScreenServices services, QObject* parent = nullptr);

    QObject* managerObject() const;
    // Typed as QObject so that QML can assign it without knowing the manager's class. C++ callers
    // use setManager(), which forwards here, so both routes share the same set-up.
    void setManagerObject(QObject* m);
    void setManager(CachesManager* m) { setManagerObject(m); }
    // Null until a manager is set, and null again once it is destroyed, because m_manager is a
    // QPointer. Test the result before using it.
    CachesManager* manager() const { return m_manager.data(); }
    QObject* queueObject() const;
    void setQueueObject(QObject* q);

    // ---- Faces ----
    bool forceIntro() const { return m_forceIntro; }
    void setForceIntro(bool v);
    bool showIntro() const;
    bool introNeedsConfirmation() const;
    screen::ContentState contentState() const;
    // QML receives text here: waiting, scanning, advanced, simple or empty. C++ code can compare
    // the enum from contentState() instead.
    QString contentStateValue() const { return screen::rawValue(contentState()); }
    bool isQueued() const;
    QString scanMessage() const;
    QString emptyStateValue() const;
    bool showsToolbar() const;
    bool showsPresetRow() const;
    bool showsFilterRow() const;
    bool isAdvancedMode() const { return m_advanced; }
    bool isCleaning() const;
    QStringList scanNotices() const;

    // ---- Presets and the simple mode ----
    screen::CleanupPreset selectedPreset() const { return m_preset; }
    // The preset goes out under the raw name of its scan depth, the same text that
    // screen::presetFromRawValue turns back into a preset.
    QString selectedPresetValue() const { return screen::rawValue(m_preset); }
    bool isPresetLoading() const { return m_presetLoading; }
    QVariantList presetChips() const;
    QString presetMessage() const;
    QColor presetColor() const { return screen::presetColor(m_preset); }
    QList<CacheCategory> presetCategories() const;
    qint64 presetTotal() const;
    int presetSelectedCount() const;
    QList<screen::AccumulationSegment> segmentList() const;
    QVariantList segments() const;
    QString ringTotalText() const;
    QString presetCleanText() const;
    bool presetCleanEnabled() const;
    bool advancedModeEnabled() const;

    // ---- Advanced list and selection bar ----
    QObject* rows() { return &m_rows; }
    CacheRowsModel& rowsModel() { return m_rows; }
    // Holds QUuid values while the QML actions pass ids as text, so an id has to be parsed before
    // it is looked up here.
    const QSet<QUuid>& expandedCategories() const { return m_expanded; }
    bool showsPartialNotice() const;
    QString selectionSummary() const;
    // Bundles flags that are decided together. The three getters below each call it anew, which
    // stays cheap as long as its sums come from the cached totals().
    screen::SelectionBar selectionBarState() const;
    bool hasSelection() const { return selectionBarState().hasSelection; }
    bool hasProtectedSelection() const { return selectionBarState().hasProtectedSelection; }
    bool selectionDisabled() const { return selectionBarState().disabled; }
    QString cleanButtonText() const;
    QString cleanFill() const;

    // ---- Filter bar ----
    QString searchQuery() const;
    void setSearchQuery(const QString& q);
    QString selectedType() const;
    void setSelectedType(const QString& t);
    QString selectedSort() const;
    void setSelectedSort(const QString& s);
    // Declared CONSTANT, so QML does not follow later changes of the list. The entries double as
    // filter values: the first is a fixed key for all subcategories, the others are localized
    // names that are shown as they are.
    QStringList subcategoryOptions() const { return screen::subcategoryOptions(); }
    // Unlike the subcategory names, these entries are fixed keys, and sortOptionLabel() supplies
    // the translated text. The chosen value therefore does not depend on the language.
    QStringList sortOptions() const { return screen::sortOptions(); }
    Q_INVOKABLE QString subcategoryOptionLabel(const QString& value) const { return screen::subcategoryOptionLabel(value); }
    Q_INVOKABLE QString sortOptionLabel(const QString& value) const { return screen::sortOptionLabel(value); }

    // ---- Settings ----
    bool settingsOpen() const { return m_settingsOpen; }
    void setSettingsOpen(bool open);
    QStringList logAgeOptions() const;
    QStringList nodeDepthOptions() const;
    Q_INVOKABLE QString logAgeLabel(const QString& option) const;
    Q_INVOKABLE QString nodeDepthLabel(const QString& option) const;
    QString logAgeSelection() const;
    QString nodeDepthSelection() const;
    // A dropdown's choice: stored, then a queued rescan; a text that is no whole number does nothing.
    Q_INVOKABLE void chooseLogAge(const QString& option);
    // By the rule in screen::parseWholeNumber, "3" is a whole number, while an empty text, "-1",
    // "2.5" and a figure beyond the range of int are not.
    Q_INVOKABLE void chooseNodeDepth(const QString& option);
    bool startInAdvancedMode() const;
    void setStartInAdvancedMode(bool v);
    bool strictSystemProtection() const;
    void setStrictSystemProtection(bool v);
    bool forceQuitApps() const;
    void setForceQuitApps(bool v);
    bool ignoreDeveloper() const;
    void setIgnoreDeveloper(bool v);
    bool finalReport() const;
    void setFinalReport(bool v);

    // ---- Running-apps prompt, force-close alert ----
    bool runningAppsPromptOpen() const { return m_promptOpen; }
    QStringList promptAppNames() const { return m_promptNames; }
    QString promptMessage() const;
    // Kept apart from the forceQuitApps setting: this is a plain member that is false in a new
    // screen object and is announced together with the prompt's other values.
    bool forceCloseAlways() const { return m_forceCloseAlways; }
    void setForceCloseAlways(bool v);
    bool forceCloseAlertOpen() const { return m_alertOpen; }
    QString forceCloseMessage() const;
    // The app names joined by a bar, such as "A|B" for A and B. screen::runningAppsCheck compares
    // it with the current names, so the same names in the same order do not prompt twice in a row.
    QString lastHandledRunningAppsSignature() const { return m_lastSignature; }

    // ---- Suggestion and report ----
    bool suggestionOpen() const { return m_suggestionOpen; }
    void setSuggestionOpen(bool open);
    // The optional is the one record of whether the report is open. Filling it opens the report
    // and supplies the texts below; resetting it closes the report and empties them, so no
    // separate flag can drift from the data.
    bool reportOpen() const { return m_report.has_value(); }
    QString reportAppName() const { return m_report ? m_report->appName : QString(); }
    QString reportPath() const { return m_report ? m_report->path : QString(); }
    QString reportCaution() const { return m_report ? m_report->caution : QString(); }
    QString reportDescription() const { return m_report ? m_report->description : QString(); }

    // ---- Actions ----
    // The intro's start.
    Q_INVOKABLE void startFromIntro();
    // The tool has come into view (after the intro, or on arriving with the tool shown).
    Q_INVOKABLE void toolShown();
    // Puts the caches scan into the tool queue at the preset's depth (the selected one when empty).
    Q_INVOKABLE void startQueuedScan(const QString& preset = {});
    Q_INVOKABLE void abortScan();
    Q_INVOKABLE void startQueuedNow();
    Q_INVOKABLE void cancelQueued();
    // Takes a raw preset name. screen::presetChange tells three outcomes apart: the current preset
    // changes nothing, one deeper than the last scan needs a rescan, and another one needs just a
    // new selection. With complete selected and scanned, deep means a rescan and safe a
    // re-selection.
    Q_INVOKABLE void selectPreset(const QString& preset);
    Q_INVOKABLE void enterAdvancedMode();
    Q_INVOKABLE void leaveAdvancedMode();
    // Clean flow
    Q_INVOKABLE void cleanWithPreset();
    Q_INVOKABLE void requestClean();
    Q_INVOKABLE void confirmForceCloseClean();
    Q_INVOKABLE void dismissForceCloseAlert();
    // Running-apps prompt
    Q_INVOKABLE void ignoreRunningApps();
    Q_INVOKABLE void forceCloseRunningApps();
    // Advanced list
    Q_INVOKABLE void toggleCategoryExpansion(const QString& categoryId);
    Q_INVOKABLE void toggleCategorySelection(const QString& categoryId);
    Q_INVOKABLE void toggleItemSelection(const QString& itemId);
    Q_INVOKABLE void requestExpansionToggle(const QString& itemId);
    Q_INVOKABLE void deselectAll();
    // Item menu
    Q_INVOKABLE QVariantList moveTargets(const QString& categoryId) const;
    Q_INVOKABLE void ignoreItem(const QString& itemId);
    Q_INVOKABLE void moveItem(const QString& itemId, const QString& type);
    Q_INVOKABLE void revealItem(const QString& itemId);
    Q_INVOKABLE void reportItem(const QString& itemId);
    Q_INVOKABLE void closeReport();

signals:
    // One signal stands for a group of properties: emitting it makes QML read again what names it
    // in NOTIFY. A value that feeds two groups needs both signals. Cleaning is one: isCleaning is
    // under faceChanged, while selectionDisabled, presetCleanEnabled and advancedModeEnabled,
    // whose rules in screen:: take it as input, are under resultsChanged.
    void managerChanged();
    void queueChanged();
    void faceChanged();
    void presetChanged();
    void resultsChanged();
    void filtersChanged();
    void settingsChanged();
    void sheetsChanged();

private:
    ToolIntroInputs introInputs() const;
    void managerStateChanged();
    void rebuildRows();
    void runningAppsCheck();
    void authorizeAndClean(bool forceQuit);
    void selectPresetCategories();
    // What the ring, the legend and the selection bar show, worked out once per change of the
    // manager or the preset (each of their properties reads it).
    struct Totals {
        // Sum and count of the selected entries in the preset's categories. When a folder and an
        // entry inside it are both selected, the folder alone counts, because
        // screen::presetSelectedTotal keeps the outermost.
        qint64 presetBytes = 0;
        int presetCount = 0;
        QList<screen::AccumulationSegment> segments;
        // The selection bar's own sum, kept apart from the preset's. screen::selectionBar goes by
        // bytes, so 0 bytes means no selection even with a selectedCount above 0.
        qint64 selectedBytes = 0;
        int selectedCount = 0;
        bool anyProtected = false;
        bool partial = false;
    };
    // Returns a reference into m_totals, filled when it is empty. The reference goes stale once
    // the cache is reset, so do not hold it across anything that may change the manager or the
    // preset.
    const Totals& totals() const;
    // type is an optional out parameter for callers that also need the category's type. Do not
    // keep the returned pointer past the current action, since a new scan may replace the items.
    const CacheItem* findItem(const QString& itemId, CacheCategoryType* type = nullptr) const;

    // Declared first, so it is built before the other members and destroyed after them; they can
    // rely on the services throughout.
    CachesScreenServices m_s;
    QPointer<CachesManager> m_manager;
    ToolScanQueueBinding m_queue{ZirezuvSidebarItem::caches};
    CacheRowsModel m_rows;
    ObserverHandle m_abortObserver;
    QTimer m_presetSettle;

    bool m_forceIntro = false;
    // The mode in force now, as opposed to the startInAdvancedMode setting.
    bool m_advanced = false;
    screen::CleanupPreset m_preset = screen::CleanupPreset::safe;
    bool m_presetLoading = false;
    QSet<QUuid> m_expanded;
    bool m_settingsOpen = false;
    bool m_promptOpen = false;
    QStringList m_promptNames;
    bool m_forceCloseAlways = false;
    // Empty means that no prompt is remembered, so the first running app found after a scan makes
    // a new signature and prompts.
    QString m_lastSignature;
    bool m_alertOpen = false;
    bool m_suggestionOpen = false;
    std::optional<screen::ReportTarget> m_report;
    // What the manager last published, to tell a change.
    bool m_wasScanning = false;
    // Empty is a state of its own, not the lowest depth: screen::presetChange and the chip tooltip
    // read it as nothing scanned yet, so picking another preset then asks for a scan.
    std::optional<ScanDepth> m_lastDepth;
    // Mutable so that const getters can fill it. It must be emptied before resultsChanged goes
    // out: QML reads the getters during the emit and would otherwise show the old sums. It has no
    // lock, which fits an object used on one thread.
    mutable std::optional<Totals> m_totals;
};

} // namespace sz::caches
