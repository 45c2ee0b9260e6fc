#include "platform/FontConfiguration.h"

#include <fontconfig/fontconfig.h>
#include <system_error>
#include <thread>

namespace nb {

struct FontConfigurationReader::Reading
{
    std::thread Thread;
};

FontConfigurationReader::FontConfigurationReader()
{
    try {
        // FcInit keeps what it read as fontconfig's current configuration, which the toolkit's
        // own FcInit then finds.
        m_reading = std::make_unique<Reading>(Reading{std::thread([] { FcInit(); })});
    } catch (const std::system_error&) {
        m_reading.reset();
    }
}

FontConfigurationReader::~FontConfigurationReader()
{
    Wait();
}

void FontConfigurationReader::Wait()
{
    if (m_reading != nullptr && m_reading->Thread.joinable())
        m_reading->Thread.join();
}

} // namespace nb
