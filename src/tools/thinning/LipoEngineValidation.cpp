/*
 * Checks an application after thinning and reports the outcome as four flags, changing nothing on
 * disk. A bundle is judged by walking its tree and reading the architectures of the inner files.
 * Any other path goes to the folder check, which compares the folder with the record of its
 * thinning, when there is one. A failed check only lowers a flag, so the caller has to read the
 * result to learn of it.
 */
#include "tools/thinning/LipoEngine.h"

#include "platform/PathStat.h"
#include "tools/thinning/BundleFiles.h"
#include "tools/thinning/LipoEngineFiles.h"

#include <QDir>
#include <QFileInfo>

namespace sz::thinning {

// ---- Validation ----

LipoValidationResult LipoEngine::validateFolder(const QString& folder) const
{
    LipoValidationResult r;
    std::optional<ThinningRecord> record;
    {
        // The lock covers only the copying of the record; the slower disk checks below run on that
        // copy without holding up other users of the records.
        std::lock_guard g(m_foldersMutex);
        const auto it = m_records.constFind(QDir::cleanPath(folder));
        if (it != m_records.cend())
            record = *it;
    }
    // The program the folder was thinned with (finding it again would miss one that lost its
    // executable bit, which is what the check is for).
    const QString executable = record && !record->program.isEmpty() ? record->program : executablePath(folder);
    const ProgramFile program = readProgramFile(executable);
    const ArchitectureSet machO = architectures(executable);
    // Any recognised program format sets this flag, so a script passes although it is no Mach-O
    // file.
    r.executableIsMachO = program.format != ProgramFormat::none || machO.isMachO;
    r.currentArchitecturePresent = program.format == ProgramFormat::script || program.architectures.contains(m_s.currentArchitecture)
        || machO.names.contains(m_s.currentArchitecture);
    r.executableIsRunnable = !executable.isEmpty() && m_s.access.executable(executable);
    const bool readable = m_s.access.readable(folder) && QFileInfo(folder).isDir();
    // Without a size, only the kind and the read permission count. A recorded size of 0 is still
    // compared, because the test is whether a size was given.
    const auto present = [&](const QString& rel, std::optional<qint64> size) {
        const QString path = folder + QLatin1Char('/') + rel;
        const std::optional<pathstat::Info> st = pathstat::entry(path);
        return st && st->kind == pathstat::Kind::file && (!size || st->size == *size) && m_s.access.readable(path);
    };
    // The packs kept (the fallback among them) are all there and can be read.
    r.internalBinariesAreConsistent = readable;
    if (record)
        for (const QString& rel : record->keptPacks)
            r.internalBinariesAreConsistent = r.internalBinariesAreConsistent && present(rel, std::nullopt);
    // The folder holds every file it held after the removal, at the same size.
    r.bundleIsReadable = readable;
    // Stops at the first file that is missing, unreadable or of another size. Files added since
    // the removal are not looked at, and without a record the folder only has to be readable.
    if (record)
        for (auto it = record->files.cbegin(); it != record->files.cend() && r.bundleIsReadable; ++it)
            r.bundleIsReadable = present(it.key(), it.value());
    return r;
}

LipoValidationResult LipoEngine::validate(const QString& bundlePath) const
{
    if (!isBundlePath(bundlePath))
        return validateFolder(bundlePath);
    LipoValidationResult r;
    const QString executable = executablePath(bundlePath);
    const ArchitectureSet main = architectures(executable);
    const QString excluded = QFileInfo(executable).canonicalFilePath();
    const QString canonicalRoot = QFileInfo(bundlePath).canonicalFilePath();
    r.internalBinariesAreConsistent = true;
    for (const TreeEntry& e : walkTree(bundlePath)) {
        if (e.hidden || e.kind != TreeEntry::Kind::file || e.size < 8)
            continue;
        // The main executable has its own flag below. Canonical paths are compared so that a link
        // on the way to the bundle does not hide the match.
        if (!canonicalRoot.isEmpty() && join(canonicalRoot, e.relativePath) == excluded)
            continue;
        const QString path = join(bundlePath, e.relativePath);
        if (!m_s.access.readable(path))
            continue;
        const ArchitectureSet inner = architectures(path);
        // A file that is not Mach-O proves nothing either way. With arm64 as the current
        // architecture, an inner file holding only x86_64 fails the bundle, and one holding both
        // passes.
        if (inner.isMachO && !inner.names.contains(m_s.currentArchitecture)) {
            r.internalBinariesAreConsistent = false;
            break;
        }
    }
    r.currentArchitecturePresent = main.names.contains(m_s.currentArchitecture);
    r.executableIsRunnable = m_s.access.executable(executable);
    r.bundleIsReadable = m_s.access.readable(bundlePath) && QFileInfo(bundlePath).isDir();
    r.executableIsMachO = main.isMachO;
    return r;
}

} // namespace sz::thinning
