#include "ui/DropdownHost.h"

namespace sz::ui {

bool dropdownIsOpen(const std::optional<QString>& openDropdown, const QString& id)
{
    return openDropdown.has_value() && *openDropdown == id;
}

std::optional<QString> dropdownToggled(const std::optional<QString>& openDropdown, const QString& id)
{
    if (dropdownIsOpen(openDropdown, id))
        return std::nullopt;
    return id;
}

QVariant DropdownHost::openDropdown() const
{
    if (!m_open)
        return QVariant::fromValue(nullptr);
    return *m_open;
}

void DropdownHost::setOpenDropdown(const QVariant& v)
{
    if (v.isNull() || !v.isValid() || !v.canConvert<QString>())
        set(std::nullopt);
    else
        set(v.toString());
}

void DropdownHost::toggle(const QString& id) { set(dropdownToggled(m_open, id)); }

void DropdownHost::close() { set(std::nullopt); }

void DropdownHost::set(std::optional<QString> v)
{
    if (v == m_open)
        return;
    m_open = std::move(v);
    emit openDropdownChanged();
}

} // namespace sz::ui
