/*
 * Carries a folder walk across a process boundary: options travel out as command-line arguments
 * and the outcome comes back as CBOR. walkArguments and parseWalkArguments are a pair, as are
 * encodeWalkReport and decodeWalkReport, and each pair must agree on its option names or map keys.
 * Between them, walkFolder places the walk on its mount, records the folder and calls scanRoot
 * only if the folder proves to be on a network mount. Decoding is strict about the report's
 * outline and each item's path and category, and lets other missing fields fall back to defaults.
 */
#include "tools/shares/WalkReport.h"

#include "tools/shares/ShareLocation.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>

namespace sz::shares {

namespace {

// An absent value is written as a CBOR null, which keeps it distinct from an empty text; readItems
// tests the type and leaves the optional unset.
QCborValue optText(const std::optional<QString>& v) { return v ? QCborValue(*v) : QCborValue(); }
QCborValue optInt(const std::optional<qint64>& v) { return v ? QCborValue(*v) : QCborValue(); }

// The keys are repeated in readItems, so a change to one needs the same change in the other. The
// category travels as its enum number, so both programs must number the categories alike.
QCborMap itemMap(const NetworkFileItem& i)
{
    QCborMap m;
    m.insert(QStringLiteral("id"), QCborValue(i.id));
    m.insert(QStringLiteral("path"), i.path);
    m.insert(QStringLiteral("name"), i.name);
    m.insert(QStringLiteral("size"), i.sizeBytes);
    m.insert(QStringLiteral("category"), int(i.category));
    m.insert(QStringLiteral("resource"), optText(i.resourceIdentifier));
    m.insert(QStringLiteral("modified"), optInt(i.modifiedNs));
    m.insert(QStringLiteral("group"), i.duplicateGroupID ? QCborValue(*i.duplicateGroupID) : QCborValue());
    m.insert(QStringLiteral("keep"), i.isRecommendedKeep);
    m.insert(QStringLiteral("contained"), i.containedItemCount);
    m.insert(QStringLiteral("selected"), i.isSelected);
    return m;
}

QCborArray itemArray(const QList<NetworkFileItem>& items)
{
    QCborArray a;
    for (const NetworkFileItem& i : items)
        a.append(itemMap(i));
    return a;
}

// Stops at the first bad entry and leaves the earlier ones in `out`, so the caller must discard
// the list on false. An empty array is fine; a missing one is not.
bool readItems(const QCborValue& v, QList<NetworkFileItem>& out)
{
    if (!v.isArray())
        return false;
    const QCborArray a = v.toArray();
    out.reserve(a.size());
    for (const QCborValue& e : a) {
        const QCborMap m = e.toMap();
        // An entry that is not a map turns into an empty one here and then fails the path test.
        // The range test comes before the cast to the enum and relies on junk being the lowest
        // category and trash the highest.
        const QCborValue category = m.value(QStringLiteral("category"));
        const qint64 c = category.toInteger(-1);
        if (!m.value(QStringLiteral("path")).isString() || !category.isInteger() || c < int(NetworkFileCategory::junk)
            || c > int(NetworkFileCategory::trash))
            return false;
        NetworkFileItem i;
        i.id = m.value(QStringLiteral("id")).toUuid();
        i.path = m.value(QStringLiteral("path")).toString();
        i.name = m.value(QStringLiteral("name")).toString();
        i.sizeBytes = m.value(QStringLiteral("size")).toInteger();
        i.category = NetworkFileCategory(c);
        // A null or a missing key leaves the optional empty instead of storing an empty text,
        // which the removal guards would take for a recorded identifier.
        if (const QCborValue r = m.value(QStringLiteral("resource")); r.isString())
            i.resourceIdentifier = r.toString();
        if (const QCborValue t = m.value(QStringLiteral("modified")); t.isInteger())
            i.modifiedNs = t.toInteger();
        if (const QCborValue g = m.value(QStringLiteral("group")); g.isUuid())
            i.duplicateGroupID = g.toUuid();
        i.isRecommendedKeep = m.value(QStringLiteral("keep")).toBool();
        i.containedItemCount = int(m.value(QStringLiteral("contained")).toInteger());
        i.isSelected = m.value(QStringLiteral("selected")).toBool();
        out.append(std::move(i));
    }
    return true;
}

QCborArray textArray(const QStringList& list)
{
    QCborArray a;
    for (const QString& s : list)
        a.append(s);
    return a;
}

} // namespace

QByteArray encodeWalkReport(const WalkReport& report)
{
    const NetworkRootScanResult& r = report.result;
    QCborMap result;
    result.insert(QStringLiteral("items"), itemArray(r.items));
    result.insert(QStringLiteral("candidates"), itemArray(r.duplicateCandidates));
    result.insert(QStringLiteral("files"), r.fileCount);
    result.insert(QStringLiteral("wait"), r.metadataWaitTime);
    result.insert(QStringLiteral("accessible"), r.isAccessible);
    result.insert(QStringLiteral("ignored"), textArray(r.ignoredProtectedFolders));

    const ScanRootRecord& rec = report.record;
    QCborMap record;
    record.insert(QStringLiteral("path"), rec.path);
    // CBOR integers are signed 64-bit in Qt, so a device number above that range is stored as a
    // negative one; the cast back to quint64 on decoding restores the same bits.
    record.insert(QStringLiteral("device"), qint64(rec.device));
    record.insert(QStringLiteral("accessible"), rec.accessible);
    // With no mount the key is left out altogether, and the decoder then leaves rec.mount unset.
    if (rec.mount) {
        QCborMap mount;
        mount.insert(QStringLiteral("major"), qint64(rec.mount->major));
        mount.insert(QStringLiteral("minor"), qint64(rec.mount->minor));
        mount.insert(QStringLiteral("point"), rec.mount->mountPoint);
        mount.insert(QStringLiteral("type"), rec.mount->fsType);
        mount.insert(QStringLiteral("source"), rec.mount->source);
        record.insert(QStringLiteral("mount"), mount);
    }

    QCborMap all;
    all.insert(QStringLiteral("result"), result);
    all.insert(QStringLiteral("record"), record);
    return QCborValue(all).toCbor();
}

// Returns either a report or nothing: a parse error, such as bytes cut off midway, or a bad item
// drops everything read so far.
std::optional<WalkReport> decodeWalkReport(const QByteArray& bytes)
{
    QCborParserError error;
    const QCborValue all = QCborValue::fromCbor(bytes, &error);
    if (error.error != QCborError::NoError || !all.isMap())
        return std::nullopt;
    // A missing or mistyped half becomes an empty map, which the test below refuses. That test
    // looks at one required key from each half.
    const QCborMap result = all.toMap().value(QStringLiteral("result")).toMap();
    const QCborMap record = all.toMap().value(QStringLiteral("record")).toMap();
    if (!result.value(QStringLiteral("accessible")).isBool() || !record.value(QStringLiteral("path")).isString())
        return std::nullopt;

    WalkReport out;
    NetworkRootScanResult& r = out.result;
    if (!readItems(result.value(QStringLiteral("items")), r.items)
        || !readItems(result.value(QStringLiteral("candidates")), r.duplicateCandidates))
        return std::nullopt;
    r.fileCount = result.value(QStringLiteral("files")).toInteger();
    r.metadataWaitTime = result.value(QStringLiteral("wait")).toDouble();
    r.isAccessible = result.value(QStringLiteral("accessible")).toBool();
    for (const QCborValue& s : result.value(QStringLiteral("ignored")).toArray())
        r.ignoredProtectedFolders.append(s.toString());

    ScanRootRecord& rec = out.record;
    rec.path = record.value(QStringLiteral("path")).toString();
    rec.device = quint64(record.value(QStringLiteral("device")).toInteger());
    rec.accessible = record.value(QStringLiteral("accessible")).toBool();
    if (const QCborValue mv = record.value(QStringLiteral("mount")); mv.isMap()) {
        const QCborMap m = mv.toMap();
        MountEntry e;
        e.major = quint32(m.value(QStringLiteral("major")).toInteger());
        e.minor = quint32(m.value(QStringLiteral("minor")).toInteger());
        e.mountPoint = m.value(QStringLiteral("point")).toString();
        e.fsType = m.value(QStringLiteral("type")).toString();
        e.source = m.value(QStringLiteral("source")).toString();
        rec.mount = std::move(e);
    }
    return out;
}

// Builds option and value pairs, for example "--sensitive-skipped" "1" up to "--" "/mnt/share".
// remoteVolume and mountPoint are not passed on, since walkFolder works them out from the mount
// table.
QStringList walkArguments(const QString& root, const WalkOptions& o, const QString& mountInfoPath)
{
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    QStringList a{QStringLiteral("--sensitive-skipped"), flag(o.ignoreSensitiveFolders), QStringLiteral("--cross-platform"),
        flag(o.detectCrossPlatformJunk), QStringLiteral("--links-skipped"), flag(o.skipSymlinks)};
    if (!mountInfoPath.isEmpty())
        a << QStringLiteral("--mountinfo") << mountInfoPath;
    // Last, after "--", so that a folder whose name starts with a dash is still a folder.
    a << QStringLiteral("--") << root;
    return a;
}

// Reads two arguments at a time, and the single successful return is at "--". An option left out
// keeps its WalkOptions default, and one given twice takes the later value.
std::optional<WalkRequest> parseWalkArguments(const QStringList& a)
{
    WalkRequest r;
    for (qsizetype i = 0; i < a.size(); i += 2) {
        if (a[i] == QLatin1String("--")) {
            // The folder must be the very last argument and an absolute path. With the three
            // switches, "--" sits at index 6 of 8 arguments, so 6 + 2 matches; anything after the
            // folder is refused.
            if (i + 2 != a.size() || !a[i + 1].startsWith(QLatin1Char('/')))
                return std::nullopt;
            r.root = a[i + 1];
            return r;
        }
        if (i + 1 >= a.size())
            return std::nullopt;
        const QString& value = a[i + 1];
        // Any value other than "1" switches the option off, without an error.
        const bool on = value == QLatin1String("1");
        if (a[i] == QLatin1String("--sensitive-skipped"))
            r.options.ignoreSensitiveFolders = on;
        else if (a[i] == QLatin1String("--cross-platform"))
            r.options.detectCrossPlatformJunk = on;
        else if (a[i] == QLatin1String("--links-skipped"))
            r.options.skipSymlinks = on;
        else if (a[i] == QLatin1String("--mountinfo"))
            r.mountInfoPath = value;
        else
            return std::nullopt;
    }
    // Reached when the arguments end without "--", which includes an empty list: no folder was
    // named.
    return std::nullopt;
}

// Overwrites both fields whatever they held. When no mount contains the folder, the walk counts as
// local and has no mount point.
void placeWalk(const QString& root, const QList<MountEntry>& table, WalkOptions& o)
{
    const auto mount = containingMount(root, table);
    o.remoteVolume = mount && isNetworkMount(*mount, root);
    o.mountPoint = mount ? mount->mountPoint : QString();
}

WalkReport walkFolder(const WalkRequest& request)
{
    // Read once and used for the placing, the record and the network test, so that all three judge
    // by the same state of the mounts.
    const QList<MountEntry> table = Volumes::mountTable(request.mountInfoPath);
    WalkOptions o = request.options;
    placeWalk(request.root, table, o);
    WalkReport out;
    out.record = recordScanRoot(request.root, table);
    // The folder's own device decides, now that it has been reached: a local folder that took a
    // share's place, or a path that leads off the share, is not walked (and so offers nothing).
    if (!out.record.accessible || !isNetworkFolder(out.record.path, out.record.device, table))
        return out;
    // No stop token is passed, so the walk cannot be ended from within; it runs until the tree is
    // done.
    out.result = scanRoot(request.root, o);
    return out;
}

} // namespace sz::shares
