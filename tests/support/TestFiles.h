#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nb::test {

void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& file);

// The system's reason, in its own words, why the file cannot be opened: what a message about
// that file should say.
std::string OpenFailureText(const std::filesystem::path& file);

// The names of the files in a folder, sorted; shows left-over temporary files.
std::string FolderListing(const std::filesystem::path& folder);

// The same with the time in each dated backup's name (.YYYYMMDD-HHMMSS[-N].bak) shown as
// ".<time>.bak": "costumes.ini costumes.ini.<time>.bak costumes.ini.bak".
std::string FolderListingWithoutTimes(const std::filesystem::path& folder);

// The text with the time in each dated backup's name shown as ".<time>.bak", as above.
std::string WithoutTimes(const std::string& text);

// The dated backups of a file, beside it, oldest first.
std::vector<std::filesystem::path> DatedBackups(const std::filesystem::path& file);

struct Rgb
{
    std::uint8_t R, G, B;
};

// A baseline JPEG of one colour, made with the real encoder.
std::string MakeJpeg(int width, int height, Rgb colour = {200, 120, 40});

} // namespace nb::test
