#include "tools/thinning/LipoScreen.h"
#include "platform/SettingsKeys.h"
#include "tools/thinning/LipoScreenLog.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"
#include "platform/Log.h"

#include <algorithm>

namespace sz::thinning {

namespace {
bool sameBackups(const QList<LipoBackupItem>& a, const QList<LipoBackupItem>& b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const LipoBackupItem& x, const LipoBackupItem& y) {
        return x.backupPath == y.backupPath && x.appName == y.appName && x.originalPath == y.originalPath && x.createdAt == y.createdAt
            && x.sizeBytes == y.sizeBytes;
    });
}
} // namespace

// ---- Settings ----

void LipoScreenState::setSettingsOpen(bool open)
{
    if (open == m_settingsOpen)
        return;
    m_settingsOpen = open;
    emit sheetsChanged();
}

QString LipoScreenState::settingsSubtitle() const
{
    const LipoManager* m = manager();
    return screen::settingsSubtitle(m ? m->apps() : QList<LipoAppModel>(), m ? m->currentArchitecture() : buildArchitecture());
}

bool LipoScreenState::createBackups() const { return sz::prefs::read(*m_s.defaults, sz::prefs::lipoCreateBackups); }
void LipoScreenState::setCreateBackups(bool v) { sz::prefs::write(*m_s.defaults, sz::prefs::lipoCreateBackups, v); }
bool LipoScreenState::finalReport() const { return sz::prefs::read(*m_s.defaults, sz::prefs::lipoFinalReport); }
void LipoScreenState::setFinalReport(bool v) { sz::prefs::write(*m_s.defaults, sz::prefs::lipoFinalReport, v); }
bool LipoScreenState::showHighRiskApps() const { return sz::prefs::read(*m_s.defaults, sz::prefs::lipoShowHighRiskApps); }
void LipoScreenState::setShowHighRiskApps(bool v) { sz::prefs::write(*m_s.defaults, sz::prefs::lipoShowHighRiskApps, v); }
QString LipoScreenState::defaultScanDepth() const { return sz::prefs::read(*m_s.defaults, sz::prefs::lipoDefaultScanDepth); }
QString LipoScreenState::backupRetention() const { return storedRetention(); }

QString LipoScreenState::storedRetention() const { return sz::prefs::read(*m_s.defaults, sz::prefs::lipoBackupRetention); }

void LipoScreenState::setDefaultScanDepth(const QString& v)
{
    sz::prefs::write(*m_s.defaults, sz::prefs::lipoDefaultScanDepth, v);
    if (const auto d = scanDepthFromRaw(v)) {
        m_selectedDepth = *d;
        emit depthChanged();
    }
}

void LipoScreenState::setBackupRetention(const QString& v)
{
    const bool changed = v != storedRetention();
    sz::prefs::write(*m_s.defaults, sz::prefs::lipoBackupRetention, v);
    if (changed && manager())
        manager()->pruneBackups(v);
}

// ---- Backups ----

QVariantList LipoScreenState::backups() const
{
    QVariantList out;
    for (const LipoBackupItem& b : m_backupItems)
        out << QVariantMap{{QStringLiteral("backupPath"), b.backupPath}, {QStringLiteral("appName"), b.appName},
            {QStringLiteral("originalPath"), b.originalPath},
            {QStringLiteral("detail"),
                QString(formatDate(b.createdAt, DateStyle::Short, TimeStyle::Short) + QStringLiteral(" · ")
                    + formatByteCount(b.sizeBytes, false))}};
    return out;
}

void LipoScreenState::pruneThenLoad(std::function<void()> then)
{
    LipoManager* m = manager();
    if (!m)
        return;
    // Only the latest listing is shown: one asked for as the sheet opened and still under way
    // when a delete listed again would put the deleted backup back.
    const quint64 listing = ++m_backupListing;
    m->pruneBackups(storedRetention()).then(this, [this, then, listing] {
        if (!manager() || listing != m_backupListing)
            return;
        manager()->loadBackups().then(this, [this, then, listing](const QList<LipoBackupItem>& items) {
            if (listing != m_backupListing)
                return;
            // The same backups as listed already (the sheet listing again as it opens) change
            // nothing on screen.
            if (!sameBackups(items, m_backupItems)) {
                m_backupItems = items;
                emit backupsChanged();
            }
            if (then)
                then();
        });
    });
}

void LipoScreenState::openBackupsFolder()
{
    if (manager())
        manager()->openBackupsFolder();
}

void LipoScreenState::viewBackups()
{
    setSettingsOpen(false);
    pruneThenLoad([this] {
        m_backupManagerOpen = true;
        emit sheetsChanged();
    });
}

void LipoScreenState::backupManagerShown() { pruneThenLoad({}); }

void LipoScreenState::restoreBackup(const QString& backupPath)
{
    LipoManager* m = manager();
    if (!m)
        return;
    for (const LipoBackupItem& item : m_backupItems) {
        if (item.backupPath != backupPath)
            continue;
        m->restoreBackup(item).then(this, [this](bool) {
            m_backupResultKey = manager() ? manager()->lastBackupOperationKey() : std::nullopt;
            if (!m_backupResultKey)
                m_backupResultKey = QStringLiteral("lipo_restore_failed");
            m_backupResultOpen = true;
            m_backupManagerOpen = false;
            emit sheetsChanged();
            pruneThenLoad({});
            Log::diagnostic(kView, QStringLiteral("startQueuedScan() called from LipoBackupManagerSheet onRestore"));
            startQueuedScan();
        });
        return;
    }
}

void LipoScreenState::deleteBackup(const QString& backupPath)
{
    LipoManager* m = manager();
    if (!m)
        return;
    for (const LipoBackupItem& item : m_backupItems)
        if (item.backupPath == backupPath) {
            m->deleteBackup(item).then(this, [this] { pruneThenLoad({}); });
            return;
        }
}

void LipoScreenState::closeBackupManager()
{
    m_backupManagerOpen = false;
    emit sheetsChanged();
}

QString LipoScreenState::backupResultText() const { return localized(m_backupResultKey.value_or(QStringLiteral("lipo_restore_failed"))); }

void LipoScreenState::dismissBackupResult()
{
    m_backupResultOpen = false;
    m_backupResultKey.reset();
    emit sheetsChanged();
}

} // namespace sz::thinning
