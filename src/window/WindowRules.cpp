// The window's pure rules: the names and colours they share, the table of scan modules, the
// detail router, the bulk-clean warning, and the look and locale. The scan activities are in
// ScanActivityRules.cpp, the sidebar in SidebarRules.cpp, the finished clean-ups'
// counters in FinishedCleanupRules.cpp (all declared in WindowRules.h).
#include "window/WindowRules.h"

#include "core/Color.h"
#include "core/Localized.h"
#include "core/SidebarItemFacts.h"
#include "net/ZirezuvToolAvailability.h"
#include "ui/Theme.h"

namespace sz::window {

using Item = ZirezuvSidebarItem;

// The shared palette's, by the names the window's rules give them.
QColor appGreen() { return ui::palette::appGreen(); }
QColor waitingAmber() { return ui::palette::queueAmber(); }
QColor warningOrange() { return ui::palette::warningOrange(); }

bool isQueued(const ToolStates& tools, ZirezuvSidebarItem item)
{
    // Checked before the queue, so an item that is running and has also been queued again does not
    // show as waiting.
    if (tools.activeQueueItem == item)
        return false;
    for (const QueuedScan& q : tools.queue)
        if (q.item == item)
            return true;
    return false;
}

// ---- Module tables ----

namespace {

// A run key of the global scan and the item whose title and symbol its panel entry shows.
struct ModuleRow {
    const char* key;
    Item item;
    const char* fixedTitle; // shown unchanged instead of the item's title
};

// Keys are unique, while items may repeat: "loginitems" and "bgservices" both lead to the
// loginItems row, and the second has a fixed title to tell them apart.
const ModuleRow kModules[] = {
    {"lipo", Item::appThinning, nullptr},
    {"caches", Item::caches, nullptr},
    {"trashdownloads", Item::trashDownloads, nullptr},
    {"largefiles", Item::largeFiles, nullptr},
    {"duplicatefiles", Item::duplicateFiles, nullptr},
    {"oldfiles", Item::oldFiles, nullptr},
    {"privacysweep", Item::privacySweep, nullptr},
    {"loginitems", Item::loginItems, nullptr},
    {"scheduledtasks", Item::scheduledTasks, nullptr},
    {"bgservices", Item::loginItems, "Serviços em segundo plano"},
    {"ram", Item::ramOptimizer, nullptr},
    {"storage", Item::storage, nullptr},
    {"maintenance", Item::maintenance, nullptr},
    {"cloudoptimizer", Item::cloudOptimizer, nullptr},
    {"networkscanner", Item::networkScanner, nullptr},
};

// Exact, case-sensitive search. The pointer leads into the static table, so it stays valid; null
// means an unknown key, and each caller has its own answer for that.
const ModuleRow* moduleRow(const QString& key)
{
    for (const ModuleRow& r : kModules)
        if (key == QLatin1String(r.key))
            return &r;
    return nullptr;
}

const QString kFallbackTitle = QStringLiteral("Processo em andamento");
const QString kFallbackIcon = QStringLiteral("gearshape.2");

} // namespace

std::optional<ZirezuvSidebarItem> sidebarItemForModuleKey(const QString& key)
{
    if (const ModuleRow* r = moduleRow(key))
        return r->item;
    // These two keys are no rows of the table, so they lead to an item here, yet moduleTitle and
    // moduleIcon give them the fallbacks.
    if (key == QLatin1String("notices") || key == QLatin1String("avisos"))
        return Item::notices;
    return std::nullopt;
}

QString moduleTitle(const QString& key, const ToolStates&)
{
    // The fixed title is decoded as UTF-8 because it holds accented letters, which Latin-1
    // decoding would garble. It skips localized() and so stays the same in every language.
    if (const ModuleRow* r = moduleRow(key))
        return r->fixedTitle ? QString::fromUtf8(r->fixedTitle) : localized(sidebar::facts(r->item).titleKey);
    return kFallbackTitle;
}

QString moduleIcon(const QString& key, const ToolStates& tools)
{
    if (const ModuleRow* r = moduleRow(key))
        return screenIcon(r->item, tools);
    return kFallbackIcon;
}

QColor toneColor(StatusTone tone)
{
    switch (tone) {
    case StatusTone::success: return appGreen();
    case StatusTone::waiting: return waitingAmber();
    case StatusTone::warning: return warningOrange();
    case StatusTone::muted: return srgbColor(0.56, 0.56, 0.58);
    }
    // Reached only by a value outside the four named tones.
    return warningOrange();
}

// ---- Router ----

std::optional<QString> toolAvailabilityKey(ZirezuvSidebarItem item) { return ZirezuvToolAvailability::toolKey(item); }

Route route(std::optional<ZirezuvSidebarItem> selection, const QHash<QString, bool>& availability, const ToolStates& tools)
{
    Route r;
    // No selection and home both return the default Route, which is the dashboard with empty
    // maintenance fields.
    if (!selection || *selection == Item::home)
        return r;
    r.item = *selection;
    if (const auto key = toolAvailabilityKey(*selection)) {
        const auto it = availability.constFind(*key);
        // Only an explicit false switches the screen off. A key missing from the map, as when the
        // service has not answered yet, leaves the tool open.
        if (it != availability.constEnd() && !it.value()) {
            r.kind = Route::Kind::maintenance;
            r.availabilityKey = *key;
            // The availability key serves as module key here, so one that is not in kModules gets
            // the fallback title and icon.
            r.title = moduleTitle(*key, tools);
            r.icon = moduleIcon(*key, tools);
            return r;
        }
    }
    r.kind = Route::Kind::screen;
    return r;
}

// ---- Bulk-clean warning ----

QString bulkCleanWarningMessage(const BulkWarningInputs& in)
{
    // Asks for the risks anew on each call, so the callback runs twice per message. An unset
    // callback counts as no risk.
    auto anyRisk = [&](ItemRisk wanted) {
        if (!in.cacheCategoryRisks)
            return false;
        for (const QList<ItemRisk>& category : in.cacheCategoryRisks())
            for (ItemRisk r : category)
                if (r == wanted)
                    return true;
        return false;
    };
    // An unset function counts as nothing found, so the default BulkWarningInputs leads to the
    // generic text.
    auto positive = [](const std::function<qint64()>& f) { return f && f() > 0; };

    QStringList lines;
    if (anyRisk(ItemRisk::attention))
        lines << localized("bulk_clean_warning_attention");
    if (anyRisk(ItemRisk::protectedItem))
        lines << localized("bulk_clean_warning_protected");
    // The three totals share one line, and || stops at the first positive one. With
    // largeFilesTotal at 5, the duplicates and old files are not read at all.
    if (positive(in.largeFilesTotal) || positive(in.duplicateReclaimable) || positive(in.oldFilesTotal))
        lines << localized("bulk_clean_warning_user_files");
    // The generic text returns before the bullets are added, so it stands alone as a plain
    // sentence.
    if (lines.isEmpty())
        return localized("bulk_clean_warning_generic");
    // The bullet and its space must match what bulkCleanWarningRows removes. With an attention
    // item and old files, the message is two bulleted lines joined by one line break.
    for (QString& l : lines)
        l.prepend(QStringLiteral("\u2022 "));
    return lines.join(QLatin1Char('\n'));
}

QStringList bulkCleanWarningRows(const QString& message)
{
    QStringList rows;
    for (QString piece : message.split(QLatin1Char('\n'))) {
        piece.remove(QStringLiteral("\u2022 "));
        if (!piece.isEmpty())
            rows << piece;
    }
    return rows;
}

bool bulkCleanAlertPresented(bool showingWarning, const QString& appVisual)
{
    // The opposite test to the overlay's: while the warning shows, exactly one of the two forms is
    // presented, and any look other than "premium" gets the alert.
    return showingWarning && appVisual != QLatin1String("premium");
}

bool bulkCleanOverlayPresented(bool showingWarning, const QString& appVisual)
{
    return showingWarning && appVisual == QLatin1String("premium");
}

QString appLocaleIdentifier(const QString& lang)
{
    static const QHash<QString, QString> table = {
        {"en", "en"},
        {"es", "es"},
        {"de", "de"},
        {"fr", "fr"},
        {"it", "it"},
        {"pt", "pt-BR"},
        {"zh", "zh-Hans"},
        {"zh-Hant", "zh-Hant"},
        {"ja", "ja"},
        {"ko", "ko"},
        {"nl", "nl"},
        {"pl", "pl"},
        {"ru", "ru"},
        {"hi", "hi"},
    };
    // The match is exact: "pt" becomes "pt-BR" and "zh" becomes "zh-Hans", while a code that is
    // not listed, such as "sv", gives "en".
    return table.value(lang, QStringLiteral("en"));
}

} // namespace sz::window
