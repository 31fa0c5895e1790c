// Opening the store's file: reading it, and recovering from a file that cannot be read or parsed
// (kept as it is, or moved aside) and from values that cannot be restored (dropped alone).
#include "platform/Defaults.h"
#include "platform/DefaultsFiles.h"
#include "platform/DefaultsSideFiles.h"
#include "platform/PrivateFiles.h"

#include "platform/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace sz {

using namespace defaultsfiles;

void Defaults::load()
{
    // A run that ended while writing (a kill -9) left its whole temporary beside the file or a
    // side file; the next start removes it, and only what no writer holds.
    const QFileInfo file(m_path);
    privatefiles::removeAbandonedTemporaries(file.absolutePath(), [name = file.fileName()](const QString& target) { return target == name; });
    privatefiles::removeAbandonedTemporaries(sideFolder(), [](const QString& target) { return isSideFileName(target); });

    QByteArray bytes;
    QString readError;
    switch (readWholeFile(m_path, bytes, readError)) {
    case ReadOutcome::Missing: return;
    case ReadOutcome::Failed:
        // Nothing is known about what the file holds: it stays as it is, and so does every
        // setting in it for the next start that can read it.
        m_keepFileAsItIs = true;
        Log::diagnostic(QStringLiteral("Defaults"),
            QStringLiteral("could not read %1 (%2); running on defaults and leaving the file as it is").arg(m_path, readError));
        return;
    case ReadOutcome::Read:
        // A file an earlier version wrote under the umask (0644) becomes the user's alone now.
        privatefiles::narrowFile(m_path);
        break;
    }
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject() || !doc.object().value(QStringLiteral("values")).isObject()) {
        const QString problem = err.error != QJsonParseError::NoError ? err.errorString() : QStringLiteral("unexpected layout");
        // Keep the file that does not parse for the user or for support, with the side files it
        // may name; start from nothing.
        const QString stamp = asideStamp();
        const QString aside = m_path + stamp;
        const bool moved = QFile::rename(m_path, aside);
        if (moved)
            privatefiles::narrowFile(aside);
        if (moved && QFileInfo(sideFolder()).isDir() && QFile::rename(sideFolder(), sideFolder() + stamp))
            privatefiles::makeOwnFolder(sideFolder() + stamp);
        Log::diagnostic(QStringLiteral("Defaults"),
            QStringLiteral("could not parse %1 (%2); %3, starting empty")
                .arg(m_path, problem, moved ? QStringLiteral("kept it as ") + aside : QStringLiteral("left it in place")));
        return;
    }
    const QJsonObject o = doc.object().value(QStringLiteral("values")).toObject();
    QStringList dropped;
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QJsonObject tagged = it.value().toObject();
        if (tagged.size() == 1 && tagged.contains(QLatin1String("side"))) {
            loadSideReference(it.key(), tagged.value(QLatin1String("side")).toObject(), dropped);
            continue;
        }
        bool ok = true;
        QVariant v = decode(it.value(), &ok);
        if (!ok) {
            dropped << it.key();
            continue;
        }
        m_values.insert(it.key(), std::move(v));
        m_persisted.insert(it.key(), Persisted{0, it.value(), std::nullopt});
    }
    if (!dropped.isEmpty())
        Log::diagnostic(QStringLiteral("Defaults"),
            QStringLiteral("dropped values of %1 that could not be restored: %2").arg(m_path, dropped.join(QStringLiteral(", "))));
}

} // namespace sz
