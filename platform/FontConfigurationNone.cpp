#include "platform/FontConfiguration.h"

namespace nb {

struct FontConfigurationReader::Reading
{
};

FontConfigurationReader::FontConfigurationReader() = default;

FontConfigurationReader::~FontConfigurationReader() = default;

void FontConfigurationReader::Wait() {}

} // namespace nb
