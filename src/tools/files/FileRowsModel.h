#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace sz::files {

// The rows of a finder's list, flat: a header row per category, followed by its file rows while
// it is expanded; a category whose files are grouped by kind gets a sub-header row before each
// run of files of one kind. The list view builds only the rows it shows, so tens of thousands of files
// cost nothing until scrolled to. A change that keeps the same rows in the same order updates
// them in place (the view keeps its position); any other change resets the model.
class FileRowsModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCountValue NOTIFY countChanged)
public:
    struct File {
        QString id;
        QString name;
        QString path;
        qint64 sizeBytes = 0;
        std::optional<QDateTime> date;
        QString typeRaw; // the file's kind, where the finder gives each file one
        bool selected = false;
    };
    struct Section {
        QString id;
        QString typeRaw; // the category's kind
        bool expanded = false;
        QList<File> files;
        // Files of one kind stand together (the finder orders them) under a sub-header.
        bool groupedByFileType = false;
    };
    enum Role {
        IsCategoryRole = Qt::UserRole + 1,
        RowIdRole,
        CategoryIdRole,
        TypeRole,
        NameRole,
        PathRole,
        FolderRole,
        SizeBytesRole,
        SizeTextRole,
        DateTextRole,
        SelectedRole,
        AllSelectedRole,
        SomeSelectedRole,
        ExpandedRole,
        ItemCountRole,
        FileTypeRole,
        RowKindRole,
        LastInGroupRole,
        SymbolRole, // the file's picture where the icon theme has none (core/FileKinds)
    };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setSections(const QList<Section>& sections);
    int rowCountValue() const { return int(m_rows.size()); }

signals:
    void countChanged();

private:
    struct Row {
        int section;
        int file;           // -1 for the header row; for a sub-header, its group's first file
        bool group = false; // a sub-header
        int groupEnd = 0;   // a sub-header's end of files (one past its last)
        bool lastInGroup = false;
    };
    QList<Section> m_sections;
    QList<Row> m_rows;
    QStringList m_ids;
};

} // namespace sz::files
