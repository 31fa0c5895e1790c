#pragma once

#include "net/ServiceRecords.h"

#include <QHash>
#include <QList>
#include <QString>

#include <mutex>
#include <optional>

namespace sz {
class Defaults;
}

namespace sz::monitor {

// Model identifiers to marketing names, production years and device families: built-in tables
// and the maker's server catalogue, which takes precedence. The server catalogue lives for the
// process, is kept under "cached_server_mac_models" (a JSON object keyed by identifier) and is
// loaded from there on first use. Any thread: one lock guards the map.
class ModelCatalogue {
public:
    explicit ModelCatalogue(Defaults& defaults) : m_defaults(defaults) {}
    static ModelCatalogue& shared();

    QString marketingName(const QString& identifier);
    QString productionYear(const QString& identifier) const;
    QString deviceFamily(const QString& identifier);
    static QString deviceFamily(const QString& identifier, const std::optional<QString>& marketingName);
    static std::optional<QString> builtInName(const QString& identifier);

    // Replaces the server catalogue (a later record of an identifier wins), stores it, prints
    // the comparison with the built-in tables and announces the change on the main thread.
    void store(const QList<ServerMacModel>& models, const QString& thisMachine);

    // The comparison lines the store prints (exposed for tests).
    QStringList divergenceLog(const QList<ServerMacModel>& models, const QString& thisMachine);

private:
    void loadOnce();
    std::optional<ServerMacModel> entry(const QString& identifier);

    Defaults& m_defaults;
    std::mutex m_mutex;
    bool m_loaded = false;
    QHash<QString, ServerMacModel> m_server;
};

} // namespace sz::monitor
