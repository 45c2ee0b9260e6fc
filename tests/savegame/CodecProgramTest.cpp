// The real codec program, run as the editor runs it.
#include "platform/HostPath.h"
#include "platform/Process.h"
#include "platform/WindowsCommandLine.h"
#include "savegame/Codec.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace nb {
namespace {

using namespace std::chrono_literals;
using test::FolderListing;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// The length 8 is given outright: six letters plus the bytes 0x1A and 0x01, without the literal's
// closing zero.
const std::string SaveHeader{"NBSAVE\x1A\x01", 8};

// Each call starts a fresh codec process with a bound of 10 seconds, so an encode and a later
// decode share nothing but the files they name. The tests read the outcome from ExitCode and
// Reason.
ProgramOutcome RunCodecProgram(std::vector<std::string> arguments)
{
    ProgramLaunch launch;
    launch.Program = NB_CODEC_PATH;
    launch.Arguments = std::move(arguments);
    return RunAndWait(launch, 10s, {});
}

std::string EveryByte()
{
    std::string bytes;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

class CodecRoundTripTest : public testing::TestWithParam<std::string>
{
};

TEST_P(CodecRoundTripTest, DecodeGivesBackTheEncodedBytesExactly)
{
    TempFolder folder;
    WriteBytes(folder / "plain.ini", GetParam());
    ASSERT_EQ(
        RunCodecProgram({"-e", PathText(folder / "plain.ini"), PathText(folder / "s.nb")}).ExitCode,
        0);
    const std::string save = ReadBytes(folder / "s.nb");
    // A save shorter than the header gives a shorter substr, which fails the comparison here
    // without throwing.
    EXPECT_EQ(save.substr(0, SaveHeader.size()), SaveHeader);
    if (GetParam().size() > 16) {
        EXPECT_EQ(save.find("Player"), std::string::npos) << "the text is readable in the save";
    }

    ASSERT_EQ(
        RunCodecProgram({"-d", PathText(folder / "s.nb"), PathText(folder / "back.ini")}).ExitCode,
        0);
    EXPECT_EQ(ReadBytes(folder / "back.ini"), GetParam());
    // The exact listing also catches a temporary file that the codec left beside its output.
    EXPECT_EQ(FolderListing(folder.Path()), "back.ini plain.ini s.nb");
}

// The texts mix CRLF, lone LF and lone CR, and one has no final break, so a newline translation on
// either side would change them. EveryByte adds the control bytes, 0x1A and zero among them.
INSTANTIATE_TEST_SUITE_P(
    Texts, CodecRoundTripTest,
    testing::Values("", "[Player]\r\nhead = br_captain_head\r\nbody = pl_trent_body\r\n",
                    "[Player]\nhead = x\rbody = y\r\n\r\nno break at the end", EveryByte(),
                    std::string(100000, 'a') + "\n[Player]\n"));

// The format as its README writes it down: xorshift32 from 0x2545F491, one step per byte, the
// state's top byte XORed in. Saves written by any earlier codec must still decode.
std::string SaveAsTheFormatDescribesIt(const std::string& text)
{
    std::string save = SaveHeader;
    std::uint32_t state = 0x2545F491u;
    // The state is stepped before it is used, so the start value itself never masks a byte. The
    // first step takes 0x2545F491 through 0x9BD7D491 and 0x9BD7997A to 0xE124B63A; its top byte
    // 0xE1 turns "[" (0x5B) into 0xBA. The arithmetic must stay 32 bits wide and unsigned, since
    // the left shifts rely on dropping the high bits.
    for (const char c : text) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        save += static_cast<char>(static_cast<unsigned char>(c) ^ (state >> 24));
    }
    return save;
}

// Lengths around the codec's pieces (it works in 4-byte words of 16 lanes at once).
class CodecFormatTest : public testing::TestWithParam<std::size_t>
{
};

TEST_P(CodecFormatTest, EncodeWritesTheBytesTheFormatDescribesAndDecodeReadsThem)
{
    std::string text(GetParam(), '\0');
    // Multiplying by 131 alone repeats every 256 bytes; the shifted index changes the pattern
    // every 128 bytes, so pieces that were swapped or repeated show up. Index 0 gives 0, for
    // example, while index 256 gives 2.
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>((i * 131) ^ (i >> 7));
    // The expected save is computed without the codec, so a mistake that encode and decode share,
    // which a round trip would hide, still fails.
    const std::string expected = SaveAsTheFormatDescribesIt(text);
    TempFolder folder;
    WriteBytes(folder / "plain.ini", text);
    ASSERT_EQ(
        RunCodecProgram({"-e", PathText(folder / "plain.ini"), PathText(folder / "s.nb")}).ExitCode,
        0);
    // Comparing inside EXPECT_TRUE keeps a failure to one short message instead of printing two
    // texts of up to 3145789 bytes.
    EXPECT_TRUE(ReadBytes(folder / "s.nb") == expected) << "the save's bytes differ";

    // Decode gets the computed save, not the codec's own output, so it is checked independently of
    // encode.
    WriteBytes(folder / "old.nb", expected);
    ASSERT_EQ(RunCodecProgram({"-d", PathText(folder / "old.nb"), PathText(folder / "back.ini")})
                  .ExitCode,
              0);
    EXPECT_TRUE(ReadBytes(folder / "back.ini") == text) << "the text read back differs";
}

// One full step is 16 lanes of 4 bytes, 64 bytes. The lengths sit just below, at and above one and
// two steps, and others leave a remainder: 67 leaves 3 bytes, less than a word, and 65536 + 13
// leaves three words and one byte.
INSTANTIATE_TEST_SUITE_P(Lengths, CodecFormatTest,
                         testing::Values(1, 3, 63, 64, 65, 67, 127, 128, 129, 4099, 65536 + 13,
                                         (3u << 20) + 61));

TEST(CodecProgramTest, DecodeRefusesAFileWithoutTheHeaderAndLeavesTheOutput)
{
    TempFolder folder;
    WriteBytes(folder / "plain.nb", "[Player]\r\nhead = x\r\n");
    // The old content shows whether the output was opened for writing before the header was
    // checked.
    WriteBytes(folder / "out.ini", "old");
    const ProgramOutcome outcome =
        RunCodecProgram({"-d", PathText(folder / "plain.nb"), PathText(folder / "out.ini")});
    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_EQ(outcome.Reason, "nbcodec: \"" + PathText(folder / "plain.nb") +
                                  "\" is not an encoded Nebulark saved game: its header is "
                                  "missing");
    EXPECT_EQ(ReadBytes(folder / "out.ini"), "old");
}

TEST(CodecProgramTest, FailuresSayWhyInOneLineAndLeaveNothingBehind)
{
    TempFolder folder;
    WriteBytes(folder / "plain.ini", "[Player]\r\n");
    WriteBytes(folder / "a file", "");
    const std::string missing = PathText(folder / "missing.nb");
    // A regular file stands where a folder is needed, so the open fails whatever rights the user
    // has.
    const std::string blocked = PathText(folder / "a file" / "s.nb");

    ProgramOutcome outcome = RunCodecProgram({"-d", missing, PathText(folder / "out.ini")});
    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_EQ(outcome.Reason, "nbcodec: cannot read \"" + missing +
                                  "\": " + test::OpenFailureText(folder / "missing.nb"));

    outcome = RunCodecProgram({"-e", PathText(folder / "plain.ini"), blocked});
    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_EQ(outcome.Reason, "nbcodec: cannot write \"" + blocked +
                                  "\": " + test::OpenFailureText(folder / "a file" / "s.nb"));
    EXPECT_EQ(FolderListing(folder.Path()), "a file plain.ini");
}

class CodecUsageTest : public testing::TestWithParam<std::vector<std::string>>
{
};

// Exit code 2 sets a wrong command line apart from a failed conversion, which gives 1.
TEST_P(CodecUsageTest, AnyOtherCommandLinePrintsUsageAndExitsTwo)
{
    const ProgramOutcome outcome = RunCodecProgram(GetParam());
    EXPECT_EQ(outcome.ExitCode, 2);
    EXPECT_EQ(outcome.Reason,
              "usage: nbcodec.exe -d <encoded save> <text> | -e <text> <encoded save>");
}

// The cases cover too few and too many arguments, an unknown option, an upper-case option and an
// option out of place.
INSTANTIATE_TEST_SUITE_P(CommandLines, CodecUsageTest,
                         testing::Values(std::vector<std::string>{},
                                         std::vector<std::string>{"-d", "a.nb"},
                                         std::vector<std::string>{"-x", "a", "b"},
                                         std::vector<std::string>{"-D", "a", "b"},
                                         std::vector<std::string>{"-d", "a", "b", "c"},
                                         std::vector<std::string>{"a", "-d", "b"}));

// On Windows the codec gets its pieces joined as -d "SAVE" "FOLDERdecompiled.ini" and
// -e "FOLDERdecompiled2.ini" "SAVE", after its own quoted path.
TEST(CodecCommandTest, WindowsCommandLinesQuoteBothPaths)
{
    const std::string folder = "C:\\Program Files\\Nebulark Editor\\";
    const std::string save = "C:\\Users\\Zoë\\Saves\\Quick save 1.nb";
    const std::string codec = "\"" + folder + "nbcodec.exe\" ";
    // Only the text of the command line is built and no program starts, so this runs on any
    // platform. Both argument lists put the file to read first and the file to write second.
    EXPECT_EQ(WindowsCommandLine(folder + "nbcodec.exe",
                                 DecodeArguments(save, folder + "decompiled.ini")),
              codec + "-d \"" + save + "\" \"" + folder + "decompiled.ini\"");
    EXPECT_EQ(WindowsCommandLine(folder + "nbcodec.exe",
                                 EncodeArguments(folder + "decompiled2.ini", save)),
              codec + "-e \"" + folder + "decompiled2.ini\" \"" + save + "\"");
}

#ifndef _WIN32
// Run in a child process: a file size limit, which holds for root too and which the codec
// inherits, stops its write half way. Exits 0 when the codec failed with its one line.
[[noreturn]] void EncodeUnderFileSizeLimit(const std::filesystem::path& plain,
                                           const std::filesystem::path& save)
{
    // Soft and hard limit are both 1000 bytes, well below the 5008 that the encoded text needs.
    const rlimit limit{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const ProgramOutcome outcome = RunCodecProgram({"-e", plain.string(), save.string()});
    const bool saidWhy =
        outcome.ExitCode == 1 &&
        outcome.Reason == "nbcodec: cannot write \"" + save.string() + "\": File too large";
    // _Exit skips the exit handlers and static destructors that belong to the test process; 3
    // marks any other outcome.
    std::_Exit(saidWhy ? 0 : 3);
}

TEST(CodecProgramTest, AFileSizeLimitFailsTheWriteWithAReasonInsteadOfKillingTheCodec)
{
    TempFolder folder;
    WriteBytes(folder / "plain.ini", std::string(5000, 'p'));
    WriteBytes(folder / "s.nb", "old");
    // EXPECT_EXIT runs the call in a child process, so the lowered limit does not reach this
    // process or later tests.
    EXPECT_EXIT(EncodeUnderFileSizeLimit(folder / "plain.ini", folder / "s.nb"),
                testing::ExitedWithCode(0), "");
    // The old save must survive the failed write, and the listing shows that no partial file
    // stays.
    EXPECT_EQ(ReadBytes(folder / "s.nb"), "old");
    EXPECT_EQ(FolderListing(folder.Path()), "plain.ini s.nb");
}

#endif

} // namespace
} // namespace nb
