#pragma once

#include "tools/files/FinderKinds.h"

#include <QtQml/qqmlregistration.h>

namespace sz::files {

// The large-file finder: the files of the home folder at or above a size, by kind, filtered by
// kind, name and a minimum size.
class LargeFilesManager : public FinderManagerOf<LargeFinder> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int selectedSize READ selectedSize WRITE setSelectedSize NOTIFY filtersChanged)
public:
    explicit LargeFilesManager(QObject* parent = nullptr);
    explicit LargeFilesManager(FinderServices services, QObject* parent = nullptr);
    ToolStatus status(ZirezuvSidebarItem item) const override;

    // A minimum size in MiB; 0: any size.
    int selectedSize() const { return m_size; }
    void setSelectedSize(int mib) { setFilter(m_size, mib); }

protected:
    QList<LargeFileCategory> filtered(const QList<LargeFileCategory>& all) const override;

private:
    int m_size = 0;
};

} // namespace sz::files
