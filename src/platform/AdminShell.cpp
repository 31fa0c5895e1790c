#include "platform/AdminShell.h"

#include <atomic>

namespace sz {

QString AdminShell::verbName(Verb verb)
{
    switch (verb) {
    case Verb::Cleanup: return QStringLiteral("cleanup");
    case Verb::DropCaches: return QStringLiteral("drop-caches");
    case Verb::MaintenanceBatch: return QStringLiteral("maintenance");
    case Verb::UnitEnable: return QStringLiteral("unit-enable");
    case Verb::UnitDisable: return QStringLiteral("unit-disable");
    case Verb::UnitRemove: return QStringLiteral("unit-remove");
    case Verb::VerifyFileSystem: return QStringLiteral("fsck-verify");
    case Verb::RepairFileSystem: return QStringLiteral("fsck-repair");
    case Verb::SmartRead: return QStringLiteral("smart-read");
    case Verb::InstallUpdate: return QStringLiteral("install-update");
    case Verb::RemovePackage: return QStringLiteral("remove-package");
    case Verb::RemoveInstall: return QStringLiteral("remove-install");
    case Verb::RemoveSystemModels: return QStringLiteral("remove-system-models");
    }
    return {};
}

QStringList AdminShell::helperArguments(Verb verb, const QStringList& arguments)
{
    QStringList out;
    out.reserve(arguments.size() + 1);
    out << verbName(verb);
    out << arguments;
    return out;
}

QList<AdminShell::Verb> AdminShell::allVerbs()
{
    QList<Verb> verbs;
    for (int v = 0; v <= int(Verb::RemoveSystemModels); ++v)
        verbs << Verb(v);
    return verbs;
}

QStringList AdminShell::cleanupArguments(const QStringList& remove, const QList<PurgeStep>& purges, bool flushDns)
{
    QStringList out;
    if (!remove.isEmpty())
        out << QStringLiteral("remove") << remove;
    for (const PurgeStep& p : purges)
        if (!p.folders.isEmpty())
            out << QStringLiteral("purge-older-than") << QString::number(p.days) << p.folders;
    if (flushDns)
        out << QStringLiteral("flush-dns");
    return out;
}

QList<AdminShell::Record> AdminShell::parseRecords(const QByteArray& output)
{
    QList<Record> records;
    QList<QByteArray> fields;
    qsizetype start = 0;
    for (qsizetype i = 0; i < output.size(); ++i) {
        if (output.at(i) != '\0')
            continue;
        fields << output.mid(start, i - start);
        start = i + 1;
        if (fields.size() == 3) {
            Record r;
            if (fields[0] == "ok")
                r.status = Record::Status::Ok;
            else if (fields[0] == "unavailable")
                r.status = Record::Status::Unavailable;
            else
                r.status = Record::Status::Failed;
            r.path = QString::fromUtf8(fields[1]);
            r.detail = QString::fromUtf8(fields[2]);
            records << r;
            fields.clear();
        }
    }
    return records;
}

QString AdminShell::availabilityText(Availability availability)
{
    switch (availability) {
    case Availability::Available: return {};
    case Availability::NeedsInstalledProgram:
        return QStringLiteral("Privileged steps need the installed program (its helper is not installed).");
    case Availability::HelperNotTrusted:
        return QStringLiteral("The privileged helper is not root-owned in a root-owned folder; it was not run.");
    case Availability::NoPkexec: return QStringLiteral("pkexec is not installed.");
    }
    return {};
}

QString AdminShell::shellQuote(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('\'');
    for (const QChar c : text) {
        if (c == QLatin1Char('\''))
            out += QStringLiteral("'\\''");
        else
            out += c;
    }
    out += QLatin1Char('\'');
    return out;
}

namespace {
std::atomic<AdminShell*> g_shell{nullptr};
}

AdminShell& AdminShell::shared()
{
    if (AdminShell* s = g_shell.load(std::memory_order_acquire))
        return *s;
    static PkexecAdminShell machine;
    return machine;
}

void AdminShell::setShared(AdminShell* shell) { g_shell.store(shell, std::memory_order_release); }

} // namespace sz
