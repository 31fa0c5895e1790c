#pragma once

#include "platform/FileChooser.h"

#include <QObject>
#include <QVariantMap>

namespace sz::portal {

// One open request of the file chooser portal: takes its Response signal and hands the chosen
// paths to `done`, once, then deletes itself.
class ChooserRequest final : public QObject {
    Q_OBJECT
public:
    ChooserRequest(QDBusConnection bus, FileChooser::Done done);
    // Listens on the request's object path (connect before the call, so no answer is missed).
    bool listen(const QString& path);
    void finish(const std::optional<QStringList>& chosen);

public slots:
    void response(uint code, const QVariantMap& results);

private:
    QDBusConnection m_bus;
    FileChooser::Done m_done;
    QStringList m_paths; // where it listens
};

} // namespace sz::portal
