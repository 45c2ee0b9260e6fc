// The profile file: any bytes as the file, then a read, a write and a read of the file written.
// A written value reads back (as the platform reads it: without its surrounding blanks, up to a
// NUL, without one pair of quotes), the entries that were not written read as before, and a file
// that was only read is never changed.
#include "core/EditorError.h"
#include "core/ProfileEncoding.h"
#include "core/ProfileFile.h"
#include "core/ProfileNames.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

std::filesystem::path WorkFolder()
{
    // A memory file system keeps each run's flush to disk cheap.
    std::filesystem::path folder = std::filesystem::exists("/dev/shm")
                                       ? std::filesystem::path("/dev/shm")
                                       : std::filesystem::temp_directory_path();
    return folder / ("nb-profile-fuzz-" + std::to_string(::getpid()));
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the editor writes: names and values on one line, names without NUL, a key that is one
// (no '=', and not read as a comment or a section header).
bool Writable(std::string_view section, std::string_view key, std::string_view value)
{
    const auto oneLine = [](std::string_view text) {
        return text.find_first_of("\r\n") == std::string_view::npos;
    };
    const std::string_view trimmedKey = nb::TrimmedProfileBlanks(key);
    return oneLine(section) && oneLine(key) && oneLine(value) &&
           section.find('\0') == std::string_view::npos &&
           key.find_first_of(std::string_view("=\0", 2)) == std::string_view::npos &&
           (trimmedKey.empty() || (trimmedKey.front() != ';' && trimmedKey.front() != '['));
}

// How the value written reads back from a file of that encoding.
std::string ReadBack(nb::ProfileEncoding encoding, std::string_view value)
{
    const std::string stored = nb::StorableProfileText(encoding, value);
    std::string_view read = nb::TrimmedProfileBlanks(stored);
    read = read.substr(0, read.find('\0'));
    if (read.size() >= 2 && (read.front() == '"' || read.front() == '\'') &&
        read.back() == read.front())
        read = read.substr(1, read.size() - 2);
    return std::string(read);
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::filesystem::create_directories(WorkFolder());
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(WorkFolder(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path file = WorkFolder() / "f.ini";
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(24);
    const std::string key = input.ConsumeRandomLengthString(24);
    const std::string value = input.ConsumeRandomLengthString(24);
    const std::string otherSection = input.ConsumeRandomLengthString(24);
    const std::string otherKey = input.ConsumeRandomLengthString(24);
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    WriteFile(file, bytes);

    try {
        nb::ProfileFile profile(file);
        const std::string otherBefore = profile.ReadString(otherSection, otherKey, "<none>");
        profile.ReadString(section, key, "<none>");
        profile.HasSection(section);
        profile.Flush();
        Check(ReadFile(file) == bytes);

        profile.WriteString(section, key, value);
        profile.Flush();
        const nb::ProfileFile written(file);
        if (!Writable(section, key, value))
            return 0;
        const nb::ProfileEncoding encoding = nb::DecodeProfileText(bytes).Encoding;
        const auto stored = [&](const std::string& name) {
            return nb::StorableProfileText(encoding, name);
        };
        Check(written.ReadString(section, key, "<none>") == ReadBack(encoding, value));
        Check(written.HasSection(section));
        if (!(nb::SameProfileName(stored(section), stored(otherSection)) &&
              nb::SameProfileName(stored(key), stored(otherKey))))
            Check(written.ReadString(otherSection, otherKey, "<none>") == otherBefore);
    } catch (const nb::EditorError&) {
        // A refused file is an answer too; nothing else may escape.
    }
    return 0;
}
