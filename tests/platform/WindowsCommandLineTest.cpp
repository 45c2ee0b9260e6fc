#include "platform/WindowsCommandLine.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

struct CommandLineCase
{
    const char* name;
    std::vector<std::string> arguments;
    std::string expected; // after the quoted program
};

class WindowsCommandLineTest : public testing::TestWithParam<CommandLineCase>
{
};

TEST_P(WindowsCommandLineTest, QuotesEveryArgumentButSwitches)
{
    const CommandLineCase& c = GetParam();
    EXPECT_EQ(WindowsCommandLine("C:\\Editor dir\\nbcodec.exe", c.arguments),
              "\"C:\\Editor dir\\nbcodec.exe\"" + c.expected);
}

// The codec's two forms come out exactly as the game's tools expect them.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsCommandLineTest,
    testing::Values(
        CommandLineCase{"Decode",
                        {"-d", "C:\\My Saves\\slot 1.nb", "C:\\Editor dir\\decompiled.ini"},
                        " -d \"C:\\My Saves\\slot 1.nb\" \"C:\\Editor dir\\decompiled.ini\""},
        CommandLineCase{"Encode",
                        {"-e", "C:\\Editor\\decompiled2.ini", "D:\\s.nb"},
                        " -e \"C:\\Editor\\decompiled2.ini\" \"D:\\s.nb\""},
        CommandLineCase{"NoArguments", {}, ""}, CommandLineCase{"EmptyArgument", {""}, " \"\""},
        CommandLineCase{"QuoteInside", {"say \"hi\""}, " \"say \\\"hi\\\"\""},
        CommandLineCase{"BackslashesBeforeQuote", {"a\\\\\"b"}, " \"a\\\\\\\\\\\"b\""},
        CommandLineCase{"TrailingBackslash", {"C:\\dir\\"}, " \"C:\\dir\\\\\""},
        CommandLineCase{"SwitchWithBlankIsQuoted", {"-a b"}, " \"-a b\""},
        CommandLineCase{"NonAscii", {"C:\\Spielstände\\ü.nb"}, " \"C:\\Spielstände\\ü.nb\""}),
    [](const testing::TestParamInfo<CommandLineCase>& testCase) { return testCase.param.name; });

} // namespace
} // namespace nb
