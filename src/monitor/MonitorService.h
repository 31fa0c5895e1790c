#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace sz::monitor {

// The process-wide monitor for QML: `MonitorService.manager` is the shared sampling service.
class MonitorService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QObject* manager READ manager CONSTANT)
public:
    using QObject::QObject;
    QObject* manager() const;
};

} // namespace sz::monitor
