#pragma once

#include "tools/files/FinderKinds.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace sz::files {

// The old-file finder: the files of the home folder at or above a size whose content last
// changed months ago, as very old and old files, filtered by age group, type and name and sorted
// six ways.
class OldFilesManager : public FinderManagerOf<OldFinder> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString selectedFileType READ selectedFileType WRITE setSelectedFileType NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedSort READ selectedSort WRITE setSelectedSort NOTIFY filtersChanged)
public:
    explicit OldFilesManager(QObject* parent = nullptr);
    explicit OldFilesManager(FinderServices services, QObject* parent = nullptr);
    ToolStatus status(ZirezuvSidebarItem item) const override;

    // An OldFileType raw value or "Todos": the raw value, so a change of language keeps it.
    QString selectedFileType() const { return m_fileType; }
    void setSelectedFileType(const QString& t) { setFilter(m_fileType, t); }
    QString selectedSort() const { return rawValue(m_sort); }
    void setSelectedSort(const QString& raw);
    OldFilesSortOption sortOption() const { return m_sort; }

    // The screen's texts and the settings sheet's corrections.
    // A category's title with its age threshold, from the months the settings hold now.
    Q_INVOKABLE QString categoryTitle(const QString& typeRaw, int oldMonths, int veryOldMonths) const;
    // {oldMonths, veryOldMonths} after the user entered a new "old after" value.
    Q_INVOKABLE QVariantMap clampOldMonths(int newOldMonths, int veryOldMonths) const;
    // {oldMonths, veryOldMonths} after the user entered a new "very old after" value.
    Q_INVOKABLE QVariantMap clampVeryOldMonths(int oldMonths, int newVeryOldMonths) const;

protected:
    QList<OldFileCategory> filtered(const QList<OldFileCategory>& all) const override;

private:
    QString m_fileType = QStringLiteral("Todos");
    OldFilesSortOption m_sort = OldFilesSortOption::sizeDesc;
};

} // namespace sz::files
