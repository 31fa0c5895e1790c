#include "platform/AdminShell.h"
#include "platform/ProcessRunner.h"

#include <QFileInfo>

#include <sys/stat.h>

#ifndef SZ_INSTALLED_HELPER
#error "SZ_INSTALLED_HELPER names where the install puts the helper (set by src/platform/CMakeLists.txt)"
#endif

namespace sz {

namespace {

// pkexec's one place on Debian. Never looked for on PATH: a folder of the user's that comes first
// there (~/.local/bin) would be handed the helper's command line and could show a password
// prompt of its own.
constexpr const char* kSystemPkexec = "/usr/bin/pkexec";

} // namespace

PkexecAdminShell::PkexecAdminShell(QString helperPath, QString pkexecPath)
    : m_helper(std::move(helperPath)),
      m_pkexec(pkexecPath.isEmpty() ? QString::fromLatin1(kSystemPkexec) : std::move(pkexecPath))
{
}

QString PkexecAdminShell::installedHelperPath() { return QStringLiteral(SZ_INSTALLED_HELPER); }

bool PkexecAdminShell::isTrustedRootFile(const QString& path)
{
    if (!path.startsWith(QLatin1Char('/')))
        return false;
    struct stat st {};
    const QByteArray native = path.toLocal8Bit();
    if (::lstat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (st.st_uid != 0 || (st.st_mode & (S_IWGRP | S_IWOTH)))
        return false;
    // Every folder above it up to "/": root-owned, a real folder, not writable by others
    // (a sticky world-writable folder such as /tmp does not count: anyone may place files there).
    QByteArray dir = native;
    while (true) {
        const qsizetype slash = dir.lastIndexOf('/');
        dir = slash <= 0 ? QByteArray("/") : dir.left(slash);
        struct stat ds {};
        if (::lstat(dir.constData(), &ds) != 0 || !S_ISDIR(ds.st_mode))
            return false;
        if (ds.st_uid != 0 || (ds.st_mode & (S_IWGRP | S_IWOTH)))
            return false;
        if (dir == "/")
            return true;
    }
}

AdminShell::Availability PkexecAdminShell::availability() const
{
    if (!QFileInfo::exists(m_helper) && !QFileInfo(m_helper).isSymLink())
        return Availability::NeedsInstalledProgram;
    if (!isTrustedRootFile(m_helper))
        return Availability::HelperNotTrusted;
    if (!QFileInfo(m_pkexec).isExecutable())
        return Availability::NoPkexec;
    return Availability::Available;
}

AdminShell::Outcome PkexecAdminShell::run(Verb verb, const QStringList& arguments, std::chrono::milliseconds timeout)
{
    Outcome out;
    const Availability a = availability();
    if (a != Availability::Available) {
        out.status = Outcome::Status::NotAvailable;
        out.message = availabilityText(a);
        return out;
    }
    QStringList args;
    args << m_helper << helperArguments(verb, arguments);
    ProcessRunner::Options options;
    options.timeout = timeout;
    // pkexec authorises the process that started it: that must be the program itself, so an
    // authentication agent registered for the program's process is the one that asks.
    options.asOwnChild = true;
    const ProcessResult r = ProcessRunner::shared().run(m_pkexec, args, options);
    if (!r.started) {
        out.status = Outcome::Status::Failed;
        out.message = r.errorText;
        return out;
    }
    if (r.timedOut) {
        out.status = Outcome::Status::TimedOut;
        out.message = QStringLiteral("The privileged helper did not finish in time.");
        out.records = parseRecords(r.standardOutput);
        out.output = r.standardOutput;
        return out;
    }
    // pkexec: 126 when the dialog was dismissed or the user is not authorised, 127 when the
    // authentication failed or the helper could not be run.
    if (r.exitedNormally && (r.exitCode == 126 || r.exitCode == 127)) {
        out.status = Outcome::Status::NotAuthorized;
        out.message = QString::fromUtf8(r.standardError).trimmed();
        return out;
    }
    out.records = parseRecords(r.standardOutput);
    out.output = r.standardOutput;
    if (!r.exitedNormally || (r.exitCode != 0 && out.records.isEmpty())) {
        out.status = Outcome::Status::Failed;
        out.message = QString::fromUtf8(r.standardError).trimmed();
        return out;
    }
    out.status = Outcome::Status::Completed;
    return out;
}

} // namespace sz
