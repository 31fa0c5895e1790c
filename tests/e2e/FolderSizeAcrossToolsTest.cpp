// One folder, one size: every tool that measures a folder gives the same answer for the same
// folder, whatever the tree holds. Seen before: each tool walked on its own, so a folder showed
// allocated blocks in the caches and apparent sizes in the Trash, a file with two names twice in
// one tool and once in another, a mount inside counted by some and not by others; and the Trash
// check of the background monitor kept a descriptor open for each folder still waiting, so under
// the usual limit of open files a Trash of 3,000 folders measured a third of its size while the
// program had no descriptor left.
#include "app/DropModel.h"
#include "monitor/HealthSampling.h"
#include "platform/Clock.h"
#include "platform/PlistReader.h"
#include "storage/JunkMeasure.h"
#include "support/MeasuredTree.h"
#include "tools/aimodels/AIModels.h"
#include "tools/caches/SizeMeasurement.h"
#include "tools/privacy/TraceMeasure.h"
#include "tools/services/BackgroundMonitorService.h"
#include "tools/shredder/ShredEngine.h"
#include "tools/thinning/BundleFiles.h"
#include "tools/trash/TrashDownloadsEngine.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUrl>

#include <chrono>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

using namespace sz;

namespace {

// What one tool says of a folder: its size (none when the tool gives none) and, where the tool
// tells them, its entries and its files.
struct Said {
    std::optional<int64_t> bytes;
    int64_t entries = 0;
    int64_t files = 0;
};

struct Tool {
    const char* name;
    std::function<Said(const QString&)> measure;
    bool tellsEntries = false;
    bool tellsFiles = false;
    bool noSizeWhenAnyPartIsUnreadable = false; // the AI models: a model with a part unreadable is not offered
};

const Tool kTools[] = {
    {"Caches",
        [](const QString& p) {
            const caches::Measurement m = caches::measureSize(p, {}, Clock::system());
            return Said{m.bytes, m.count};
        },
        true},
    {"Caches, four walkers",
        [](const QString& p) {
            const caches::Measurement m = caches::measureSizeParallel(p, {}, Clock::system(), 4);
            return Said{m.bytes, m.count};
        },
        true},
    {"Trash & Downloads",
        [](const QString& p) {
            const trash::Measure m = trash::measureItem(p);
            return Said{m.bytes, m.count};
        },
        true},
    {"Trash check of the background monitor", [](const QString& p) { return Said{services::BackgroundMonitorService::directorySize(p)}; }},
    {"AI models", [](const QString& p) { return Said{aimodels::folderSize(p)}; }, false, false, true},
    {"Storage: a volume's trash",
        [](const QString& p) {
            return Said{storage::junk::itemSize(p), storage::junk::itemCount(p)};
        },
        true},
    {"Applications: a bundle's size", [](const QString& p) { return Said{thinning::directorySize(p)}; }},
    {"Applications: a bundle's listing",
        [](const QString& p) {
            Said s{0};
            const std::vector<thinning::TreeEntry> tree = thinning::walkTree(p);
            for (const thinning::TreeEntry& e : tree) {
                s.files += e.kind == thinning::TreeEntry::Kind::file ? 1 : 0;
                if (e.relativePath.find('/') == std::string::npos)
                    *s.bytes += e.size; // the entries at the top hold everything once
            }
            s.entries = int64_t(tree.size());
            return s;
        },
        true, true},
    {"Health sample",
        [](const QString& p) {
            return Said{monitor::HealthSampling::measureCleanableBytes({p}, std::chrono::steady_clock::now() + std::chrono::hours(1))};
        }},
    {"Traces & Privacy",
        [](const QString& p) {
            static LibPlistReader plists;
            const privacy::TraceMeasure::Footprint f = privacy::TraceMeasure(plists).footprint(p);
            return Said{f.bytes, 0, f.files};
        },
        false, true},
    {"A folder dropped on the status item",
        [](const QString& p) {
            const DropTotals t = drop::totals({QUrl::fromLocalFile(p)});
            return Said{t.bytes, 0, t.files};
        },
        false, true},
    {"Shredder", [](const QString& p) { return Said{shredder::measure(p, true).bytes}; }},
};

std::string line(const Tool& t, const std::optional<int64_t>& bytes, int64_t entries, int64_t files)
{
    std::string out = std::string(t.name) + ": " + (bytes ? std::to_string(*bytes) : std::string("none"));
    if (t.tellsEntries)
        out += " entries " + std::to_string(entries);
    if (t.tellsFiles)
        out += " files " + std::to_string(files);
    return out + "\n";
}

// Every tool's answer for the tree, one line each.
std::string answers(const QString& root)
{
    std::string out;
    for (const Tool& t : kTools) {
        const Said s = t.measure(root);
        out += line(t, s.bytes, s.entries, s.files);
    }
    return out;
}

// What every tool must say: the one size (none where the tool's rule gives none), the entries
// and the files.
std::string expected(const test::MeasuredTree& tree, bool readable)
{
    std::string out;
    for (const Tool& t : kTools) {
        const bool none = t.noSizeWhenAnyPartIsUnreadable && !readable;
        out += line(t, none ? std::nullopt : std::optional<int64_t>(tree.bytes(readable)), tree.entries(readable), tree.files(readable));
    }
    return out;
}

// The tree of MeasuredTree (a file with two names, links out of it, a tmpfs and a bind mount
// inside, 3,000 nested folders, a folder locked) measured by every tool under a limit of 64 open
// files, as an ordinary user: first with the folder locked, then readable. Every tool gives the
// one answer, and no descriptor is left open.
TEST(FolderSizeAcrossTools, EveryToolGivesOneFolderOneSize)
{
    QTemporaryDir tmp;
    const test::MeasuredTree tree(tmp.path() + QStringLiteral("/measured"));
    ASSERT_TRUE(tree.built);
    const test::ChildOutcome out = test::inChild([&](std::string& text) {
        if (!tree.mountInside())
            text += "skipped: no mount namespace here, so no mount inside is tried\n";
        tree.lock(true);
        if (!tree.becomeNobody())
            return 3;
        if (!test::limitOpenFiles(64))
            return 4;
        const int before = test::openDescriptors();
        text += "locked\n" + answers(tree.root);
        tree.lock(false);
        text += "readable\n" + answers(tree.root);
        text += "descriptors left open: " + std::to_string(test::openDescriptors() - before) + "\n";
        return 0;
    });
    ASSERT_EQ(out.status, 0) << out.text;
    std::string got = out.text;
    if (got.rfind("skipped:", 0) == 0) {
        const size_t eol = got.find('\n');
        std::cout << got.substr(0, eol) << std::endl;
        got.erase(0, eol + 1);
    }
    EXPECT_EQ(got, "locked\n" + expected(tree, false) + "readable\n" + expected(tree, true) + "descriptors left open: 0\n");
}

} // namespace
