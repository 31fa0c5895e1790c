// The window as a one-click cleanup run sees it. The window makes it (ZirezuvWindowState.cpp) and
// hands it to the bulk runner (ZirezuvWindowStateBulkClean.cpp).
#pragma once

#include "window/ZirezuvWindowState.h"

namespace sz::window {

class ZirezuvWindowState::BulkHost final : public BulkCleanHost {
public:
    explicit BulkHost(ZirezuvWindowState& s) : m_s(s) {}

    void setBulkModuleStatus(const QString& module, ScanStatus status) override
    {
        // After a reset the statuses are gone: a module the map does not hold is not added.
        if (!m_s.m_bulkRunActive || !m_s.m_isBulkCleaning)
            return;
        m_s.setModuleStatus(module, status);
    }
    void addBatchReport(const CleanupReport& report) override
    {
        if (!m_s.m_bulkRunActive)
            return;
        m_s.m_batchCleanupReports.append(report);
        m_s.m_batchCleanedBytes += report.spaceFreedBytes();
        emit m_s.scanStateChanged();
    }
    QList<CleanupReport> batchReports() const override { return m_s.m_batchCleanupReports; }
    void abandonBulkClean() override
    {
        if (!m_s.m_bulkRunActive)
            return;
        m_s.m_bulkRunActive = false;
        m_s.m_isBulkCleaning = false;
        m_s.setGlobalScanning(false, true);
        emit m_s.scanStateChanged();
    }
    void finishBulkClean(const QVariant& record) override
    {
        if (!m_s.m_bulkRunActive)
            return;
        m_s.m_bulkRunActive = false;
        m_s.m_isBulkCleaning = false;
        m_s.m_moduleStatuses.clear();
        m_s.m_moduleConfidence.clear();
        m_s.setGlobalScanning(false, false);
        emit m_s.scanStateChanged();
        m_s.refreshDerived();
        m_s.setActiveBatchCleanupReport(record);
        m_s.m_batchCleanupReports.clear();
        m_s.m_batchCleanedBytes = 0;
        emit m_s.scanStateChanged();
    }

private:
    ZirezuvWindowState& m_s;
};

} // namespace sz::window
