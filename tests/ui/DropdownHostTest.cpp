#include "ui/DropdownHost.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace sz::ui;

TEST(DropdownHost, OpeningOnePickerClosesTheOther)
{
    DropdownHost host;
    QSignalSpy changed(&host, &DropdownHost::openDropdownChanged);
    host.toggle("a");
    EXPECT_TRUE(host.isOpen("a"));
    host.toggle("b");
    EXPECT_FALSE(host.isOpen("a"));
    EXPECT_TRUE(host.isOpen("b"));
    EXPECT_EQ(changed.count(), 2) << "one change closes A and opens B";
    host.toggle("b");
    EXPECT_FALSE(host.open().has_value());
    EXPECT_TRUE(host.openDropdown().isNull());
}

TEST(DropdownHost, OpenIsExactTextEquality)
{
    EXPECT_FALSE(dropdownIsOpen(std::nullopt, ""));
    EXPECT_TRUE(dropdownIsOpen(QString(""), ""));
    EXPECT_FALSE(dropdownIsOpen(QString("sort"), "Sort"));
    EXPECT_FALSE(dropdownIsOpen(QString("sort "), "sort"));
    EXPECT_EQ(dropdownToggled(QString("a"), "a"), std::nullopt);
    EXPECT_EQ(dropdownToggled(QString("a"), "b"), QString("b"));
}

TEST(DropdownHost, TheHostCanCloseAndSetTheStateDirectly)
{
    DropdownHost host;
    host.setOpenDropdown(QStringLiteral("sort"));
    EXPECT_TRUE(host.isOpen("sort"));
    host.close();
    EXPECT_FALSE(host.isOpen("sort"));
    host.setOpenDropdown(QStringLiteral("depth"));
    host.setOpenDropdown(QVariant::fromValue(nullptr));
    EXPECT_FALSE(host.open().has_value());
}
