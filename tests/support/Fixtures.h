#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nb::test {

// The parser fixtures in tests/fixtures: small files, one form or one fault each, which also
// seed the fuzzers' corpora. relative names one below that folder ("steam/current.vdf").
std::filesystem::path FixturePath(std::string_view relative);

// The fixture's bytes. Throws std::runtime_error naming the file when it cannot be read.
std::string FixtureText(std::string_view relative);

// A test's name for a fixture: its file name without the extension, in CamelCase
// ("registry/cut-in-value.reg" gives "CutInValue").
std::string FixtureTestName(std::string_view relative);

} // namespace nb::test
