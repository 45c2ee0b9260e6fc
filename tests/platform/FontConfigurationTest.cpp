#include "platform/FontConfiguration.h"

#include <gtest/gtest.h>

namespace nb::test {
namespace {

// Waited for any number of times, or never: the reading ends with the reader either way.
TEST(FontConfigurationReader, EndsWhetherWaitedForOrNot)
{
    {
        FontConfigurationReader reader;
        reader.Wait();
        reader.Wait();
    }
    {
        FontConfigurationReader reader;
    }
    SUCCEED();
}

// The reading goes through the toolkit's fontconfig; a program without one has nothing to read
// ahead.
TEST(FontConfigurationReader, ReadsOnlyWithTheToolkitsFontconfigLoaded)
{
    EXPECT_FALSE(FontConfigurationReader().Reads());
}

} // namespace
} // namespace nb::test
