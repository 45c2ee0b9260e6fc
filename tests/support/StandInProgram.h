#pragma once

#include <filesystem>
#include <string_view>

namespace nb::test {

// Writes an executable shell script, "#!/bin/sh" and then body: a small stand-in for a
// program the editor starts (a codec that fails or hangs, a game that records its folder).
void WriteScript(const std::filesystem::path& file, std::string_view body);

} // namespace nb::test
