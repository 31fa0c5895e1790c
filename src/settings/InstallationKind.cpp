/*
 * Works out how the executable was installed by asking two sources in turn. dpkg-query comes first
 * and its answer is parsed by dpkgOwnsExecutable; if that does not settle it, the manifest at the
 * path from manifestPathFor is read. When neither names the executable, the result keeps its
 * default kind, BuildTree.
 */
#include "settings/InstallationKind.h"

#include "platform/ProcessRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sz::settings {

QString manifestPathFor(const QString& executable)
{
    // /usr/bin/x gives /usr/share/sorvana-dazovur/install-manifest.txt. The ".." is folded away
    // because detectInstallation compares this path as text with cleaned manifest lines.
    const QString bin = QFileInfo(executable).absolutePath();
    return QDir::cleanPath(bin + QStringLiteral("/../share/sorvana-dazovur/install-manifest.txt"));
}

bool dpkgOwnsExecutable(const QByteArray& output, const QString& executable)
{
    // "sorvana-dazovur: /usr/bin/sorvana-dazovur" or "sorvana-dazovur:amd64: /usr/bin/…"
    for (const QByteArray& raw : output.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // The separator is a colon with a space, so the colon in "sorvana-dazovur:amd64" stays in
        // the owner part.
        const qsizetype sep = line.lastIndexOf(QStringLiteral(": "));
        if (sep < 0 || line.mid(sep + 2) != executable)
            continue;
        const QString owner = line.left(sep);
        // A path shared by several packages has them all before the separator, joined by commas;
        // one match is enough.
        for (const QString& name : owner.split(QStringLiteral(", "))) {
            const QString package = name.section(QLatin1Char(':'), 0, 0);
            if (package == QLatin1String(kPackageName))
                return true;
        }
    }
    return false;
}

Installation detectInstallation(const QString& executable, ProcessRunner& runner, const QString& dpkgQuery)
{
    Installation in;
    in.executable = QFileInfo(executable).absoluteFilePath();
    if (QFileInfo(dpkgQuery).isExecutable()) {
        const ProcessResult r = runner.run(dpkgQuery, {QStringLiteral("-S"), in.executable});
        if (r.exitedNormally && r.exitCode == 0 && dpkgOwnsExecutable(r.standardOutput, in.executable)) {
            in.kind = Installation::Kind::Package;
            return in;
        }
    }
    const QString manifest = manifestPathFor(in.executable);
    QFile f(manifest);
    if (f.open(QIODevice::ReadOnly)) {
        QStringList files;
        for (const QByteArray& raw : f.readAll().split('\n')) {
            const QString path = QString::fromUtf8(raw).trimmed();
            if (path.startsWith(QLatin1Char('/')))
                files << QDir::cleanPath(path);
        }
        if (files.contains(in.executable)) {
            // The manifest is added only if it does not list itself, so it appears in
            // manifestFiles either way.
            if (!files.contains(manifest))
                files << manifest;
            in.kind = QFileInfo(manifest).ownerId() == 0 ? Installation::Kind::SystemInstall : Installation::Kind::Manifest;
            in.manifestPath = manifest;
            in.manifestFiles = files;
        }
    }
    return in;
}

} // namespace sz::settings
