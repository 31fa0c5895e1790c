#include "platform/linux/ondemand/OnDemandLibrary.h"

#include <gtest/gtest.h>

using sz::ondemand::Library;

// The program no longer links OpenSSL, SQLite or libplist; where one of them (or a function of
// it) is not there, the first call ends the program with a message that names what is missing
// rather than calling through a null address.
TEST(OnDemandLibraryDeathTest, AMissingLibraryOrFunctionEndsTheProgramNamingIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Library("libsz-not-installed.so.0").function("anything"), "cannot load \\(libsz-not-installed\\.so\\.0\\)");
    EXPECT_DEATH(Library("libsqlite3.so.0").function("sqlite3_not_a_function"), "sqlite3_not_a_function \\(libsqlite3\\.so\\.0\\)");
}

TEST(OnDemandLibrary, AFunctionOfTheLibraryIsFoundOnItsFirstCall)
{
    Library sqlite("libsqlite3.so.0");
    using ErrorText = const char* (*)(int);
    const auto errorText = reinterpret_cast<ErrorText>(sqlite.function("sqlite3_errstr"));
    ASSERT_NE(errorText, nullptr);
    EXPECT_STREQ(errorText(0), "not an error");
}
