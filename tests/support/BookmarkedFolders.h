#pragma once

#include "platform/FolderBookmark.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

#include <gtest/gtest.h>

namespace sz::test {

// A tool's list of chosen folders as a machine holds it some time after the folders were chosen:
// one still there, one deleted since, one replaced by a link to another folder, one replaced by a
// new folder of the same name, and the first kept twice. `expected` is what a manager made now
// takes from it: the folders still there as folders of their own, in the stored order.
struct BookmarkedFolders {
    QTemporaryDir tmp;
    QVariantList stored;
    QStringList expected;

    BookmarkedFolders()
    {
        const QString kept = tmp.filePath(QStringLiteral("kept")), gone = tmp.filePath(QStringLiteral("gone")),
                      linked = tmp.filePath(QStringLiteral("linked")), renewed = tmp.filePath(QStringLiteral("renewed")),
                      elsewhere = tmp.filePath(QStringLiteral("elsewhere"));
        for (const QString& p : {kept, gone, linked, renewed, elsewhere})
            QDir().mkpath(p);
        for (const QString& p : {kept, gone, linked, renewed}) {
            const auto b = FolderBookmark::create(p);
            EXPECT_TRUE(b.has_value()) << p.toStdString();
            stored.append(b.value_or(QByteArray()));
        }
        stored.append(stored.first());
        QDir(gone).removeRecursively();
        QDir(linked).removeRecursively();
        EXPECT_TRUE(QFile::link(elsewhere, linked));
        // Made while the first still exists, so that it cannot take over its inode.
        QDir().mkpath(renewed + QStringLiteral("-new"));
        QDir(renewed).removeRecursively();
        EXPECT_TRUE(QDir().rename(renewed + QStringLiteral("-new"), renewed));
        expected = {kept, renewed, kept};
    }
};

} // namespace sz::test
