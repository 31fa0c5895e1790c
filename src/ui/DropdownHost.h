#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

#include <optional>

namespace sz::ui {

// Whether the picker `id` is open: the host's open-dropdown state holds exactly that text.
bool dropdownIsOpen(const std::optional<QString>& openDropdown, const QString& id);
// A click on the trigger of `id`: closes it when open, otherwise makes it the one open picker.
std::optional<QString> dropdownToggled(const std::optional<QString>& openDropdown, const QString& id);

// QML type `DropdownHost`: the open dropdown of one screen, shared by all its pickers. It holds
// the id of the picker whose list is open, or nothing (null in QML).
class DropdownHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant openDropdown READ openDropdown WRITE setOpenDropdown NOTIFY openDropdownChanged)
public:
    using QObject::QObject;

    QVariant openDropdown() const;
    void setOpenDropdown(const QVariant& v);
    std::optional<QString> open() const { return m_open; }

    Q_INVOKABLE bool isOpen(const QString& id) const { return dropdownIsOpen(m_open, id); }
    Q_INVOKABLE void toggle(const QString& id);
    Q_INVOKABLE void close();

signals:
    void openDropdownChanged();

private:
    void set(std::optional<QString> v);
    std::optional<QString> m_open;
};

} // namespace sz::ui
