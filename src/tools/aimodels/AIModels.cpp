/*
 * Finds the folders where local AI tools keep downloaded models, lists what lies in them with
 * sizes, and deletes chosen items. AIModelStores::standard turns the environment, the home and LM
 * Studio's settings into store folders, and findModels walks these and builds an AIModelFile for
 * each item. removeModels takes such items back and relies on the root and needsHelper fields that
 * findModels filled in. Nothing is remembered between calls, so a list may be out of date by the
 * time of a removal, which therefore looks at ordinary paths again before it deletes them.
 */
#include "tools/aimodels/AIModels.h"

#include "platform/AdminShell.h"
#include "platform/FileOps.h"
#include "platform/FolderSize.h"
#include "platform/Locations.h"
#include "platform/PathStat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <vector>

namespace sz::aimodels {

namespace {

// Adds the folder unless it is empty, relative, already listed (named the same way) or inside a
// base folder that is not used (a ~/.cache that links to the home holds the home's own folders,
// not the tools' stores).
void addStore(const Locations& l, QStringList& stores, const QString& folder)
{
    // An unset variable or a missing setting arrives here as an empty string, so callers need no
    // check of their own. A relative folder would depend on the working directory.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return;
    // The cleaned form is compared and stored, so "/data/models/" and "/data/models" count as one
    // store. Links are not resolved: two names for one folder remain two stores.
    const QString clean = QDir::cleanPath(folder);
    if (!stores.contains(clean) && !l.insideClosedBaseFolder(clean))
        stores << clean;
}

QString variable(const Locations& l, const char* name) { return l.environment(QString::fromLatin1(name)).value_or(QString()); }

} // namespace

std::optional<QString> lmStudioConfiguredFolder(const QString& settingsFile)
{
    QFile f(settingsFile);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most 1 MiB is read. A file cut there, like malformed JSON, parses to an empty object; the
    // key is then undefined and fails the string test below.
    const QJsonValue v = QJsonDocument::fromJson(f.read(1 << 20)).object().value(QStringLiteral("downloadsFolder"));
    if (!v.isString() || !QDir::isAbsolutePath(v.toString()))
        return std::nullopt;
    return QDir::cleanPath(v.toString());
}

AIModelStores AIModelStores::standard(const Locations& l)
{
    // Whether a folder exists is not checked here; findModels gets no items from a missing one.
    AIModelStores s;
    addStore(l, s.ollama, variable(l, "OLLAMA_MODELS"));
    addStore(l, s.ollama, l.home() + QStringLiteral("/.ollama/models"));
    s.ollamaSystem = QStringLiteral("/usr/share/ollama/.ollama/models");
    // OLLAMA_MODELS may name this very folder. Left in the list, it would show up twice, and one
    // of the two items would be deleted directly instead of through the helper.
    s.ollama.removeAll(s.ollamaSystem); // the service's folder is the helper's
    const QStringList lmStudioSettings{
        l.home() + QStringLiteral("/.lmstudio/settings.json"), l.cacheHome() + QStringLiteral("/lm-studio/settings.json")};
    for (const QString& settings : lmStudioSettings)
        if (!l.insideClosedBaseFolder(settings))
            addStore(l, s.lmStudio, lmStudioConfiguredFolder(settings).value_or(QString()));
    addStore(l, s.lmStudio, l.cacheHome() + QStringLiteral("/lm-studio/models"));
    addStore(l, s.lmStudio, l.home() + QStringLiteral("/.lmstudio/models"));
    addStore(l, s.huggingFaceHub, variable(l, "HF_HUB_CACHE"));
    // The test comes before the suffix is added: an unset HF_HOME would otherwise turn into
    // "/hub", an absolute path that addStore accepts.
    if (const QString hfHome = variable(l, "HF_HOME"); QDir::isAbsolutePath(hfHome))
        addStore(l, s.huggingFaceHub, hfHome + QStringLiteral("/hub"));
    addStore(l, s.huggingFaceHub, l.cacheHome() + QStringLiteral("/huggingface/hub"));
    s.gpt4All = l.dataHome() + QStringLiteral("/nomic.ai/GPT4All");
    return s;
}

namespace {

// Gives sorted names, not paths, with hidden entries and dangling links included. A missing or
// unreadable folder gives an empty list, so callers can loop without a check.
QStringList entries(const QString& folder)
{
    QDir dir(folder);
    if (!dir.exists() || !QFileInfo(folder).isReadable())
        return {};
    return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Adds nothing when the folder has no known size or holds no bytes, so a caller can't assume that
// the last item of the list is the one it asked for.
void addFolderItem(QList<AIModelFile>& out, const QString& path, const QString& root, const QString& name, const QString& provider)
{
    const auto size = folderSize(path);
    if (!size || *size <= 0)
        return;
    AIModelFile m;
    m.name = name;
    m.path = path;
    m.size = *size;
    m.provider = provider;
    m.root = root;
    out << m;
}

} // namespace

std::optional<qint64> folderSize(const QString& path)
{
    // The program's one folder measure; a model with any part that cannot be read has no size.
    const foldersize::Result r = foldersize::measure(path);
    // A path that is no folder has no size either, which keeps stray files beside the model
    // folders of LM Studio and Hugging Face out of the list.
    if (!r.isFolder || r.unreadable > 0)
        return std::nullopt;
    return r.bytes;
}

QString huggingFaceName(const QString& entry)
{
    QString name = entry;
    // Only the models prefix is cut. The datasets prefix stays and its double dash becomes a
    // slash, which tells the two kinds apart. Single dashes survive: "models--org--my-model" gives
    // "org/my-model".
    name.remove(QStringLiteral("models--"));
    name.replace(QStringLiteral("--"), QStringLiteral("/"));
    return name;
}

QList<AIModelFile> findModels(const AIModelStores& stores)
{
    QList<AIModelFile> out;
    // The store itself is the item, so its root is the folder above: for /home/u/.ollama/models
    // that is /home/u/.ollama.
    for (const QString& store : stores.ollama)
        addFolderItem(out, store, QFileInfo(store).absolutePath(), QStringLiteral("Ollama Local Models"), QStringLiteral("Ollama"));
    if (!stores.ollamaSystem.isEmpty()) {
        addFolderItem(out, stores.ollamaSystem, stores.ollamaSystem, QStringLiteral("Ollama System Models"), QStringLiteral("Ollama"));
        // The call above may have added nothing. Without the path test, a user's own store at the
        // end of the list would be marked for the helper.
        if (!out.isEmpty() && out.back().path == stores.ollamaSystem)
            out.back().needsHelper = true;
    }
    for (const QString& store : stores.lmStudio) {
        for (const QString& publisher : entries(store)) {
            const QString publisherPath = store + QLatin1Char('/') + publisher;
            const QFileInfo info(publisherPath);
            // A linked publisher folder is passed over too, as the models behind it could lie
            // outside the store that confines their removal.
            if (info.isSymLink() || !info.isDir())
                continue; // a file at the top level is no model
            for (const QString& model : entries(publisherPath))
                addFolderItem(out, publisherPath + QLatin1Char('/') + model, store, publisher + QLatin1Char('/') + model,
                    QStringLiteral("LM Studio"));
        }
    }
    for (const QString& hub : stores.huggingFaceHub) {
        for (const QString& entry : entries(hub)) {
            if (!entry.startsWith(QLatin1String("models--")) && !entry.startsWith(QLatin1String("datasets--")))
                continue;
            addFolderItem(out, hub + QLatin1Char('/') + entry, hub, huggingFaceName(entry), QStringLiteral("HuggingFace"));
        }
    }
    for (const QString& entry : entries(stores.gpt4All)) {
        if (!entry.endsWith(QLatin1String(".gguf")) && !entry.endsWith(QLatin1String(".bin")))
            continue;
        const QString path = stores.gpt4All + QLatin1Char('/') + entry;
        // These models are single files, for which folderSize gives nothing, so the size comes
        // from the entry itself.
        const std::optional<pathstat::Info> st = pathstat::entry(path);
        if (!st || st->size <= 0)
            continue;
        AIModelFile m;
        m.name = entry;
        m.path = path;
        m.size = st->size;
        m.provider = QStringLiteral("GPT4All");
        m.root = stores.gpt4All;
        out << m;
    }
    return out;
}

namespace {

// The helper's run over the service's store; true when it reported the store emptied.
bool removeThroughHelper(const AIModelFile& m, const std::function<void(const QString&)>& logLine, AdminShell* admin)
{
    auto fail = [&](const QString& why) {
        if (logLine)
            logLine(QStringLiteral("Failed to delete %1: %2").arg(m.path, why));
        return false;
    };
    if (!admin)
        return fail(AdminShell::availabilityText(AdminShell::Availability::NeedsInstalledProgram));
    if (const auto a = admin->availability(); a != AdminShell::Availability::Available)
        return fail(AdminShell::availabilityText(a));
    const AdminShell::Outcome o = admin->run(AdminShell::Verb::RemoveSystemModels, {}, std::chrono::minutes(10));
    if (o.status != AdminShell::Outcome::Status::Completed)
        return fail(o.message.isEmpty() ? QStringLiteral("the helper did not complete") : o.message);
    // A completed run is not yet a success: exactly one record with status Ok is required.
    // Otherwise the first record's detail is logged, or a fixed text when there is none.
    if (o.records.size() != 1 || o.records.first().status != AdminShell::Record::Status::Ok)
        return fail(o.records.isEmpty() ? QStringLiteral("the helper gave no answer") : o.records.first().detail);
    return true;
}

} // namespace

QList<AIModelFile> removeModels(
    const QList<AIModelFile>& models, const std::function<void(const QString&)>& logLine, AdminShell* admin, std::stop_token stop)
{
    QList<AIModelFile> removed;
    for (const AIModelFile& m : models) {
        // Tested only between models, so a removal already begun runs to its end and its outcome
        // still reaches the returned list.
        if (stop.stop_requested())
            break;
        if (m.needsHelper) {
            if (removeThroughHelper(m, logLine, admin))
                removed << m;
            continue;
        }
        const QFileInfo info(m.path);
        // exists() follows links and is false for a dangling one; the second test keeps such a
        // link removable.
        if (!info.exists() && !info.isSymLink())
            continue;
        const FileOpResult r = FileOps::removeItem(m.path, m.root);
        // QFileInfo caches what it has read, so a new object is needed to see the state after the
        // removal. A reported success counts only if the path is really gone, dangling link
        // included.
        const QFileInfo after(m.path);
        if (r.ok && (after.exists() || after.isSymLink())) {
            if (logLine)
                logLine(QStringLiteral("Failed to delete (file still exists): ") + m.path);
            continue;
        }
        if (!r.ok) {
            if (logLine)
                logLine(QStringLiteral("Failed to delete %1: %2").arg(m.path, r.error));
            continue;
        }
        removed << m;
    }
    return removed;
}

} // namespace sz::aimodels
