#include "monitor/ModelCatalogue.h"
#include "platform/SettingsKeys.h"

#include "monitor/ModelTables.h"
#include "platform/Defaults.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace sz::monitor {

namespace {

const QHash<QString, QString>& table(const tables::ModelRow* rows, int count)
{
    // Built once per table; the tables are constant.
    static QHash<const void*, QHash<QString, QString>> built;
    static std::mutex m;
    std::lock_guard g(m);
    auto it = built.find(rows);
    if (it == built.end()) {
        QHash<QString, QString> h;
        for (int i = 0; i < count; ++i)
            h.insert(QString::fromUtf8(rows[i].key), QString::fromUtf8(rows[i].value));
        it = built.insert(rows, h);
    }
    return *it;
}

std::optional<ServerMacModel> modelFrom(const QJsonValue& v)
{
    const QJsonObject o = v.toObject();
    if (!o.value(QLatin1String("identifier")).isString() || !o.value(QLatin1String("marketingName")).isString()
        || !o.value(QLatin1String("deviceFamily")).isString())
        return std::nullopt;
    return ServerMacModel{o.value(QLatin1String("identifier")).toString(), o.value(QLatin1String("marketingName")).toString(),
        o.value(QLatin1String("deviceFamily")).toString()};
}

const QString kRule = QString(80, QLatin1Char('-'));

} // namespace

ModelCatalogue& ModelCatalogue::shared()
{
    static ModelCatalogue* catalogue = [] {
        auto* c = new ModelCatalogue(Defaults::standard());
        // The service client may store the catalogue itself; what it stored is read again.
        NotificationCenter::defaultCenter().addObserver(NoticeName::modelCatalogueUpdated, [c](const auto&) {
            std::lock_guard g(c->m_mutex);
            c->m_loaded = false;
        });
        return c;
    }();
    return *catalogue;
}

void ModelCatalogue::loadOnce()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_server.clear();
    const auto data = sz::prefs::read(m_defaults, sz::prefs::cached_server_mac_models);
    if (!data)
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(*data);
    // Our form is an object keyed by identifier; a plain list of records reads as well.
    if (doc.isObject()) {
        const QJsonObject o = doc.object();
        for (auto it = o.begin(); it != o.end(); ++it) {
            const auto m = modelFrom(it.value());
            if (!m) {
                m_server.clear();
                return;
            }
            m_server.insert(it.key(), *m);
        }
    } else if (doc.isArray()) {
        for (const QJsonValue& v : doc.array())
            if (const auto m = modelFrom(v))
                m_server.insert(m->identifier, *m);
    }
}

std::optional<ServerMacModel> ModelCatalogue::entry(const QString& identifier)
{
    std::lock_guard g(m_mutex);
    loadOnce();
    if (const auto it = m_server.constFind(identifier); it != m_server.cend())
        return *it;
    return std::nullopt;
}

std::optional<QString> ModelCatalogue::builtInName(const QString& identifier)
{
    const auto& names = table(tables::kMarketingNames, tables::kMarketingNameCount);
    if (const auto it = names.constFind(identifier); it != names.cend())
        return *it;
    return std::nullopt;
}

QString ModelCatalogue::marketingName(const QString& identifier)
{
    if (const auto e = entry(identifier); e && !e->marketingName.isEmpty())
        return e->marketingName;
    return builtInName(identifier).value_or(identifier);
}

QString ModelCatalogue::productionYear(const QString& identifier) const
{
    const auto& years = table(tables::kProductionYears, tables::kProductionYearCount);
    if (const auto it = years.constFind(identifier); it != years.cend())
        return *it;
    for (int i = 0; i < tables::kYearPrefixCount; ++i)
        if (identifier.startsWith(QLatin1String(tables::kYearPrefixes[i].key)))
            return QString::fromUtf8(tables::kYearPrefixes[i].value);
    return QStringLiteral("--");
}

QString ModelCatalogue::deviceFamily(const QString& identifier)
{
    if (const auto e = entry(identifier); e && !e->deviceFamily.isEmpty())
        return e->deviceFamily;
    return deviceFamily(identifier, marketingName(identifier));
}

QString ModelCatalogue::deviceFamily(const QString& identifier, const std::optional<QString>& marketingName)
{
    const QString t = identifier.trimmed();
    if (t.startsWith(QLatin1String("MacBook")))
        return QStringLiteral("macbook");
    if (t.startsWith(QLatin1String("iMac")))
        return QStringLiteral("imac");
    if (t.startsWith(QLatin1String("Macmini")) || t.startsWith(QLatin1String("MacPro")))
        return QStringLiteral("macmini");
    if (t.startsWith(QLatin1String("Mac")) && t.size() > 3 && t.at(3).isDigit()) {
        const QString name = (marketingName ? *marketingName : builtInName(t).value_or(t)).toLower();
        if (name.contains(QLatin1String("book")) || name.contains(QLatin1String("air")))
            return QStringLiteral("macbook");
        if (name.contains(QLatin1String("imac")))
            return QStringLiteral("imac");
        if (name.contains(QLatin1String("mini")) || name.contains(QLatin1String("studio")) || name.contains(QLatin1String("mac pro")))
            return QStringLiteral("macmini");
    }
    return QStringLiteral("macbook");
}

void ModelCatalogue::store(const QList<ServerMacModel>& models, const QString& thisMachine)
{
    QHash<QString, ServerMacModel> map;
    for (const ServerMacModel& m : models)
        map.insert(m.identifier, m);
    QJsonObject o;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        o.insert(it.key(),
            QJsonObject{{QStringLiteral("identifier"), it->identifier}, {QStringLiteral("marketingName"), it->marketingName},
                {QStringLiteral("deviceFamily"), it->deviceFamily}});
    {
        std::lock_guard g(m_mutex);
        m_server = map;
        m_loaded = true;
    }
    sz::prefs::write(m_defaults, sz::prefs::cached_server_mac_models, QJsonDocument(o).toJson(QJsonDocument::Compact));
    for (const QString& line : divergenceLog(models, thisMachine))
        std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
    MainThread::post([] { NotificationCenter::defaultCenter().post(NoticeName::modelCatalogueUpdated); });
}

QStringList ModelCatalogue::divergenceLog(const QList<ServerMacModel>& models, const QString& machine)
{
    const QString tag = QStringLiteral("[MachineInfoManager/Models]");
    if (models.isEmpty())
        return {tag + QStringLiteral(" 📡 Nenhum modelo retornado pelo servidor.")};
    struct Divergence {
        QString identifier, localName, localFamily, serverName, serverFamily;
        bool name, family;
    };
    QList<Divergence> divergences;
    QList<ServerMacModel> added;
    int identical = 0;
    for (const ServerMacModel& m : models) {
        const auto local = builtInName(m.identifier);
        if (!local) {
            added.append(m);
            continue;
        }
        const QString localFamily = deviceFamily(m.identifier, local);
        const bool name = !m.marketingName.isEmpty() && m.marketingName != *local;
        const bool family = !m.deviceFamily.isEmpty() && m.deviceFamily != localFamily;
        if (name || family)
            divergences.append({m.identifier, *local, localFamily, m.marketingName, m.deviceFamily, name, family});
        else
            ++identical;
    }
    const QChar q(QLatin1Char('"'));
    QStringList out;
    out << kRule << QStringLiteral("🖥️ ") + tag + QStringLiteral(" CATÁLOGO DE MODELOS MAC DO PAINEL ADMIN")
        << QStringLiteral("   Total de modelos recebidos do servidor: %1").arg(models.size())
        << QStringLiteral("   Modelos idênticos à base local: %1").arg(identical)
        << QStringLiteral("   Modelos com divergência cadastrada: %1").arg(divergences.size())
        << QStringLiteral("   Novos modelos (não existentes na base local): %1").arg(added.size()) << kRule;
    if (!divergences.isEmpty()) {
        out << QStringLiteral("⚠️ ") + tag + QStringLiteral(" DIVERGÊNCIAS DETECTADAS (%1 modelo(s)):").arg(divergences.size());
        int n = 0;
        for (const Divergence& d : divergences) {
            out << QStringLiteral("   [%1] ID: '%2'").arg(++n).arg(d.identifier);
            if (d.name)
                out << QStringLiteral("       • Nome Comercial:") << QStringLiteral("         - Local:  ") + q + d.localName + q
                    << QStringLiteral("         - Server: ") + q + d.serverName + q + QStringLiteral(" (PREVALECE)");
            if (d.family)
                out << QStringLiteral("       • Categoria de Aparelho:") << QStringLiteral("         - Local:  ") + d.localFamily
                    << QStringLiteral("         - Server: ") + d.serverFamily + QStringLiteral(" (PREVALECE)");
        }
    } else {
        out << QStringLiteral("✅ ") + tag + QStringLiteral(" Todos os modelos coincidem com a base local. Nenhuma divergência encontrada.");
    }
    out << kRule;
    if (!added.isEmpty()) {
        out << QStringLiteral("➕ ") + tag + QStringLiteral(" NOVOS MODELOS ADICIONADOS PELO ADMIN (%1 modelo(s)):").arg(added.size());
        int n = 0;
        for (const ServerMacModel& m : added)
            out << QStringLiteral("   [%1] ID: '%2' -> Nome: ").arg(++n).arg(m.identifier) + q + m.marketingName + q
                    + QStringLiteral(" | Categoria: ") + m.deviceFamily;
        out << kRule;
    }
    const QString id = machine.trimmed().isEmpty() ? QStringLiteral("Mac") : machine.trimmed();
    out << QStringLiteral("💻 ") + tag + QStringLiteral(" RESOLUÇÃO DESTA MÁQUINA LOCAL:")
        << QStringLiteral("   • Identificador Técnico: ") + id << QStringLiteral("   • Nome Comercial Ativo:  ") + q + marketingName(id) + q
        << QStringLiteral("   • Categoria/Ilustração:  ") + deviceFamily(id);
    const auto mine = std::find_if(divergences.cbegin(), divergences.cend(), [&](const auto& d) { return d.identifier == id; });
    if (mine != divergences.cend())
        out << QStringLiteral("   ⚠️ Esta máquina possui divergência personalizada aplicada do servidor (Local era: ") + q
                + mine->localName + q + QStringLiteral(" [") + mine->localFamily + QStringLiteral("]).");
    else
        out << QStringLiteral("   ✅ Modelo alinhado com o catálogo.");
    out << QString(80, QLatin1Char('='));
    return out;
}

} // namespace sz::monitor
