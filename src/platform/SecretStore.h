#pragma once

#include <QMap>
#include <QString>

namespace sz {

// The user's secret store (the freedesktop Secret Service). The program keeps its secrets there
// under the attribute "application" = its identifier; the uninstaller removes them as their
// owner. Blocking (D-Bus calls): call off the main thread.
class SecretStore {
public:
    struct Result {
        bool ok = true; // every matching item was removed (none matching is ok too)
        int removed = 0;
        QString error; // why not, when not ok
    };

    virtual ~SecretStore() = default;
    // Removes every item whose attributes include all of `attributes`.
    virtual Result removeItems(const QMap<QString, QString>& attributes) = 0;

    static SecretStore& shared();
    static void setShared(SecretStore* store); // nullptr restores the session's
};

} // namespace sz
