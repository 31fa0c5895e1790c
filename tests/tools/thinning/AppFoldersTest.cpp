// Application folders of this system: which ones the thinning tool finds and which it only lists,
// their language packs, and thinning, validating and restoring one.
#include "LipoFixture.h"

#include "core/Localized.h"
#include "tools/thinning/LipoScreenRules.h"

namespace sz::thinning::test {

// Discovery runs on a directory tree under the fixture's temporary dir, with opt(), userApps() and
// the entry folders as its roots. The tests fill that tree first and then ask, so what the host
// has installed plays no part in the expected lists.
class AppFoldersTest : public LipoTest {
protected:
    AppFolderPlaces places() const { return AppFolderPlaces::from(*locations); }

    // The part of an AppFolder that the discovery test compares. Both paths are cut to start below
    // the temporary directory, so the expected values can be written as literals. The defaulted
    // operator== compares the four fields, which is what the list comparison in the test rests on.
    struct Found {
        QString path;
        QString name;
        QString executable;
        LipoLock lock;
        bool operator==(const Found&) const = default;
    };
    // GoogleTest prints list elements through this operator when a comparison fails; without it
    // the failure would show raw bytes. The lock is cast to int because a scoped enum has no
    // stream output of its own.
    friend std::ostream& operator<<(std::ostream& os, const Found& f)
    {
        return os << f.path.toStdString() << " '" << f.name.toStdString() << "' " << f.executable.toStdString() << " lock=" << int(f.lock);
    }
    // Cuts the temporary directory's length off both paths, so with dir at /tmp/t the path
    // /tmp/t/opt/Chatter becomes /opt/Chatter. An empty executable stays empty, since mid() past
    // the end gives an empty string, and so equals the QString() expected for Flatpak and Snap.
    // The order of discoverAppFolders() is kept.
    QList<Found> found()
    {
        QList<Found> out;
        for (const AppFolder& a : discoverAppFolders(places()))
            out << Found{a.path.mid(dir.path().size()), a.name, a.executable.mid(dir.path().size()), a.lock};
        return out;
    }
};

// Builds one example of each source and of each exclusion in the same tree, then compares the
// whole result once. A folder listed twice, a wrongly accepted one or a changed order therefore
// fails the test just as a missing one does.
TEST_F(AppFoldersTest, DiscoveryFindsTheFoldersNoPackageManagerOwnsAndListsTheOthersAsLocked)
{
    const QString root = dir.path();
    // Through the user's desktop entry, whose program lies in the folder.
    makeElectronApp(opt(), QStringLiteral("Chatter"), {QStringLiteral("en-US")});
    // Without an entry: a program at the top with its resources beside it.
    makeElectronApp(userApps(), QStringLiteral("Editor"), {QStringLiteral("en-US")}, 10, false);
    // An entry that names its program by a link on the search path, into a subfolder.
    writeFile(localOpt() + QStringLiteral("/Tool/bin/tool"), elfProgram());
    ::chmod(QFile::encodeName(localOpt() + QStringLiteral("/Tool/bin/tool")).constData(), 0755);
    // The link's target comes first and its own path second. The entry below says just "tool", so
    // the program has to be looked up through this link and the link followed, to arrive at
    // /Tool/bin/tool and from there at the folder Tool, not bin.
    sz::test::makeLink(localOpt() + QStringLiteral("/Tool/bin/tool"), locations->home() + QStringLiteral("/.local/bin/tool"));
    // The command has a launcher, a variable assignment and a field code around the program's
    // name. Taking the first word would give env, which lies in no application folder, and Tool
    // would be missing from the result.
    writeFile(userEntries() + QStringLiteral("/tool.desktop"),
        desktopEntry(QStringLiteral("Tool Box"), QStringLiteral("env GDK_BACKEND=x11 tool %F")));
    // The package manager installed this one: listed, never changed.
    makeElectronApp(opt(), QStringLiteral("Packaged"), {QStringLiteral("en-US")}, 10, false);
    writeFile(systemEntries() + QStringLiteral("/packaged.desktop"),
        desktopEntry(QStringLiteral("Packaged"), opt() + QStringLiteral("/Packaged/packaged")));
    // A package's file list holds one absolute path per line, parent folders included. The lines
    // /. and /opt show that a listed parent must not lock what lies below it: Chatter is in the
    // same opt() folder and is still expected with no lock.
    writeFile(locations->packageFileListsDir() + QStringLiteral("/packaged.list"),
        ("/.\n/opt\n" + opt() + "/Packaged\n" + opt() + "/Packaged/packaged\n").toUtf8());
    // This path begins with the same characters as Packaged but is a different folder, and the
    // test never creates it. A listed path without a folder on disk must add nothing to the
    // result.
    writeFile(locations->packageFileListsDir() + QStringLiteral("/other.list"), ("/usr/bin/x\n" + opt() + "/PackagedTwin\n").toUtf8());
    // Flatpak, Snap and an AppImage.
    QDir().mkpath(locations->systemFlatpakDir() + QStringLiteral("/app/org.example.Flat/current/active/files"));
    // The command runs the flatpak launcher, which is not the application's own program. That is
    // why the expected row has an empty executable and names the application's folder below the
    // Flatpak directory instead.
    writeFile(locations->systemFlatpakDir() + QStringLiteral("/exports/share/applications/org.example.Flat.desktop"),
        desktopEntry(QStringLiteral("Flat"), QStringLiteral("/usr/bin/flatpak run org.example.Flat"),
            QStringLiteral("X-Flatpak=org.example.Flat\n")));
    QDir().mkpath(locations->snapMountDir() + QStringLiteral("/snappy/current"));
    writeFile(locations->snapDesktopEntriesDir() + QStringLiteral("/snappy_snappy.desktop"),
        desktopEntry(QStringLiteral("Snappy"), QStringLiteral("/snap/bin/snappy"), QStringLiteral("X-SnapInstanceName=snappy\n")));
    // An AppImage is a single file, so its path and its executable are the same in the expected
    // row. The name loses the last suffix alone: Thing-1.2.AppImage becomes Thing-1.2, not
    // Thing-1.
    writeFile(userApps() + QStringLiteral("/Thing-1.2.AppImage"), elfProgram());
    // Not applications: no resources, hidden, a link, a bundle, a program outside the roots, a
    // hidden entry.
    writeFile(opt() + QStringLiteral("/Bare/bare"), elfProgram());
    ::chmod(QFile::encodeName(opt() + QStringLiteral("/Bare/bare")).constData(), 0755);
    makeElectronApp(opt(), QStringLiteral(".Hidden"), {QStringLiteral("en-US")}, 10, false);
    // The link leads to a folder that is already in the result through its desktop entry.
    // Following it would list Chatter a second time under another path.
    sz::test::makeLink(opt() + QStringLiteral("/Chatter"), opt() + QStringLiteral("/ChatterLink"));
    // A bundle has its own way through the tool. If folder discovery accepted it too, the same
    // application would appear as a folder and as a bundle.
    makeBundle(userApps(), QStringLiteral("Classic"), universal(10, 10));
    writeFile(userEntries() + QStringLiteral("/shell.desktop"), desktopEntry(QStringLiteral("Shell"), QStringLiteral("/bin/sh")));
    writeFile(opt() + QStringLiteral("/Gone/bin/gone"), elfProgram());
    ::chmod(QFile::encodeName(opt() + QStringLiteral("/Gone/bin/gone")).constData(), 0755);
    // Gone has the same layout as Tool, a program in bin and no resources beside it, and Tool was
    // found through its entry. The difference is the Hidden key, so this row shows that a hidden
    // entry leads to nothing.
    writeFile(userEntries() + QStringLiteral("/gone.desktop"),
        desktopEntry(QStringLiteral("Gone"), opt() + QStringLiteral("/Gone/bin/gone"), QStringLiteral("Hidden=true\n")));

    // The order counts. The folders reached through desktop entries come first (Chatter, Tool,
    // Packaged, Flat, Snappy), and those found by looking into the folders themselves, Editor and
    // the AppImage, follow.
    const QList<Found> expected{
        {QStringLiteral("/opt/Chatter"), QStringLiteral("Chatter"), QStringLiteral("/opt/Chatter/chatter"), LipoLock::none},
        {QStringLiteral("/home/.local/opt/Tool"), QStringLiteral("Tool Box"), QStringLiteral("/home/.local/opt/Tool/bin/tool"),
            LipoLock::none},
        {QStringLiteral("/opt/Packaged"), QStringLiteral("Packaged"), QStringLiteral("/opt/Packaged/packaged"), LipoLock::package},
        {QStringLiteral("/var/lib/flatpak/app/org.example.Flat"), QStringLiteral("Flat"), QString(), LipoLock::flatpak},
        {QStringLiteral("/snap/snappy"), QStringLiteral("Snappy"), QString(), LipoLock::snap},
        {QStringLiteral("/home/Applications/Editor"), QStringLiteral("Editor"), QStringLiteral("/home/Applications/Editor/editor"),
            LipoLock::none},
        {QStringLiteral("/home/Applications/Thing-1.2.AppImage"), QStringLiteral("Thing-1.2"),
            QStringLiteral("/home/Applications/Thing-1.2.AppImage"), LipoLock::appImage},
    };
    EXPECT_EQ(found(), expected) << root.toStdString();
}

// Two rules are checked here that the removal depends on: which directory entries count as a
// language at all, and which language codes stay for given preferences. An entry wrongly taken for
// a language would be deleted from the application.
TEST_F(AppFoldersTest, LanguageEntriesAndTheLanguagesKept)
{
    // A row gives an entry's name, the name of the folder that holds it and whether it is a file.
    // An empty kind means the entry is no language entry and must be left alone; its code is then
    // not looked at. The same de.pak counts in locales as a file, but not in resources and not as
    // a directory.
    struct Case {
        const char* name;
        const char* parent;
        bool file;
        std::optional<LanguageEntryKind> kind;
        const char* code;
    } cases[] = {
        {"de.pak", "locales", true, LanguageEntryKind::pak, "de"},
        {"pt-BR.pak", "locales", true, LanguageEntryKind::pak, "pt-BR"},
        {"es-419.pak", "locales", true, LanguageEntryKind::pak, "es-419"},
        {"fil.pak", "locales", true, LanguageEntryKind::pak, "fil"},
        {"fr_FEMININE.pak", "locales", true, std::nullopt, ""},
        {"resources.pak", "locales", true, std::nullopt, ""},
        {"de.pak", "resources", true, std::nullopt, ""},
        {"de.pak", "locales", false, std::nullopt, ""},
        {"qtbase_pt_BR.qm", "translations", true, LanguageEntryKind::qm, "pt-BR"},
        {"qt_help_de.qm", "translations", true, LanguageEntryKind::qm, "de"},
        {"app_zh_Hant_TW.qm", "translations", true, LanguageEntryKind::qm, "zh-Hant-TW"},
        {"app.qm", "translations", true, std::nullopt, ""},
        {"app_de.qm", "i18n", true, std::nullopt, ""},
        {"fr.lproj", "Resources", false, LanguageEntryKind::lproj, "fr.lproj"},
    };
    for (const Case& c : cases) {
        const auto e = languageEntry(QString::fromLatin1(c.name), QString::fromLatin1(c.parent), c.file);
        SCOPED_TRACE(std::string(c.parent) + "/" + c.name);
        // ASSERT ends the test here on a mismatch. The comparison below relies on that: once both
        // sides agree, an e with a value means that c.kind has one too and may be dereferenced.
        ASSERT_EQ(e.has_value(), c.kind.has_value());
        if (e) {
            EXPECT_EQ(e->kind, *c.kind);
            // Codes of packs and Qt translations come out with hyphens, so qtbase_pt_BR.qm gives
            // pt-BR, and qt_help_de.qm gives de although its base name has an underscore of its
            // own. For an lproj folder the code is the whole folder name, fr.lproj.
            EXPECT_EQ(e->code, QString::fromLatin1(c.code));
        }
    }
    // These codes stay whatever the user prefers. The expectations below are exact sets, so a
    // language kept without reason fails them as much as a missing one.
    const QSet<QString> always{
        QStringLiteral("en-US"), QStringLiteral("en"), QStringLiteral("pt"), QStringLiteral("pt-BR"), QStringLiteral("es")};
    auto plus = [&](const QStringList& more) { return always + QSet<QString>(more.begin(), more.end()); };
    // An underscore in a preference is turned into a hyphen, and the bare language is kept beside
    // the regional one: de_DE keeps de-DE and de. A preference without a region, such as fr, adds
    // just itself.
    EXPECT_EQ(keptPackLanguages({QStringLiteral("de_DE"), QStringLiteral("fr")}),
        plus({QStringLiteral("de-DE"), QStringLiteral("de"), QStringLiteral("fr")}));
    // For Chinese the script decides the region: Hant also keeps zh-TW, and Hans below keeps
    // zh-CN, because packs are named by region. The middle form zh-Hant is not part of the
    // expected set.
    EXPECT_EQ(keptPackLanguages({QStringLiteral("zh-Hant-TW")}),
        plus({QStringLiteral("zh-Hant-TW"), QStringLiteral("zh"), QStringLiteral("zh-TW")}));
    EXPECT_EQ(
        keptPackLanguages({QStringLiteral("zh-Hans")}), plus({QStringLiteral("zh-Hans"), QStringLiteral("zh"), QStringLiteral("zh-CN")}));
}

// Estimating and removing have to pick the same entries. The test takes the estimate, removes,
// checks by name what is left and estimates again, which must then give nothing.
TEST_F(AppFoldersTest, UnusedPacksAreCountedAndRemovedAndTheFallbackAlwaysStays)
{
    languages = {QStringLiteral("de-DE"), QStringLiteral("ja")};
    // With de-DE and ja preferred, the packs en-US, de, ja, es and pt-BR stay, while en-GB, fr and
    // zh-TW go. en-GB goes although English is kept, because just en and en-US are in the fixed
    // set. At 1000 bytes a pack that makes 3000 bytes.
    const QString app = makeElectronApp(opt(), QStringLiteral("Chatter"),
        {QStringLiteral("en-US"), QStringLiteral("en-GB"), QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("ja"),
            QStringLiteral("zh-TW"), QStringLiteral("es"), QStringLiteral("pt-BR")},
        1000);
    // A pack that names no language, and a second locales folder without its fallback: left alone.
    writeFile(app + QStringLiteral("/locales/chrome_100_percent.pak"), QByteArray(7000, 'c'));
    // This fr.pak would be unused by its name. It stays because its locales folder has no
    // en-US.pak, and it must be missing from the estimate as well as from the removal.
    writeFile(app + QStringLiteral("/resources/plugin/locales/fr.pak"), QByteArray(5000, 'f'));
    // Qt translations beside them.
    writeFile(app + QStringLiteral("/translations/qtbase_de.qm"), QByteArray(300, 'd'));
    writeFile(app + QStringLiteral("/translations/qtbase_ru.qm"), QByteArray(400, 'r'));
    writeFile(app + QStringLiteral("/translations/qtbase_zh_TW.qm"), QByteArray(500, 'z'));
    LipoEngine e = engine();
    // Three packs of 1000 bytes plus the ru and zh_TW translations of 400 and 500 make 3900 bytes
    // in 5 entries.
    EXPECT_EQ(e.estimateLanguageSavings(app), std::make_pair(qint64(3 * 1000 + 400 + 500), 5));
    // The second value tells whether the removal was incomplete, so false means that nothing was
    // left behind. The first is the bytes really freed and equals the estimate.
    EXPECT_EQ(e.removeUnusedLanguageFolders(app), std::make_pair(qint64(3 * 1000 + 400 + 500), false));
    QStringList left = QDir(app + QStringLiteral("/locales")).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(left,
        (QStringList{QStringLiteral("chrome_100_percent.pak"), QStringLiteral("de.pak"), QStringLiteral("en-US.pak"),
            QStringLiteral("es.pak"), QStringLiteral("ja.pak"), QStringLiteral("pt-BR.pak")}));
    EXPECT_EQ(QDir(app + QStringLiteral("/translations")).entryList(QDir::Files), QStringList{QStringLiteral("qtbase_de.qm")});
    EXPECT_TRUE(lexists(app + QStringLiteral("/resources/plugin/locales/fr.pak")));
    EXPECT_EQ(e.estimateLanguageSavings(app), std::make_pair(qint64(0), 0));
}

// Runs the same folder tree through LipoManager, whose scans and operations finish asynchronously.
// The helpers below turn them into steps that are complete when they return, so a test can read
// the manager's state right after them.
class AppFolderManagerTest : public AppFoldersTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before its locations are read. The home directory is then
        // pointed into the temporary tree, so that code asking for the home directory does not get
        // the real user's.
        AppFoldersTest::SetUp();
        sz::test::setHomeDir(locations->home());
    }
    std::unique_ptr<LipoManager> makeManager()
    {
        // The services are copied from the fixture, but defaults goes in as a pointer to what the
        // fixture's member holds, so a manager must not outlive the test. The tests keep it in a
        // local unique_ptr, which is gone before the fixture is.
        LipoManagerServices s;
        s.engine = services;
        s.defaults = &*defaults;
        s.recordOptimizedApps = [](int) {};
        s.startDelayMs = 0;
        return std::make_unique<LipoManager>(s);
    }
    void scan(LipoManager& m, ScanDepth depth)
    {
        m.scanApps(depth);
        // The wait relies on isScanning() being true by the time scanApps() returns; otherwise it
        // would end before the scan had begun. An ASSERT in a helper returns from the helper
        // alone, so after a timeout the calling test still goes on.
        ASSERT_TRUE(sz::test::waitUntil([&] { return !m.isScanning(); }));
    }
    // Waits for the future and hands back its result. If the wait times out, the expectation
    // records the failure and result() then blocks until the future has finished. The constexpr
    // branch leaves the return out for QFuture<void>, which pruneBackups() gives.
    template <class T>
    T await(QFuture<T> f)
    {
        EXPECT_TRUE(sz::test::waitUntil([&] { return f.isFinished(); }));
        if constexpr (!std::is_void_v<T>)
            return f.result();
    }
    // Returns a copy of the first model with that name, so the caller holds the state of that
    // moment and has to ask again after an operation. Tests that dereference the result directly
    // count on an earlier scan having listed the name.
    static std::optional<LipoAppModel> named(const LipoManager& m, const QString& name)
    {
        for (const LipoAppModel& a : m.apps())
            if (a.name == name)
                return a;
        return std::nullopt;
    }
    // Names come back sorted, which lets tests compare them with a fixed list. Subfolders and
    // packs below other locales folders are not included.
    QStringList packs(const QString& app) const { return QDir(app + QStringLiteral("/locales")).entryList(QDir::Files, QDir::Name); }

    sz::test::ScopedDefaults defaults;
};

// Follows two folders, one in the system's place and one in the user's, through scan, thinning,
// validation, a second scan, restore, a third scan and pruning. Each stage starts from the files
// the one before it left, so the order of the blocks cannot be changed.
TEST_F(AppFolderManagerTest, ADeepScanListsBothFoldersThinsTheirPacksAndTheBackupRestoresThem)
{
    languages = {QStringLiteral("fr-FR")};
    // With fr-FR preferred, en-US and fr stay and the four others are removable. The counts of 4
    // and the sums further down all follow from this list.
    const QStringList all{QStringLiteral("de"), QStringLiteral("en-US"), QStringLiteral("fr"), QStringLiteral("it"), QStringLiteral("ja"),
        QStringLiteral("ko")};
    const QString system = makeElectronApp(opt(), QStringLiteral("Chatter"), all);
    const QString user = makeElectronApp(userApps(), QStringLiteral("Notes"), all, 1 << 19);
    // The program itself, installed beside them, is never a candidate.
    makeElectronApp(opt(), QStringLiteral("sorvana-dazovur"), all);
    auto m = makeManager();
    scan(*m, ScanDepth::deep);
    ASSERT_EQ(m->apps().size(), 2);
    // This copy keeps the state from before the thinning. It is used again for validate() after
    // the run, when the manager's own model has already changed.
    const LipoAppModel chatter = *named(*m, QStringLiteral("Chatter"));
    EXPECT_EQ(chatter.kind, LipoAppKind::folder);
    // Four packs of 1 MiB, the helper's default size, give 4 << 20 = 4194304 bytes. Notes was made
    // with packs of 1 << 19 bytes, so its four give 2097152.
    EXPECT_EQ(chatter.translationSavings, 4 << 20);
    EXPECT_EQ(chatter.translationFolderCount, 4);
    EXPECT_EQ(chatter.binarySavings, 0); // ELF programs carry one architecture
    EXPECT_FALSE(chatter.error);
    EXPECT_EQ(named(*m, QStringLiteral("Notes"))->translationSavings, 4 << 19);
    EXPECT_EQ(m->notOptimizedCount(), 2);

    for (const QString& name : {QStringLiteral("Chatter"), QStringLiteral("Notes")}) {
        SCOPED_TRACE(name.toStdString());
        // What the mode sheet counts before the run ("4 items · 4 MB") is what the run says it removed.
        const int counted = screen::modeRow({*named(*m, name)}, LipoOptimizationMode::languages).itemCount;
        EXPECT_EQ(counted, 4);
        const auto r = await(m->optimize(*named(*m, name), {LipoOptimizationMode::languages}, true));
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->backupPath);
        EXPECT_EQ(r->removedItems, counted);
        EXPECT_TRUE(named(*m, name)->isOptimized);
    }
    for (const QString& app : {system, user}) {
        EXPECT_EQ(packs(app), (QStringList{QStringLiteral("en-US.pak"), QStringLiteral("fr.pak")}));
        EXPECT_TRUE(lexists(app + QStringLiteral("/resources/app.asar")));
    }
    EXPECT_EQ(await(m->validate(chatter)), (LipoValidationResult{true, true, true, true, true}));

    // A scan of the thinned folders finds nothing more to remove.
    scan(*m, ScanDepth::deep);
    EXPECT_EQ(m->notOptimizedCount(), 0);

    // The backups list both folders and restore them whole.
    const QList<LipoBackupItem> backups = await(m->loadBackups());
    ASSERT_EQ(backups.size(), 2);
    // The set-aside copy is named by the clock. Moving it on by 60 seconds turns 14-05-09 into
    // 14-06-09, the time in the BeforeRestore name checked after the loop.
    clock.advance(60);
    for (const LipoBackupItem& b : backups) {
        // Fault: a folder's copy was named "….app" like a bundle's; it is named after the folder.
        EXPECT_TRUE(b.backupPath.endsWith(QLatin1Char('/') + b.appName + QStringLiteral("-2025-03-07T14-05-09Z")))
            << b.backupPath.toStdString();
        // section(0, -2) drops the last part of the path and leaves the backups folder. The
        // manifest has to lie there under the copy's full name with .json added, since that is how
        // the two belong together.
        EXPECT_TRUE(lexists(
            b.backupPath.section(QLatin1Char('/'), 0, -2) + QLatin1Char('/') + b.appName + QStringLiteral("-2025-03-07T14-05-09Z.json")));
        EXPECT_TRUE(await(m->restoreBackup(b)));
        EXPECT_EQ(packs(b.originalPath),
            (QStringList{QStringLiteral("de.pak"), QStringLiteral("en-US.pak"), QStringLiteral("fr.pak"), QStringLiteral("it.pak"),
                QStringLiteral("ja.pak"), QStringLiteral("ko.pak")}));
    }
    // This is the thinned folder as it was just before the restore. It holds fr.pak because that
    // pack was kept.
    EXPECT_TRUE(lexists(engine().backupsDirectory() + QStringLiteral("/BeforeRestore-Chatter-2025-03-07T14-06-09Z/locales/fr.pak")));
    // A scan after the restore measures the folders again: the restored copy has the dates of the
    // folder the thinned one was, so the thinned one's measurements no longer hold.
    scan(*m, ScanDepth::deep);
    ASSERT_TRUE(named(*m, QStringLiteral("Chatter")));
    EXPECT_EQ(named(*m, QStringLiteral("Chatter"))->translationSavings, 4 << 20);
    EXPECT_EQ(m->notOptimizedCount(), 2);
    // And pruning removes them once they are older than the retention.
    clock.advance(8 * 86400);
    // By the fixture's clock the backups are now 8 days and 60 seconds old, past a retention of 7
    // days.
    await(m->pruneBackups(QStringLiteral("7d")));
    EXPECT_TRUE(await(m->loadBackups()).isEmpty());
}

// Each case thins a fresh folder and then changes one thing in it, so a false flag can be traced
// to that change. A lost or unreadable pack turns the last two flags false, another changed file
// just the last one, and a foreign program of the same size the second alone.
TEST_F(AppFolderManagerTest, ValidationOfAThinnedFolderChecksItsProgramPacksAndFiles)
{
    languages = {QStringLiteral("de")};
    struct Case {
        const char* name;
        std::function<void(const QString& app)> change;
        LipoValidationResult expected;
    } cases[] = {
        {"untouched after thinning", [](const QString&) {}, {true, true, true, true, true}},
        {"the fallback pack lost", [](const QString& app) { QFile::remove(app + QStringLiteral("/locales/en-US.pak")); },
            {true, true, true, false, false}},
        {"a kept pack unreadable",
            [](const QString& app) { ::chmod(QFile::encodeName(app + QStringLiteral("/locales/de.pak")).constData(), 0); },
            {true, true, true, false, false}},
        {"another file changed", [](const QString& app) { writeFile(app + QStringLiteral("/resources/app.asar"), "short"); },
            {true, true, true, true, false}},
        {"the program for another machine, at its size",
            [](const QString& app) { writeFile(app + QStringLiteral("/chatter"), elfProgram(183)); }, {true, false, true, true, true}},
        {"the program not executable",
            [](const QString& app) { ::chmod(QFile::encodeName(app + QStringLiteral("/chatter")).constData(), 0644); },
            {true, true, false, true, true}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A parent folder per case (case0, case1 and so on) keeps the damage done in one case away
        // from the next, while the application can be called Chatter in all of them.
        const QString parent = opt() + QStringLiteral("/case%1").arg(n++);
        QDir().mkpath(parent);
        const QString app = makeElectronApp(
            parent, QStringLiteral("Chatter"), {QStringLiteral("en-US"), QStringLiteral("de"), QStringLiteral("fr")}, 100, false);
        LipoEngine e = engine();
        // Of the three packs of 100 bytes just fr goes, since de is preferred and en-US is the
        // fallback. ASSERT is used because a validation after a failed thinning would say nothing
        // about the change under test.
        ASSERT_EQ(e.removeUnusedLanguageFolders(app), std::make_pair(qint64(100), false));
        c.change(app);
        EXPECT_EQ(e.validate(app), c.expected);
    }
}

// Fault: quitting while the packs were being removed, after the backup, waited for the removal
// to go through all of them. It ends between two packs: those removed stay removed, the rest stay
// whole, the folder validates as it is now, and the backup made before restores every pack.
TEST_F(AppFolderManagerTest, ARemovalStoppedBetweenTwoPacksLeavesTheRestWholeAndTheBackupRestoresThem)
{
    // Ten packs are made, and en-US and fr are kept, so eight are removable. Three of them go
    // before the stop, seven files are left in the folder and five of those are still removable.
    languages = {QStringLiteral("fr-FR")};
    const QStringList all{QStringLiteral("de"), QStringLiteral("en-US"), QStringLiteral("fr"), QStringLiteral("it"), QStringLiteral("ja"),
        QStringLiteral("ko"), QStringLiteral("nl"), QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("sv")};
    const QString app = makeElectronApp(opt(), QStringLiteral("Chatter"), all, 1000);
    QStringList everyPack;
    for (const QString& code : all)
        everyPack << code + QStringLiteral(".pak");
    everyPack.sort();
    LipoEngine e = engine();
    ASSERT_TRUE(e.createBackup(app));
    const QList<LipoBackupItem> backups = e.loadBackups();
    ASSERT_EQ(backups.size(), 1);

    // The end of the program comes after the third pack.
    int asked = 0;
    // The callback is asked before a pack is removed. It answers false three times and true at the
    // fourth question, when asked has become 4, so exactly three packs of 1000 bytes are gone.
    const auto [freed, incomplete] = e.removeUnusedLanguageFolders(app, [&] { return ++asked > 3; });
    EXPECT_TRUE(incomplete) << "a removal cut short reported every pack gone";
    EXPECT_EQ(freed, 3 * 1000);
    const QStringList left = packs(app);
    EXPECT_EQ(left.size(), everyPack.size() - 3) << left.join(QLatin1Char(' ')).toStdString();
    // The fixture fills a pack with the first letter of its name, so en-US.pak must still be 1000
    // times "e". A pack that was cut off or emptied by the stop would show here, where a check of
    // names would miss it.
    for (const QString& pack : left)
        EXPECT_EQ(readAll(app + QStringLiteral("/locales/") + pack), QByteArray(1000, pack.at(0).toLatin1())) << pack.toStdString();
    EXPECT_TRUE(left.contains(QStringLiteral("en-US.pak")) && left.contains(QStringLiteral("fr.pak")));
    EXPECT_EQ(e.validate(app), (LipoValidationResult{true, true, true, true, true}));
    // What is left is offered again.
    EXPECT_EQ(e.estimateLanguageSavings(app), std::make_pair(qint64((everyPack.size() - 5) * 1000), int(everyPack.size() - 5)));

    // The backup is listed as it was and gives back every pack.
    const QList<LipoBackupItem> after = e.loadBackups();
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after[0].backupPath, backups[0].backupPath);
    EXPECT_EQ(after[0].sizeBytes, backups[0].sizeBytes);
    clock.advance(60);
    EXPECT_EQ(e.restoreBackup(backups[0]), QStringLiteral("lipo_restore_success"));
    EXPECT_EQ(packs(app), everyPack);
}

// The case as a user meets it: the program ends once the backup is made, while the run removes
// the packs. The run stops there, reports what it did, and leaves the folder whole with its backup.
TEST_F(AppFolderManagerTest, TheProgramsEndAfterTheBackupStopsTheRemovalAndTheBackupStaysRestorable)
{
    languages = {QStringLiteral("fr-FR")};
    const QStringList all{QStringLiteral("de"), QStringLiteral("en-US"), QStringLiteral("fr"), QStringLiteral("it"), QStringLiteral("ja")};
    const QString app = makeElectronApp(opt(), QStringLiteral("Chatter"), all);
    const QStringList before = packs(app);
    auto m = makeManager();
    scan(*m, ScanDepth::deep);
    ASSERT_TRUE(named(*m, QStringLiteral("Chatter")));
    // The end is asked for on the main thread right as the backup is on record.
    Log::setDiagnosticTap([&](const QString& line) {
        // The hook depends on the exact beginning of this log line. If the wording changes,
        // interruptWork() is never called, the removal runs to its end and the expectations on
        // freedBytes and the packs fail.
        if (line.startsWith(QStringLiteral("[LipoManager] Backup created at: ")))
            m->interruptWork();
    });
    const auto r = await(m->optimize(*named(*m, QStringLiteral("Chatter")), {LipoOptimizationMode::languages}, true));
    // The hook captures m by reference and belongs to Log, not to this test. It has to be taken
    // off before m is destroyed, and before an ASSERT can leave the function.
    Log::setDiagnosticTap({});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->backupPath);
    EXPECT_EQ(r->freedBytes, 0);
    EXPECT_EQ(packs(app), before) << "the removal went on after the end was asked for";
    // The run returned a result, but the languages mode must not count as done, or the application
    // would no longer be offered for the packs it still has.
    EXPECT_FALSE(named(*m, QStringLiteral("Chatter"))->completedModes.contains(LipoOptimizationMode::languages));
    const QList<LipoBackupItem> backups = engine().loadBackups();
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(backups[0].backupPath, *r->backupPath);
    EXPECT_EQ(readAll(*r->backupPath + QStringLiteral("/locales/de.pak")), QByteArray(1 << 20, 'd'));
}

TEST_F(AppFolderManagerTest, LockedApplicationsAreListedWithTheirReasonAndNeverChanged)
{
    languages = {QStringLiteral("en-US")};
    const QStringList all{QStringLiteral("de"), QStringLiteral("en-US"), QStringLiteral("fr")};
    const QString packaged = makeElectronApp(opt(), QStringLiteral("Packaged"), all);
    // Here the list names the program and not its folder. That alone is enough to lock the whole
    // folder.
    writeFile(locations->packageFileListsDir() + QStringLiteral("/packaged.list"), (opt() + "/Packaged/packaged\n").toUtf8());
    const QString flat = locations->systemFlatpakDir() + QStringLiteral("/app/org.example.Flat");
    // Two MiB of an unused language make sure there is something to save in this application. The
    // zero from totalSavings() below is then due to the lock and not to an empty folder.
    writeFile(flat + QStringLiteral("/current/active/files/locales/de.pak"), QByteArray(2 << 20, 'd'));
    writeFile(flat + QStringLiteral("/current/active/files/locales/en-US.pak"), QByteArray(10, 'e'));
    writeFile(locations->systemFlatpakDir() + QStringLiteral("/exports/share/applications/org.example.Flat.desktop"),
        desktopEntry(QStringLiteral("Flat"), QStringLiteral("flatpak run org.example.Flat"), QStringLiteral("X-Flatpak=org.example.Flat\n")));
    writeFile(userApps() + QStringLiteral("/Thing.AppImage"), elfProgram());
    // A folder the user may not change: listed with the permission warning (restoring it needs
    // the folder that holds it writable too).
    const QString parent = localOpt();
    makeElectronApp(parent, QStringLiteral("Shared"), all);
    ::chmod(QFile::encodeName(parent).constData(), 0555);

    auto m = makeManager();
    // The permission is judged during the scan, so the parent must still be read-only here. It
    // becomes writable again right after, before anything can end the test early and leave a
    // folder that cannot be cleaned up.
    scan(*m, ScanDepth::deep);
    ::chmod(QFile::encodeName(parent).constData(), 0755);
    struct Expect {
        const char* name;
        LipoLock lock;
        const char* key;
    } expected[] = {{"Packaged", LipoLock::package, "lipo_locked_package"}, {"Flat", LipoLock::flatpak, "lipo_locked_flatpak"},
        {"Thing", LipoLock::appImage, "lipo_locked_appimage"}, {"Shared", LipoLock::none, "lipo_permission_warning_description"}};
    for (const Expect& x : expected) {
        SCOPED_TRACE(x.name);
        const auto a = named(*m, QString::fromLatin1(x.name));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->lock, x.lock);
        EXPECT_EQ(a->error, localized(x.key));
        EXPECT_EQ(a->skippedReason, a->error);
        // Shared is left out of this check. It has no lock, so its savings may still be shown
        // beside the permission warning, and it is the one application that notOptimizedCount()
        // counts below.
        if (x.lock != LipoLock::none) {
            EXPECT_EQ(a->totalSavings(), 0);
        }
    }
    EXPECT_EQ(m->notOptimizedCount(), 1); // the locked ones are nothing left to do
    // The screen's list shows them with the reason, whatever they would free.
    const QList<LipoAppModel> listed = screen::filteredApps(m->apps(), {}, {}, true);
    EXPECT_EQ(listed.size(), 4);
    EXPECT_EQ(screen::rowLockReason(*named(*m, QStringLiteral("Flat"))), localized("lipo_locked_flatpak"));
    EXPECT_TRUE(screen::rowSavingsLabels(*named(*m, QStringLiteral("Flat"))).isEmpty());
    EXPECT_EQ(screen::rowWarningTitle(*named(*m, QStringLiteral("Flat"))), localized("lipo_locked_title"));
    EXPECT_EQ(screen::rowWarningText(*named(*m, QStringLiteral("Shared"))), localized("lipo_permission_warning_description"));

    // Even when asked, a locked application is left as it was, and no backup is made.
    const auto r = await(m->optimize(*named(*m, QStringLiteral("Packaged")), {LipoOptimizationMode::languages}, true));
    EXPECT_FALSE(r);
    EXPECT_EQ(packs(packaged), (QStringList{QStringLiteral("de.pak"), QStringLiteral("en-US.pak"), QStringLiteral("fr.pak")}));
    EXPECT_TRUE(await(m->loadBackups()).isEmpty());
    EXPECT_EQ(named(*m, QStringLiteral("Packaged"))->error, localized("lipo_locked_package"));

    // A backup that names a folder the package manager owns never replaces it.
    LipoEngine e = engine();
    makeElectronApp(opt(), QStringLiteral("Mine"), all, 10, false);
    ASSERT_TRUE(e.createBackup(opt() + QStringLiteral("/Mine")));
    LipoBackupItem forged = e.loadBackups().value(0);
    // The copy and its manifest are genuine and just the target is changed. The refusal can
    // therefore come from nothing but the package's ownership of that folder.
    forged.originalPath = packaged;
    EXPECT_EQ(e.restoreBackup(forged), QStringLiteral("lipo_restore_failed"));
    EXPECT_EQ(packs(packaged).size(), 3);
    // A program called mine would be there if the copy of Mine had been put in place of Packaged
    // or mixed into it.
    EXPECT_FALSE(lexists(packaged + QStringLiteral("/mine")));
}

} // namespace sz::thinning::test
