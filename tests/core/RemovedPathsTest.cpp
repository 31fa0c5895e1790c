#include "core/RemovedPaths.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace sz;
using Kind = RemovedPaths::Kind;
using Effect = RemovalEffect;

namespace {

const char* text(Effect e)
{
    switch (e) {
    case Effect::untouched: return "untouched";
    case Effect::gone: return "gone";
    case Effect::changed: return "changed";
    }
    return "?";
}

RemovedPaths removal(std::initializer_list<std::pair<QByteArray, Kind>> paths)
{
    RemovedPaths r;
    for (const auto& [p, k] : paths)
        r.add(p, k);
    return r;
}

} // namespace

TEST(RemovalMatcher, WhatEachListedPathBecomes)
{
    // "\xff" and "\xe9" are names that are not UTF-8, as a walk reads them.
    const struct {
        QByteArray removed;
        Kind kind;
        QByteArray listed;
        Effect effect;
    } cases[] = {
        // A removed entry takes itself and everything below it, and nothing beside it.
        {"/a/b", Kind::entry, "/a/b", Effect::gone},
        {"/a/b", Kind::entry, "/a/b/c", Effect::gone},
        {"/a/b", Kind::entry, "/a/b/c/d.txt", Effect::gone},
        {"/a/b", Kind::entry, "/a/bc", Effect::untouched},
        {"/a/b", Kind::entry, "/a/b.c", Effect::untouched},
        {"/a/b", Kind::entry, "/a/ba/b", Effect::untouched},
        {"/a/b", Kind::entry, "/a/c", Effect::untouched},
        // The folders that held it are measured again, however far up.
        {"/a/b", Kind::entry, "/a", Effect::changed},
        {"/a/b/c/d", Kind::entry, "/a", Effect::changed},
        {"/a/b", Kind::entry, "/", Effect::changed},
        {"/a/bc", Kind::entry, "/a/b", Effect::untouched},
        {"/a/b-c/d", Kind::entry, "/a/b", Effect::untouched},
        // A folder whose contents went stays, to be measured again; what was in it is gone.
        {"/t/Trash", Kind::contents, "/t/Trash", Effect::changed},
        {"/t/Trash", Kind::contents, "/t/Trash/x", Effect::gone},
        {"/t/Trash", Kind::contents, "/t", Effect::changed},
        {"/t/Trash", Kind::contents, "/t/Trash2", Effect::untouched},
        // Where something may have gone, everything at, below and above it is looked at again.
        {"/tmp", Kind::touched, "/tmp", Effect::changed},
        {"/tmp", Kind::touched, "/tmp/x/y", Effect::changed},
        {"/tmp/x", Kind::touched, "/tmp", Effect::changed},
        {"/tmp", Kind::touched, "/tmpfiles", Effect::untouched},
        // Spelling: repeated and trailing slashes and "." components do not matter.
        {"/a//b/", Kind::entry, "/a/b/c", Effect::gone},
        {"/a/./b", Kind::entry, "/a//b", Effect::gone},
        {"/a/b", Kind::entry, "/a/b/", Effect::gone},
        // Bytes compare as bytes: a name that is not UTF-8 is matched exactly, and one that reads
        // alike once decoded is not the same name.
        {"/h/caf\xe9", Kind::entry, "/h/caf\xe9/x", Effect::gone},
        {"/h/caf\xe9", Kind::entry, "/h/caf\xc3\xa9/x", Effect::untouched},
        {"/h/\xff", Kind::entry, "/h/\xff\xfe", Effect::untouched},
        {"/h/\xff/x", Kind::entry, "/h/\xff", Effect::changed},
        {"/h/\xff/x", Kind::entry, "/h/\xfe", Effect::untouched},
        // A relative path names nothing on the disk: it removes nothing, and is never removed.
        {"docker://images/abc", Kind::entry, "/docker:", Effect::untouched},
        {"a/b", Kind::entry, "/a/b", Effect::untouched},
        {"/a/b", Kind::entry, "a/b", Effect::untouched},
        {"/a/b", Kind::entry, "", Effect::untouched},
    };
    for (const auto& c : cases) {
        const RemovalMatcher m(removal({{c.removed, c.kind}}));
        EXPECT_STREQ(text(m.effectOn(QByteArrayView(c.listed))), text(c.effect))
            << "removed " << c.removed.toStdString() << ", listed " << c.listed.toStdString();
    }
}

TEST(RemovalMatcher, ManyRemovalsTogether)
{
    RemovedPaths first = removal({{"/h/.cache/a", Kind::entry}, {"/h/.cache/b/old.log", Kind::entry}});
    RemovedPaths second = removal({{"/h/.local/share/Trash/files", Kind::contents}});
    second.movedToTrash = true;
    const RemovalMatcher m(QList<RemovedPaths>{first, second});
    EXPECT_EQ(m.effectOn(QByteArrayView("/h/.cache/a/x")), Effect::gone);
    EXPECT_EQ(m.effectOn(QByteArrayView("/h/.cache/b")), Effect::changed);
    EXPECT_EQ(m.effectOn(QByteArrayView("/h/.cache/b/new.log")), Effect::untouched);
    EXPECT_EQ(m.effectOn(QByteArrayView("/h/.cache/ab")), Effect::untouched);
    EXPECT_EQ(m.effectOn(QByteArrayView("/h/.local/share/Trash/files/doc.pdf")), Effect::gone);
    EXPECT_EQ(m.effectOn(QByteArrayView("/h/.local/share/Trash")), Effect::changed);
    EXPECT_EQ(m.effectOn(QByteArrayView("/h/Documents")), Effect::untouched);

    RemovedPaths both = first;
    both.append(second);
    EXPECT_TRUE(both.movedToTrash);
    EXPECT_EQ(both.paths.size(), 3);
    EXPECT_TRUE(RemovalMatcher().isEmpty());
    EXPECT_EQ(RemovalMatcher().effectOn(QByteArrayView("/h/.cache/a")), Effect::untouched);
}

// A removal's prepared matcher is the one every tool told of it matches with: it answers as a
// matcher made anew, and a path added later is not missed.
TEST(RemovalMatcher, APreparedMatcherAnswersAsOneMadeAnewUntilAPathIsAdded)
{
    RemovedPaths r = removal({{"/h/.cache/a", Kind::entry}, {"/h/.local/share/Trash/files", Kind::contents}});
    r.prepareMatcher();
    ASSERT_TRUE(r.prepared);
    const RemovedPaths copy = r;
    const RemovalMatcher shared(copy);
    for (const char* path : {"/h/.cache/a/x", "/h/.cache", "/h/.cache/ab", "/h/.local/share/Trash/files/doc", "/h/Documents"})
        EXPECT_EQ(text(shared.effectOn(QByteArrayView(path))),
            text(RemovalMatcher(removal({{"/h/.cache/a", Kind::entry}, {"/h/.local/share/Trash/files", Kind::contents}}))
                     .effectOn(QByteArrayView(path))))
            << path;
    r.add(QByteArray("/h/Documents/old.pdf"));
    EXPECT_FALSE(r.prepared);
    EXPECT_EQ(RemovalMatcher(r).effectOn(QByteArrayView("/h/Documents/old.pdf")), Effect::gone);
    EXPECT_EQ(copy, removal({{"/h/.cache/a", Kind::entry}, {"/h/.local/share/Trash/files", Kind::contents}}))
        << "a prepared matcher changes what the removal is";
}

TEST(RemovalMatcher, AShownPathIsSpeltForTheFileSystem)
{
    RemovedPaths r;
    r.add(QStringLiteral("/home/u/Téléchargements"));
    const RemovalMatcher m(r);
    EXPECT_TRUE(m.isGone(QStringLiteral("/home/u/Téléchargements/a.iso")));
    EXPECT_EQ(m.effectOn(QByteArrayView(QFile::encodeName(QStringLiteral("/home/u/Téléchargements/a.iso")))), Effect::gone);
    EXPECT_EQ(m.effectOn(QStringLiteral("/home/u")), Effect::changed);
    EXPECT_EQ(m.effectOn(QStringLiteral("/home/u/Telechargements")), Effect::untouched);
    // Nothing that is not absolute gets in.
    r.add(QStringLiteral("relative/x"));
    r.add(QString());
    EXPECT_EQ(r.paths.size(), 1);
}

TEST(RemovalsDuringScan, OnlyTheScanThatRanWhenTheRemovalWasToldLeavesItOut)
{
    RemovalsDuringScan ledger;
    const RemovedPaths r = removal({{"/h/a", Kind::entry}});
    // No scan runs: nothing is kept, the lists themselves drop it.
    ledger.note(r);
    ledger.scanStarted();
    EXPECT_TRUE(ledger.scanEnded().isEmpty());
    // A scan runs when it is told: its result leaves it out.
    ledger.scanStarted();
    ledger.note(r);
    EXPECT_TRUE(ledger.isOpen());
    EXPECT_EQ(ledger.scanEnded(), r);
    EXPECT_FALSE(ledger.isOpen());
    // A scan that replaces the one that heard it sees the disk afresh.
    ledger.scanStarted();
    ledger.note(r);
    ledger.scanStarted();
    EXPECT_TRUE(ledger.scanEnded().isEmpty());
}
