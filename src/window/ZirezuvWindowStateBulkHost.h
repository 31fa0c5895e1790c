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
        if (!m_s.m_isBulkCleaning)
            return;
        m_s.setModuleStatus(module, status);
    }
    void addBatchReport(const CleanupReport& report, bool recordInHistory) override
    {
        if (!m_s.m_isBulkCleaning)
            return;
        for (const CleanupReport& r : m_s.m_batchCleanupReports)
            if (r.id() == report.id())
                return;
        if (recordInHistory)
            m_s.m_services->addToHistory(report);
        m_s.m_batchCleanupReports.append(report);
        m_s.m_batchCleanedBytes += report.spaceFreedBytes();
        emit m_s.scanStateChanged();
        if (recordInHistory)
            m_s.creditUsageCounters(report);
    }
    QList<CleanupReport> batchReports() const override { return m_s.m_batchCleanupReports; }
    void abandonBulkClean() override
    {
        if (!m_s.m_isBulkCleaning)
            return;
        m_s.m_isBulkCleaning = false;
        m_s.setGlobalScanning(false, true);
        emit m_s.scanStateChanged();
    }
    void finishBulkClean(const QVariant& record) override
    {
        if (!m_s.m_isBulkCleaning)
            return;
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
