/*
 * Reads and writes whole test files byte for byte, lists folders in a form that can be compared as
 * one string, and produces JPEG bytes and system error texts to test against. The listings are
 * sorted because a directory iterator promises no order. Two patterns recognise dated backup
 * names, and the functions that hide or sort by the time in a name rely on them. Files that cannot
 * be read or written raise an exception, which ends the calling test.
 */
#include "support/TestFiles.h"

#include "platform/FileIo.h"
#include "platform/HostPath.h"
#include "platform/SystemError.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <stdexcept>
#include <turbojpeg.h>
#include <vector>

namespace nb::test {

void WriteBytes(const std::filesystem::path& file, std::string_view bytes)
{
    // Binary mode keeps line breaks as given; in text mode Windows would turn each LF into CR LF.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write test file " + file.string());
}

std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read test file " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string FolderListing(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string listing;
    for (const auto& name : names)
        listing += (listing.empty() ? "" : " ") + name;
    return listing;
}

namespace {

// The $ ties the match to the end of the name: "a.ini.12345678-123456-2.bak" loses its time, while
// the same name followed by ".tmp" keeps it and so stands out in a listing.
const std::regex DatedBackupTime(R"(\.[0-9]{8}-[0-9]{6}(-[0-9]+)?\.bak$)");
// Without the $ this also finds names in the middle of a longer text, such as a message.
const std::regex DatedBackupName(R"(\.[0-9]{8}-[0-9]{6}(-[0-9]+)?\.bak)");

} // namespace

std::string WithoutTimes(const std::string& text)
{
    return std::regex_replace(text, DatedBackupName, ".<time>.bak");
}

std::string FolderListingWithoutTimes(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(
            std::regex_replace(entry.path().filename().string(), DatedBackupTime, ".<time>.bak"));
    // Sorting follows the replacement, so the order depends on the names as shown and not on when
    // the backups were made.
    std::sort(names.begin(), names.end());
    std::string listing;
    for (const auto& name : names)
        listing += (listing.empty() ? "" : " ") + name;
    return listing;
}

std::vector<std::filesystem::path> DatedBackups(const std::filesystem::path& file)
{
    const std::string prefix = file.filename().string();
    std::vector<std::filesystem::path> backups;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        // What follows the file's own name must match as a whole, so a plain "costumes.ini.bak"
        // beside it is not counted.
        if (name.starts_with(prefix) &&
            std::regex_match(name.substr(prefix.size()), DatedBackupName))
            backups.push_back(entry.path());
    }
    // By time, then by the number a second backup within the same second gets.
    const auto age = [&prefix](const std::filesystem::path& backup) {
        // Skips the name and its dot. From "12345678-123456-2.bak" the first 15 characters are the
        // time, the '-' at index 15 announces a number, and 21 - 16 - 4 = 1 character before
        // ".bak" gives 2. A name without a number counts as 1 and sorts before it; comparing
        // numbers rather than text puts 10 after 2.
        const std::string rest = backup.filename().string().substr(prefix.size() + 1);
        const std::string stamp = rest.substr(0, 15);
        const unsigned long number =
            rest[15] == '-' ? std::stoul(rest.substr(16, rest.size() - 16 - 4)) : 1;
        return std::make_pair(stamp, number);
    };
    std::sort(backups.begin(), backups.end(),
              [&age](const auto& a, const auto& b) { return age(a) < age(b); });
    return backups;
}

std::string MakeJpeg(int width, int height, Rgb colour)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = colour.R;
        pixels[i + 1] = colour.G;
        pixels[i + 2] = colour.B;
    }
    tjhandle encoder = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // A pitch of 0 means rows without padding, as pixels is laid out. The null jpeg pointer lets
    // the library allocate the output, which therefore goes back through tjFree.
    const int failed = tjCompress2(encoder, pixels.data(), width, 0, height, TJPF_RGB, &jpeg, &size,
                                   TJSAMP_420, 90, 0);
    std::string bytes;
    if (!failed)
        bytes.assign(reinterpret_cast<const char*>(jpeg), size);
    tjFree(jpeg);
    tjDestroy(encoder);
    if (failed)
        throw std::runtime_error("cannot encode test JPEG");
    return bytes;
}

std::string OpenFailureText(const std::filesystem::path& file)
{
    try {
        ReadFileBytes(file, 1 << 20);
    } catch (const std::system_error& error) {
        return SystemErrorText(error.code());
    }
    // Reached only when nothing was thrown: the test is marked as failed but goes on with an empty
    // text.
    ADD_FAILURE() << PathText(file) << " opens";
    return "";
}

} // namespace nb::test
