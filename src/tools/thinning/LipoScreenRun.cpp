#include "tools/thinning/LipoScreen.h"
#include "platform/SettingsKeys.h"
#include "tools/thinning/LipoScreenLog.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Authenticator.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

#include <algorithm>

namespace sz::thinning {

// ---- The run ----

// The values one run carries from its start to its reports.
struct LipoScreenState::Run {
    QList<LipoAppModel> apps;
    LipoModeSet modes;
    QDateTime startedAt;
    int next = 0;
    QList<LipoOptimizationResult> results;
    QList<LipoAppModel> toValidate;
    QList<std::pair<QString, LipoValidationResult>> validations;
};

void LipoScreenState::runOptimization(const QList<LipoAppModel>& apps, const LipoModeSet& modes)
{
    auto run = std::make_shared<Run>();
    run->apps = apps;
    run->modes = modes;
    run->startedAt = m_s.clock->now();
    Log::diagnostic(kTrace,
        QStringLiteral("runOptimization scheduled: apps=%1, modes=%2, createBackups=%3")
            .arg(screen::names(apps), describeModes(modes), boolText(createBackups())));
    m_running = true;
    if (LipoManager* m = manager())
        m->setRunOpen(true);
    QMetaObject::invokeMethod(
        this,
        [this, run] {
            Log::diagnostic(kTrace, QStringLiteral("runOptimization task entered: apps=") + screen::names(run->apps));
            if (!sz::prefs::read(*m_s.defaults, sz::prefs::requireTouchIDForCleanup)) {
                runNext(run);
                return;
            }
            Log::diagnostic(kTrace, QStringLiteral("runOptimization requesting Touch ID"));
            QPointer<LipoScreenState> self(this);
            authorizeCleanup(*m_s.defaults, *m_s.authenticator, localized("touchid_auth_reason_cleanup"), [self, run](bool ok) {
                if (!self)
                    return;
                if (!ok) {
                    Log::diagnostic(kTrace, QStringLiteral("runOptimization stopped: Touch ID cancelled or failed"));
                    self->m_running = false;
                    if (LipoManager* m = self->manager())
                        m->setRunOpen(false);
                    emit self->runFinished();
                    return;
                }
                Log::diagnostic(kTrace, QStringLiteral("runOptimization Touch ID accepted"));
                self->runNext(run);
            });
        },
        Qt::QueuedConnection);
}

LipoAppModel LipoScreenState::currentModel(const LipoAppModel& app) const
{
    if (manager())
        for (const LipoAppModel& a : manager()->apps())
            if (a.bundlePath == app.bundlePath)
                return a;
    return app;
}

void LipoScreenState::runNext(const std::shared_ptr<Run>& run)
{
    LipoManager* m = manager();
    // The program ending: the applications not begun stay as they are.
    if (!m || m->isInterrupted() || run->next >= run->apps.size()) {
        const double elapsed = double(run->startedAt.msecsTo(m_s.clock->now())) / 1000.0;
        Log::diagnostic(kTrace,
            QStringLiteral("optimization batch finished: results=%1/%2, elapsed=%3").arg(run->results.size()).arg(run->apps.size()).arg(elapsed));
        // Results belong to applications by bundle path.
        QSet<QString> optimized;
        for (const LipoOptimizationResult& r : run->results)
            optimized.insert(r.bundlePath);
        for (const LipoAppModel& a : run->apps)
            if (optimized.contains(a.bundlePath))
                run->toValidate << a;
        run->next = 0;
        if (!run->toValidate.isEmpty() && m)
            m->setValidating(true, std::nullopt);
        validateNext(run);
        return;
    }
    const LipoAppModel app = run->apps.at(run->next++);
    Log::diagnostic(kLipo, QStringLiteral("runOptimization: processing app %1 (path: %2)").arg(app.name, app.bundlePath));
    const bool granted = m->requestFileAccess(app);
    Log::diagnostic(kTrace, QStringLiteral("file access result: app=%1, granted=%2").arg(app.name, boolText(granted)));
    Log::diagnostic(kTrace, QStringLiteral("calling manager.optimize: app=%1, modes=%2").arg(app.name, describeModes(run->modes)));
    m->optimize(app, run->modes, createBackups()).then(this, [this, run, app](const std::optional<LipoOptimizationResult>& r) {
        if (r) {
            Log::diagnostic(kTrace,
                QStringLiteral("manager.optimize succeeded: app=%1, freed=%2, backup=%3")
                    .arg(app.name)
                    .arg(r->freedBytes)
                    .arg(r->backupPath.value_or(QStringLiteral("none"))));
            run->results << *r;
        } else {
            const LipoAppModel current = currentModel(app);
            Log::diagnostic(kTrace,
                QStringLiteral("manager.optimize returned nil: app=%1, error=%2, skippedReason=%3")
                    .arg(app.name, current.error.value_or(QStringLiteral("none")), current.skippedReason.value_or(QStringLiteral("none"))));
        }
        if (manager())
            manager()->endSecurityScopedAccess(app);
        runNext(run);
    });
}

void LipoScreenState::validateNext(const std::shared_ptr<Run>& run)
{
    LipoManager* m = manager();
    // The program ending reports at once, without the checks of what the run changed.
    if (!m || m->isInterrupted() || run->next >= run->toValidate.size()) {
        if (m && !run->toValidate.isEmpty())
            m->setValidating(false, std::nullopt);
        finishOptimization(run);
        return;
    }
    const LipoAppModel app = run->toValidate.at(run->next++);
    m->setValidating(true, app.name);
    m->validate(app).then(this, [this, run, app](const LipoValidationResult& v) {
        Log::diagnostic(kTrace,
            QStringLiteral("validation result: app=%1, macho=%2, architecture=%3, executable=%4, internal=%5, bundle=%6")
                .arg(app.name, boolText(v.executableIsMachO), boolText(v.currentArchitecturePresent), boolText(v.executableIsRunnable),
                    boolText(v.internalBinariesAreConsistent), boolText(v.bundleIsReadable)));
        run->validations.append({app.name, v});
        validateNext(run);
    });
}

void LipoScreenState::finishOptimization(const std::shared_ptr<Run>& run)
{
    if (!run->validations.isEmpty()) {
        ValidationReport report;
        report.result = {true, true, true, true, true};
        report.applicationFolders = std::all_of(
            run->toValidate.cbegin(), run->toValidate.cend(), [](const LipoAppModel& a) { return a.kind == LipoAppKind::folder; });
        for (const auto& [name, v] : run->validations) {
            report.appNames << name;
            report.result.executableIsMachO &= v.executableIsMachO;
            report.result.currentArchitecturePresent &= v.currentArchitecturePresent;
            report.result.executableIsRunnable &= v.executableIsRunnable;
            report.result.internalBinariesAreConsistent &= v.internalBinariesAreConsistent;
            report.result.bundleIsReadable &= v.bundleIsReadable;
        }
        qint64 before = 0, freed = 0;
        for (const LipoAppModel& a : run->toValidate)
            before += a.totalBundleSize;
        for (const LipoOptimizationResult& r : run->results)
            freed += r.freedBytes;
        report.reductionPercentage = before > 0 ? double(freed) / double(before) * 100.0 : 0;
        report.freedAmount = formatByteCount(freed, false);
        m_validation = report;
        emit sheetsChanged();
    }
    if (finalReport() && !run->apps.isEmpty()) {
        screen::RunOutcome outcome;
        outcome.apps = run->apps;
        for (const LipoAppModel& a : run->apps)
            outcome.currentModels << currentModel(a);
        outcome.modes = run->modes;
        outcome.results = run->results;
        outcome.elapsedSeconds = double(run->startedAt.msecsTo(m_s.clock->now())) / 1000.0;
        outcome.currentArchitecture = manager() ? manager()->currentArchitecture() : buildArchitecture();
        if (auto report = screen::cleanupReport(outcome, !run->validations.isEmpty(), m_s.clock->now()))
            cleanup::postDidFinish(*m_s.center, *report);
    }
    m_running = false;
    if (LipoManager* m = manager())
        m->setRunOpen(false);
    emit runFinished();
}

bool LipoScreenState::validationAllPassed() const
{
    return m_validation && m_validation->result == LipoValidationResult{true, true, true, true, true};
}

QString LipoScreenState::validationSubtitle() const
{
    return m_validation ? format(localized("lipo_validation_subtitle"), m_validation->appNames.join(QStringLiteral(", "))) : QString();
}

QString LipoScreenState::validationSavingsText() const
{
    return m_validation ? screen::validationSavingsText(m_validation->freedAmount, m_validation->reductionPercentage) : QString();
}

QVariantList LipoScreenState::validationChecks() const
{
    if (!m_validation)
        return {};
    const LipoValidationResult& r = m_validation->result;
    // An application folder's checks say what they check there: its program, its kept packs, its
    // files.
    const bool folders = m_validation->applicationFolders;
    const std::pair<const char*, bool> rows[] = {{folders ? "lipo_validation_program" : "lipo_validation_macho", r.executableIsMachO},
        {"lipo_validation_architecture", r.currentArchitecturePresent}, {"lipo_validation_executable", r.executableIsRunnable},
        {folders ? "lipo_validation_packs" : "lipo_validation_internal", r.internalBinariesAreConsistent},
        {folders ? "lipo_validation_folder" : "lipo_validation_bundle", r.bundleIsReadable}};
    QVariantList out;
    for (const auto& [key, passed] : rows)
        out << QVariantMap{{QStringLiteral("title"), localized(key)}, {QStringLiteral("passed"), passed},
            {QStringLiteral("status"), localized(passed ? "lipo_validation_passed" : "lipo_validation_failed")}};
    return out;
}

void LipoScreenState::closeValidationReport()
{
    m_validation.reset();
    emit sheetsChanged();
}

} // namespace sz::thinning
