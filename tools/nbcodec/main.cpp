// nbcodec: turns a Nebulark saved game into its plain text and back.
//   nbcodec.exe -d <encoded save> <text>
//   nbcodec.exe -e <text> <encoded save>
// Exit status 0: done. 1: failed, with one line on stderr saying why. 2: any other command
// line, with the usage line on stderr. The output is replaced safely: it is either whole and
// new or left as it was.

#include "platform/FileIo.h"
#include "platform/ProgramArguments.h"
#include "platform/SaveFormat.h"
#include "platform/SystemError.h"

#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Far above any saved game; keeps a wrong file from taking the machine's memory.
constexpr std::size_t MaxInputBytes = 64u << 20;

constexpr int Done = 0;
constexpr int Failed = 1;
constexpr int Usage = 2;

std::string Text(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

int Fail(const std::string& reason)
{
    std::fprintf(stderr, "nbcodec: %s\n", reason.c_str());
    return Failed;
}

// The input as the output's bytes will lie: a text to encode read in after the header, so that
// a save of tens of MB is obfuscated where it was read, never copied.
std::string ReadInput(const std::string& command, const std::filesystem::path& input)
{
    if (command != "-e")
        return nb::ReadFileBytes(input, MaxInputBytes);
    std::string save(nb::SaveHeader);
    std::error_code unknown;
    const std::uintmax_t size = std::filesystem::file_size(input, unknown);
    if (!unknown && size <= MaxInputBytes)
        save.reserve(save.size() + static_cast<std::size_t>(size));
    nb::ReadFileInPieces(input, MaxInputBytes, 1u << 20, [&](std::string_view piece) {
        save.append(piece);
        return true;
    });
    return save;
}

int Run(const std::string& command, const std::filesystem::path& input,
        const std::filesystem::path& output)
{
    std::string bytes;
    try {
        bytes = ReadInput(command, input);
    } catch (const nb::FileTooLargeError&) {
        return Fail("cannot read \"" + Text(input) + "\": it is larger than " +
                    std::to_string(MaxInputBytes >> 20) + " MiB");
    } catch (const std::system_error& error) {
        return Fail("cannot read \"" + Text(input) + "\": " + nb::FileErrorText(error));
    }

    if (command == "-d" && !std::string_view(bytes).starts_with(nb::SaveHeader))
        return Fail("\"" + Text(input) +
                    "\" is not an encoded Nebulark saved game: its header is missing");
    const std::span<char> text = std::span(bytes).subspan(nb::SaveHeader.size());
    nb::ObfuscateInPlace(text);

    try {
        nb::ReplaceFileContents(output, command == "-e"
                                            ? std::string_view(bytes)
                                            : std::string_view(text.data(), text.size()));
    } catch (const std::system_error& error) {
        return Fail("cannot write \"" + Text(output) + "\": " + nb::FileErrorText(error));
    }
    return Done;
}

int Main(const std::vector<std::filesystem::path>& arguments)
{
    const std::string command = arguments.empty() ? "" : Text(arguments[0]);
    if (arguments.size() != 3 || (command != "-d" && command != "-e")) {
        std::fputs("usage: nbcodec.exe -d <encoded save> <text> | -e <text> <encoded save>\n",
                   stderr);
        return Usage;
    }
    try {
        return Run(command, arguments[1], arguments[2]);
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}

} // namespace

int main(int argc, char** argv)
{
    // A write beyond a file-size limit then fails with its one line instead of a silent kill.
    nb::IgnoreFileSizeLimitSignal();
    try {
        return Main(nb::ProgramArguments(argc, argv));
    } catch (const std::exception& error) { // the arguments could not be read
        return Fail(error.what());
    }
}
