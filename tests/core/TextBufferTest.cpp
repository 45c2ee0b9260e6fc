/*
 * Loads, saves and sets text in a TextBuffer and checks the resulting bytes. The case table fixes
 * the line break rule of a load, which SetText does not share. The failure tests put known text in
 * the buffer first; after a refused load or SetText that text must still be there, and after a
 * refused save the target folder must be unchanged.
 */
#include "core/TextBuffer.h"

#include "core/EditorError.h"
#include "platform/HostPath.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

struct LineBreakCase
{
    // Used directly as the test name, so it may hold only letters, digits and underscores.
    const char* name;
    // A std::string rather than a C string, because one case contains NUL bytes; its literals
    // carry the s suffix to keep their full length.
    std::string source;
    std::string copy;
};

class TextBufferCopy : public testing::TestWithParam<LineBreakCase>
{
};

// A copy is a load followed by a save: it differs from its source only in its line breaks.
TEST_P(TextBufferCopy, MakesEveryLineBreakCrLfAndKeepsAllElse)
{
    const LineBreakCase& c = GetParam();
    TempFolder folder;
    WriteBytes(folder / "source", c.source);
    TextBuffer buffer;
    buffer.LoadFromFile(folder / "source");
    buffer.SaveToFile(folder / "copy");
    EXPECT_EQ(ReadBytes(folder / "copy"), c.copy);
}

using namespace std::string_literals;

// Only CR directly followed by LF counts as one break. In "a\r\r\nb\n\rc" the first CR stands
// alone, the next CR and LF form a pair, and the later LF and CR are two separate breaks, so both
// a and b are followed by two CR LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextBufferCopy,
    testing::Values(LineBreakCase{"CrLfUnchanged", "a\r\nb\r\n", "a\r\nb\r\n"},
                    LineBreakCase{"LfOnly", "[A]\nx = 1\n\ny\n", "[A]\r\nx = 1\r\n\r\ny\r\n"},
                    LineBreakCase{"LoneCr", "a\rb\r", "a\r\nb\r\n"},
                    LineBreakCase{"Mixed", "a\r\r\nb\n\rc", "a\r\n\r\nb\r\n\r\nc"},
                    LineBreakCase{"NoFinalLineBreakStaysSo", "a\nlast", "a\r\nlast"},
                    LineBreakCase{"Empty", "", ""},
                    LineBreakCase{"NulAndHighBytesKept", "a\0b\n\xFF\xFE\0\n"s,
                                  "a\0b\r\n\xFF\xFE\0\r\n"s}),
    [](const testing::TestParamInfo<LineBreakCase>& param) { return param.param.name; });

TEST(TextBuffer, FailedLoadNamesThePathAndKeepsTheContent)
{
    TempFolder folder;
    TextBuffer buffer;
    buffer.SetText("kept");
    const auto missing = folder / "missing.ini";
    try {
        buffer.LoadFromFile(missing);
        FAIL() << "a missing file loaded";
    } catch (const EditorError& error) {
        // The reason is obtained for the same path at run time, so the expected text does not
        // depend on the platform's wording.
        EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + PathText(missing) + "\". " +
                                                 test::OpenFailureText(missing));
    }
    EXPECT_EQ(buffer.GetText(), "kept");
}

TEST(TextBuffer, RefusesTextBeyondItsCapacity)
{
    TempFolder folder;
    TextBuffer buffer;
    buffer.SetText("kept");
    // Fits as a file, but not once its lone LFs have become CR LF.
    const std::string lines((TextBuffer::Capacity / 2) + 1, '\n');
    // If Capacity were 10, this would write 6 bytes, which a load would turn into 12. The limit
    // therefore has to be applied to the converted text, not to the size of the file.
    WriteBytes(folder / "big", lines);
    try {
        buffer.LoadFromFile(folder / "big");
        FAIL() << "an oversized text loaded";
    } catch (const EditorError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Text exceeds memo capacity", 0), 0u);
    }
    EXPECT_THROW(buffer.SetText(std::string(TextBuffer::Capacity + 1, 'x')), EditorError);
    EXPECT_EQ(buffer.GetText(), "kept");
}

TEST(TextBuffer, SaveThatCannotCreateTheFileNamesItAndLeavesTheFolderAsItWas)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "target"); // a folder stands where the file goes
    WriteBytes(folder / "target" / "inside", "x");
    TextBuffer buffer;
    buffer.SetText("text");
    try {
        buffer.SaveToFile(folder / "target");
        FAIL() << "a folder was overwritten";
    } catch (const EditorError& error) {
        EXPECT_EQ(std::string(error.what())
                      .rfind("Cannot create file \"" + (folder / "target").string() + "\". ", 0),
                  0u)
            << error.what();
    }
    // A single entry shows that no partly written file was left beside the target.
    EXPECT_EQ(test::FolderListing(folder.Path()), "target");
    EXPECT_EQ(ReadBytes(folder / "target" / "inside"), "x");
}

TEST(TextBuffer, SetTextAndClear)
{
    TextBuffer buffer;
    buffer.SetText("a\nb"); // unchanged: only a load normalises
    EXPECT_EQ(buffer.GetText(), "a\nb");
    buffer.Clear();
    EXPECT_EQ(buffer.GetText(), "");
}

} // namespace
} // namespace nb
