#include "app/TestHooks.h"

#ifdef SZ_TEST_HOOKS

#include "platform/AdminShell.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <mutex>

namespace sz {

namespace {

// Records each privileged step in a file instead of running it.
class RecordingAdminShell final : public AdminShell {
public:
    explicit RecordingAdminShell(QString file) : m_file(std::move(file)) {}
    Availability availability() const override { return Availability::Available; }
    Outcome run(Verb verb, const QStringList& arguments, std::chrono::milliseconds) override
    {
        QStringList fields{verbName(verb)};
        fields << arguments;
        if (verb == Verb::InstallUpdate && !arguments.isEmpty()) {
            QFile package(arguments.first());
            fields << (package.open(QIODevice::ReadOnly)
                    ? QString::fromLatin1(QCryptographicHash::hash(package.readAll(), QCryptographicHash::Sha256).toHex())
                    : QStringLiteral("unreadable"));
        }
        {
            std::lock_guard g(m_mutex);
            QFile out(m_file);
            if (out.open(QIODevice::Append))
                out.write(fields.join(QLatin1Char('\t')).toUtf8() + '\n');
        }
        Outcome o;
        o.status = Outcome::Status::Completed;
        if (verb != Verb::Cleanup) {
            o.records << Record{Record::Status::Ok, arguments.value(0, verbName(verb)), {}};
            return o;
        }
        // A clean-up is answered as the helper answers it: a record for each path of its steps,
        // in order, and one for the flush.
        bool purging = false;
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QString& a = arguments[i];
            if (a == QLatin1String("purge-older-than")) {
                purging = true;
                ++i; // its day count
            } else if (a == QLatin1String("remove")) {
                purging = false;
            } else if (a == QLatin1String("flush-dns")) {
                o.records << Record{Record::Status::Ok, a, {}};
            } else {
                o.records << Record{Record::Status::Ok, a, purging ? QStringLiteral("0 0") : QString()};
            }
        }
        return o;
    }

private:
    QString m_file;
    std::mutex m_mutex;
};

} // namespace

void installTestHooks()
{
    const QString cert = qEnvironmentVariable("SORVANA_TEST_TRUST_CERT");
    if (!cert.isEmpty()) {
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.addCaCertificates(QSslCertificate::fromPath(cert, QSsl::Pem));
        QSslConfiguration::setDefaultConfiguration(c);
    }
    const QString record = qEnvironmentVariable("SORVANA_TEST_ADMIN_RECORD");
    const QString launcher = qEnvironmentVariable("SORVANA_TEST_ADMIN_LAUNCHER");
    if (!record.isEmpty())
        AdminShell::setShared(new RecordingAdminShell(record));
    else if (!launcher.isEmpty())
        AdminShell::setShared(new PkexecAdminShell(PkexecAdminShell::installedHelperPath(), launcher));
}

} // namespace sz

#else

namespace sz {
void installTestHooks() {}
} // namespace sz

#endif
