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

} // namespace
} // namespace nb::test
