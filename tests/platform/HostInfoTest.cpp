// The name the machine goes by: the firmware's model name when it is one, the system's otherwise.
#include "platform/HostInfo.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace sz;

namespace {

TEST(HostInfo, TheMachineIsCalledByItsModelNameUnlessTheFirmwareHoldsAPlaceholder)
{
    // The fallback handed to each call; a case that expects it is one where the firmware's text
    // was rejected.
    const QString system = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    struct Case {
        const char* firmware;
        QString expected;
    };
    // Spaces around a model name are cut off, while commas and digits within it stay. Vendor
    // fillers, a virtual machine's board name, bare dashes and an empty text all give the system's
    // name.
    for (const Case& c : {Case{"ThinkPad X1 Carbon Gen 11", QStringLiteral("ThinkPad X1 Carbon Gen 11")},
             Case{"  XPS 13 9310 ", QStringLiteral("XPS 13 9310")}, Case{"MacBookAir7,2", QStringLiteral("MacBookAir7,2")},
             Case{"To Be Filled By O.E.M.", system}, Case{"System Product Name", system}, Case{"Default string", system},
             Case{"Standard PC (Q35 + ICH9, 2009)", system}, Case{"--", system}, Case{"", system}})
        EXPECT_EQ(machineNameFrom(QString::fromLatin1(c.firmware), system), c.expected) << c.firmware;
    EXPECT_EQ(machineNameFrom(QString(), QString()), "Linux") << "never an empty name";

    // With both names given, the model in the last argument wins over the system.
    const FixedHostInfo host(system, QStringLiteral("x86_64"), std::nullopt, QStringLiteral("OptiPlex 7090"));
    EXPECT_EQ(host.machineName(), "OptiPlex 7090");
}

} // namespace
