#include "tools/caches/CacheClassification.h"

#include <QSet>

namespace sz::caches {

const QStringList& browserKeywords()
{
    static const QStringList k = {QStringLiteral("safari"), QStringLiteral("chrome"), QStringLiteral("chromium"), QStringLiteral("firefox"),
        QStringLiteral("edge"), QStringLiteral("brave"), QStringLiteral("opera"), QStringLiteral("vivaldi"), QStringLiteral("duckduckgo"),
        QStringLiteral("torbrowser"), QStringLiteral("torproject"), QStringLiteral("thebrowser"), QStringLiteral("arc"),
        QStringLiteral("kagi"), QStringLiteral("orion"), QStringLiteral("librewolf"), QStringLiteral("waterfox"),
        QStringLiteral("zen-browser")};
    return k;
}

const QStringList& messengerKeywords()
{
    static const QStringList k = {QStringLiteral("messages"), QStringLiteral("imessage"), QStringLiteral("whatsapp"),
        QStringLiteral("telegram"), QStringLiteral("discord"), QStringLiteral("slack"), QStringLiteral("signal"), QStringLiteral("teams"),
        QStringLiteral("element"), QStringLiteral("matrix"), QStringLiteral("skype"), QStringLiteral("viber"), QStringLiteral("wechat"),
        QStringLiteral("xinwechat"), QStringLiteral("line"), QStringLiteral("zoom"), QStringLiteral("mattermost"), QStringLiteral("beeper"),
        QStringLiteral("session")};
    return k;
}

const QStringList& developerSafeCacheSuffixes()
{
    static const QStringList k = {QStringLiteral("/Library/Caches/com.apple.dt.Instruments"),
        QStringLiteral("/Library/Developer/Xcode/DocumentationCache"), QStringLiteral("/.gradle/wrapper/dists"),
        QStringLiteral("/Library/Caches/node-gyp"), QStringLiteral("/Library/Caches/ms-playwright"),
        QStringLiteral("/Library/Caches/Cypress"), QStringLiteral("/Library/Caches/puppeteer"), QStringLiteral("/Library/Caches/Yarn"),
        QStringLiteral("/.yarn"), QStringLiteral("/Library/Caches/pip"), QStringLiteral("/.cache/pip"),
        QStringLiteral("/Library/Caches/pypoetry/cache"), QStringLiteral("/Library/Caches/pypoetry/artifacts"),
        QStringLiteral("/.cache/pypoetry/cache"), QStringLiteral("/.cache/pypoetry/artifacts"), QStringLiteral("/.cache/uv"),
        QStringLiteral("/Library/Caches/uv"), QStringLiteral("/Library/Caches/CocoaPods"), QStringLiteral("/Library/Caches/Homebrew"),
        QStringLiteral("/Library/Caches/composer"), QStringLiteral("/.composer/cache"), QStringLiteral("/.bundle/cache"),
        QStringLiteral("/.ccache"), QStringLiteral("/Library/Caches/ccache"), QStringLiteral("/.hex/cache"),
        QStringLiteral("/.cargo/registry/cache"), QStringLiteral("/.cargo/git/checkouts"), QStringLiteral("/.cargo/git/db"),
        QStringLiteral("/Library/Caches/go-build"), QStringLiteral("/.cache/go-build"), QStringLiteral("/.cache/gh"),
        QStringLiteral("/Library/Application Support/pyinstaller/bincache"), QStringLiteral("/.cache/pyinstaller/bincache"),
        QStringLiteral("/Library/Caches/org.llvm.clang/ModuleCache"), QStringLiteral("/.cache/clangd"), QStringLiteral("/.cache/bazel"),
        QStringLiteral("/.nuget/packages"), QStringLiteral("/Library/Caches/typescript"), QStringLiteral("/Library/Caches/goimports"),
        QStringLiteral("/Library/Caches/gopls"), QStringLiteral("/Library/Caches/deno"), QStringLiteral("/.cache/deno"),
        QStringLiteral("/.bun/install/cache"), QStringLiteral("/Library/Caches/org.carthage.CarthageKit"),
        QStringLiteral("/Library/Caches/org.swift.swiftpm"), QStringLiteral("/node_modules")};
    return k;
}

const QStringList& developerToolFolderNames()
{
    static const QStringList k = {QStringLiteral("Homebrew"), QStringLiteral("go-build"), QStringLiteral("vscode-cpptools"),
        QStringLiteral("node-gyp"), QStringLiteral("org.swift.swiftpm"), QStringLiteral("Yarn"), QStringLiteral("typescript"),
        QStringLiteral("goimports"), QStringLiteral("com.microsoft.VSCode.ShipIt"), QStringLiteral("dev.zcode.app.ShipIt"),
        QStringLiteral("dev.kiro.desktop.ShipIt"), QStringLiteral("com.vmware.fusion"), QStringLiteral("io.sentry"),
        QStringLiteral("SentryCrash"), QStringLiteral("google-sdks-events"), QStringLiteral("gopls"), QStringLiteral("com.apple.dt.Xcode"),
        QStringLiteral("com.apple.dt.xcodebuild"), QStringLiteral("pip"), QStringLiteral("com.docker.docker"),
        QStringLiteral("dev.orbstack"), QStringLiteral("composer"), QStringLiteral("ccache"), QStringLiteral("org.carthage.CarthageKit"),
        QStringLiteral("huggingface"), QStringLiteral("ollama"), QStringLiteral("lm-studio"), QStringLiteral("pypoetry"),
        QStringLiteral("uv"), QStringLiteral("gh"), QStringLiteral("pyinstaller"), QStringLiteral("clang"), QStringLiteral("clangd"),
        QStringLiteral("org.llvm.clang"), QStringLiteral("ms-playwright"), QStringLiteral("puppeteer"), QStringLiteral("Cypress"),
        QStringLiteral("deno"), QStringLiteral("bun"),
        // The same tools' folders as they are spelt here, and the folders that other catalogue
        // places list (the thumbnail cache, the developer tools' own rows).
        QStringLiteral("yarn"), QStringLiteral("pnpm"), QStringLiteral("bazel"), QStringLiteral("JetBrains"), QStringLiteral("thumbnails"),
        QStringLiteral("Google"), QStringLiteral("ms-playwright"), QStringLiteral("unity3d")};
    return k;
}

CacheSubcategory subcategoryForName(const QString& name, CacheCategoryType type)
{
    using T = CacheCategoryType;
    switch (type) {
    case T::mailAttachments: return CacheSubcategory::mail;
    case T::messageAttachments: return CacheSubcategory::messengers;
    case T::backups: return CacheSubcategory::backups;
    case T::installers: return CacheSubcategory::installers;
    case T::developer: return CacheSubcategory::developer;
    case T::systemCaches:
    case T::systemLogs:
    case T::dnsCache:
    case T::quickLook: return CacheSubcategory::system;
    case T::userCaches:
    case T::userLogs: break;
    }
    const QString lower = name.toLower();
    for (const QString& k : browserKeywords())
        if (lower.contains(k))
            return CacheSubcategory::browsers;
    // Firefox keeps its cache here under its maker's name (~/.cache/mozilla), which holds no
    // browser's name.
    if (lower == QLatin1String("mozilla"))
        return CacheSubcategory::browsers;
    for (const QString& k : messengerKeywords())
        if (lower.contains(k))
            return CacheSubcategory::messengers;
    if (lower.contains(QLatin1String("mail")))
        return CacheSubcategory::mail;
    return CacheSubcategory::system;
}

CleanupRisk riskFor(CacheCategoryType type, const QString& classicPath, CacheSubcategory subcategory, bool isProtected)
{
    using T = CacheCategoryType;
    if (isProtected)
        return CleanupRisk::protectedRisk;
    if (type == T::systemCaches || type == T::systemLogs || type == T::dnsCache || type == T::backups)
        return CleanupRisk::protectedRisk;
    if (subcategory == CacheSubcategory::developer) {
        for (const QString& s : developerSafeCacheSuffixes())
            if (classicPath.endsWith(s))
                return CleanupRisk::safe;
        return CleanupRisk::attention;
    }
    if (subcategory == CacheSubcategory::mail || subcategory == CacheSubcategory::messengers || subcategory == CacheSubcategory::installers)
        return CleanupRisk::attention;
    return defaultRisk(type);
}

} // namespace sz::caches
