#include "platform/WineRegistry.h"

#include "platform/Registry.h"
#include "platform/WineRegistryFile.h"
#include "support/Fixtures.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace nb {
namespace {

using test::FixtureTestName;
using test::FixtureText;
using test::TempFolder;
using test::WriteBytes;

constexpr std::string_view Key = "SOFTWARE\\Vendor\\Game 1.0";

// A registry file as Wine writes it, with the given lines after the header.
std::string RegistryFile(std::string_view body, std::string_view arch = "win32")
{
    return "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=" +
           std::string(arch) + "\n\n" + std::string(body);
}

std::string Describe(const RegistryText& answer)
{
    switch (answer.Status) {
    case RegistryStatus::KeyMissing:
        return "key missing";
    case RegistryStatus::ValueMissing:
        return "value missing";
    case RegistryStatus::NotText:
        return "not text";
    case RegistryStatus::Text:
        return "text " + answer.Text;
    }
    return "?";
}

// The lookup of the text handed over in pieces, cut at the given places (in order).
std::string InPieces(std::string_view text, std::string_view key, std::string_view value,
                     const std::vector<std::size_t>& cuts)
{
    WineRegistryLookup lookup(key, value);
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        lookup.Read(text.substr(from, cut - from));
        from = cut;
    }
    lookup.Read(text.substr(from));
    return Describe(lookup.Finish().value_or(RegistryText{}));
}

// The text whole, cut once at every place, and in pieces of 1 to 8 bytes all answer as
// expected: a line may straddle any cut, or several.
void ExpectTheSameInAnyPieces(std::string_view text, std::string_view key, std::string_view value,
                              const std::string& expected)
{
    EXPECT_EQ(Describe(LookUpWineRegistry(text, key, value)), expected);
    for (std::size_t cut = 0; cut <= text.size(); ++cut)
        EXPECT_EQ(InPieces(text, key, value, {cut}), expected) << "cut at " << cut;
    for (std::size_t pieceBytes = 1; pieceBytes <= 8; ++pieceBytes) {
        std::vector<std::size_t> cuts;
        for (std::size_t cut = pieceBytes; cut < text.size(); cut += pieceBytes)
            cuts.push_back(cut);
        EXPECT_EQ(InPieces(text, key, value, cuts), expected) << "pieces of " << pieceBytes;
    }
}

struct RegistryCase
{
    const char* file; // below tests/fixtures/registry, looked up for the key Key
    std::string expected;
};

class RegistryFixtureLookup : public testing::TestWithParam<RegistryCase>
{
};

TEST_P(RegistryFixtureLookup, AnswersAsWineWouldLoadTheFile)
{
    const std::string file = FixtureText(std::string("registry/") + GetParam().file);
    EXPECT_EQ(Describe(LookUpWineRegistry(file, Key, "AppPath")), GetParam().expected);
}

// Read in pieces as a file is, the answer is the same wherever the pieces are cut: in the
// header, a key line, a value line or its continuation lines, a CR LF.
TEST_P(RegistryFixtureLookup, AnswersTheSameInAnyPieces)
{
    const std::string file = FixtureText(std::string("registry/") + GetParam().file);
    ExpectTheSameInAnyPieces(file, Key, "AppPath", GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, RegistryFixtureLookup, testing::Values(
    RegistryCase{"plain-text.reg", R"(text C:\Games\Nebulark)"},
    RegistryCase{"str-prefix.reg", R"(text C:\N)"},
    RegistryCase{"expandable-text-is-not-expanded.reg", R"(text %ProgramFiles%\N)"},
    RegistryCase{"hex2-is-utf16-text.reg", R"(text C:\N)"},
    RegistryCase{"hex1-goes-on-over-continuation-lines.reg", "text C:\\\xC3\xA9\xF0\x9F\x98\x80"},
    RegistryCase{"escapes.reg", "text a\\b\"c\"\tA\xE2\x98\xBA\x04gq\x1B"},
    RegistryCase{"raw-bytes-are-utf8.reg", "text D:\\Spiele\\\xC3\x9C"},
    RegistryCase{"names-match-whatever-their-case.reg", "text x"},
    RegistryCase{"cr-lf-line-breaks.reg", "text x"},
    RegistryCase{"blanks-around-equals.reg", "text x"},
    RegistryCase{"empty-text.reg", "text "},
    RegistryCase{"multi-string.reg", "not text"},
    RegistryCase{"dword.reg", "not text"},
    RegistryCase{"binary.reg", "not text"},
    RegistryCase{"other-hex-type.reg", "not text"},
    RegistryCase{"value-missing.reg", "value missing"},
    RegistryCase{"key-missing.reg", "key missing"},
    RegistryCase{"key-that-only-has-subkeys-listed.reg", "value missing"},
    RegistryCase{"longer-key-name-is-another-key.reg", "key missing"},
    RegistryCase{"value-of-the-next-key-is-not-taken.reg", "value missing"},
    RegistryCase{"key-listed-twice-merges.reg", "text x"},
    RegistryCase{"last-of-two-values-counts.reg", "text second"},
    RegistryCase{"win64-prefers-wow6432-node.reg", "text 32"},
    RegistryCase{"win64-wow6432-node-key-without-the-value.reg", "value missing"},
    RegistryCase{"win64-falls-back-to-the-plain-key.reg", "text x"},
    RegistryCase{"win32-ignores-wow6432-node.reg", "text plain"},
    RegistryCase{"wrong-header.reg", "key missing"},
    RegistryCase{"header-after-byte-order-mark.reg", "key missing"},
    RegistryCase{"empty-file.reg", "key missing"},
    RegistryCase{"damaged-value-line-unclosed-text-is-skipped.reg", "text good"},
    RegistryCase{"damaged-value-line-bad-hex-digit-is-skipped.reg", "text good"},
    RegistryCase{"damaged-value-line-unclosed-type-is-skipped.reg", "text good"},
    RegistryCase{"damaged-value-line-escaped-closing-quote-is-skipped.reg", "text good"},
    RegistryCase{"damaged-key-line-ends-the-key.reg", "value missing"},
    RegistryCase{"hex-continuation-at-end-of-file.reg", "text C"}),
    [](const testing::TestParamInfo<RegistryCase>& testCase) {
        return FixtureTestName(testCase.param.file);
    });
// clang-format on

// A line of a registry file and what the values AppPath, Bin and N answer once the file holds
// every line up to this one.
struct LineOfFile
{
    std::string text;
    // What a cut inside the line may answer besides what the lines before it answer.
    enum Partial { Nothing, Whole, PrefixOfHexText } partial;
    std::array<std::string, 3> answers;
};

// The lines of a 64-bit prefix's file in which the game's key is also under Wow6432Node.
std::vector<LineOfFile> LinesOfACutFile()
{
    const std::string missing = "key missing";
    const std::string none = "value missing";
    const std::string appPath = "text C:\\Games\\N\xE2\x98\xBA"
                                "A";
    return {
        {"WINE REGISTRY Version 2", LineOfFile::Nothing, {missing, missing, missing}},
        {";; All keys relative to \\\\Machine", LineOfFile::Nothing, {missing, missing, missing}},
        {"#arch=win64", LineOfFile::Nothing, {missing, missing, missing}},
        // The key exists once its name is closed; the time after it does not matter.
        {"[Software\\\\Vendor\\\\Game 1.0] 1700000000", LineOfFile::Whole, {none, none, none}},
        {"#time=1da0c0ffee00000", LineOfFile::Nothing, {none, none, none}},
        // Text without its closing quote is damaged.
        {"\"AppPath\"=\"C:\\\\Games\\\\N\\x263a\\101\"",
         LineOfFile::Nothing,
         {appPath, none, none}},
        // Hex data cut short holds the bytes so far.
        {"\"Bin\"=hex(2):43,00,\\", LineOfFile::PrefixOfHexText, {appPath, "text C", none}},
        {"  3a,00", LineOfFile::PrefixOfHexText, {appPath, "text C:", none}},
        {"@=str(7):\"a\\0\"", LineOfFile::Nothing, {appPath, "text C:", none}},
        // A number needs one digit at least.
        {"\"N\"=dword:0000000a", LineOfFile::Whole, {appPath, "text C:", "not text"}},
        // Once the 32-bit key exists, a 32-bit program sees it alone.
        {"[Software\\\\Wow6432Node\\\\Vendor\\\\Game 1.0]",
         LineOfFile::Nothing,
         {none, none, none}},
        {"\"AppPath\"=hex(1):43,00,5c,00,\\",
         LineOfFile::PrefixOfHexText,
         {"text C\\", none, none}},
    };
}

std::array<std::string, 3> AnswersOf(const std::string& file)
{
    std::array<std::string, 3> answers;
    const std::array<std::string_view, 3> names{"AppPath", "Bin", "N"};
    for (std::size_t i = 0; i < names.size(); ++i)
        answers[i] = Describe(LookUpWineRegistry(file, Key, names[i]));
    return answers;
}

// A file cut at any byte: the values of the whole lines before the cut read as in the whole
// file, the value of the cut line is missing (or, for hex data, holds the bytes before the cut),
// and the values after it are missing.
TEST(WineRegistryDamage, ACutFileAnswersWhatItsWholeLinesHold)
{
    const std::vector<LineOfFile> lines = LinesOfACutFile();
    std::string file;
    std::array<std::string, 3> before{"key missing", "key missing", "key missing"};
    for (const LineOfFile& line : lines) {
        const std::string start = file;
        for (std::size_t length = 0; length < line.text.size(); ++length) {
            const std::string cut = start + line.text.substr(0, length);
            const std::array<std::string, 3> answers = AnswersOf(cut);
            for (std::size_t value = 0; value < answers.size(); ++value) {
                const std::string& answer = answers[value];
                const std::string& whole = line.answers[value];
                const bool allowed = answer == before[value] ||
                                     (line.partial == LineOfFile::Whole && answer == whole) ||
                                     (line.partial == LineOfFile::PrefixOfHexText &&
                                      answer.starts_with("text ") && whole.starts_with(answer));
                EXPECT_TRUE(allowed) << "cut after \"" << line.text.substr(0, length)
                                     << "\": value " << value << " answers " << answer;
            }
        }
        file += line.text;
        EXPECT_EQ(AnswersOf(file), line.answers) << "ends with " << line.text;
        file += "\n";
        EXPECT_EQ(AnswersOf(file), line.answers) << "ends with " << line.text;
        before = line.answers;
    }
}

// Every damaged byte of a real-looking file: the lookup answers as the contract says an answer
// looks and never reads outside the text (the sanitizer build checks the reads).
TEST(WineRegistryDamage, AnyDamagedByteIsAnswered)
{
    std::string file;
    for (const LineOfFile& line : LinesOfACutFile())
        file += line.text + "\n";
    for (std::size_t i = 0; i < file.size(); ++i) {
        for (char damage : {'\\', '"', '[', ']', '\n', 'x', '\0', '\xC3', '\xFF'}) {
            std::string damaged = file;
            damaged[i] = damage;
            for (std::string_view value : {"AppPath", "Bin"}) {
                const RegistryText answer = LookUpWineRegistry(damaged, Key, value);
                EXPECT_TRUE(answer.Status == RegistryStatus::Text || answer.Text.empty()) << i;
                EXPECT_EQ(answer.Text.find('\0'), std::string::npos) << i;
                EXPECT_EQ(answer.Problem, "") << i;
            }
        }
    }
}

// The same file in pieces: cut once anywhere, or twice with a few bytes between the cuts (a
// line that straddles a whole piece), every value answers as in the whole file.
TEST(WineRegistryPieces, ACutFileAnswersTheSameInAnyPieces)
{
    std::string file;
    for (const LineOfFile& line : LinesOfACutFile())
        file += line.text + "\n";
    const std::array<std::string, 3> whole = AnswersOf(file);
    const std::array<std::string_view, 3> names{"AppPath", "Bin", "N"};
    for (std::size_t first = 0; first <= file.size(); ++first) {
        for (std::size_t gap = 0; gap <= 16 && first + gap <= file.size(); ++gap) {
            for (std::size_t i = 0; i < names.size(); ++i)
                EXPECT_EQ(InPieces(file, Key, names[i], {first, first + gap}), whole[i])
                    << "cut at " << first << " and " << first + gap << ", value " << names[i];
        }
    }
}

// Of a key line, only one that spells the key's longest part Wine writes unescaped,
// "Rezirudur Edodi", is read; that part may be anywhere, in any case.
constexpr std::string_view GameKey = "SOFTWARE\\Microsoft\\Rezirudur Edodi\\Nebulark\\1.0";
constexpr std::string_view GameKeyLine =
    "[Software\\\\Microsoft\\\\Rezirudur Edodi\\\\Nebulark\\\\1.0] 1700000000";

struct KeyLineCase
{
    const char* name;
    std::string_view key;
    std::string text;
    std::string expected; // for the value AppPath
};

class WineKeyLines : public testing::TestWithParam<KeyLineCase>
{
};

TEST_P(WineKeyLines, AreReadWhenTheySpellTheKeysPart)
{
    ExpectTheSameInAnyPieces(GetParam().text, GetParam().key, "AppPath", GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WineKeyLines,
    testing::Values(
        KeyLineCase{"TheKey", GameKey,
                    RegistryFile(std::string(GameKeyLine) + "\n\"AppPath\"=\"C:\\\\N\"\n"),
                    "text C:\\N"},
        KeyLineCase{"InAnyCase", GameKey,
                    RegistryFile("[sOFTWARE\\\\mICROSOFT\\\\rEZIRUDUR eDODI\\\\nEBULARK\\\\1.0]\n"
                                 "\"appPATH\"=\"x\""),
                    "text x"},
        // The file's last line, without a line break.
        KeyLineCase{"AtTheVeryEnd", GameKey, RegistryFile(std::string(GameKeyLine)),
                    "value missing"},
        KeyLineCase{"ValueAtTheVeryEnd", GameKey,
                    RegistryFile(std::string(GameKeyLine) + "\r\n\"AppPath\"=hex(2):78,00,\\\r\n"
                                                            "  79,00\r"),
                    "text xy"},
        KeyLineCase{"OnlyKeysBelowIt", GameKey,
                    RegistryFile("[Software\\\\Microsoft\\\\Rezirudur Edodi\\\\Nebulark\\\\1.0"
                                 "\\\\Patch]\n\"AppPath\"=\"x\"\n"),
                    "value missing"},
        KeyLineCase{
            "OtherKeysOnly", GameKey,
            RegistryFile("[Software\\\\Microsoft\\\\Rezirudur Edod]\n[Software\\\\Rezirudur]\n"
                         "[Software\\\\Microsoft\\\\Rezirudur Edodi]\n\"AppPath\"=\"x\"\n"),
            "key missing"},
        // The part in a value, a comment or a line that only looks like a key line is no key.
        KeyLineCase{"ThePartElsewhere", GameKey,
                    RegistryFile("[Software\\\\Other]\n\"AppPath\"=\"Rezirudur Edodi\"\n;" +
                                 std::string(GameKeyLine) + "\n \"" + std::string(GameKeyLine) +
                                 "\n\"AppPath\"=\"x\"\n"),
                    "key missing"},
        // Wine writes the part plain; a key line that spells it with escapes is not read.
        KeyLineCase{
            "ThePartEscaped", GameKey,
            RegistryFile("[Software\\\\Microsoft\\\\Rezirudur\\x20Edodi\\\\Nebulark\\\\1.0]\n"
                         "\"AppPath\"=\"x\"\n"),
            "key missing"},
        // A key whose every part Wine writes escaped has no part to look for: every key line is
        // read.
        KeyLineCase{
            "NothingToLookFor", "\xC3\x9C\\[x]",
            RegistryFile("[Other]\n\"AppPath\"=\"no\"\n[\\xdc\\\\[x\\]]\n\"AppPath\"=\"x\"\n"),
            "text x"},
        // Wine reads the prefix's kind before its keys only.
        KeyLineCase{
            "ArchAfterTheFirstKey", "SOFTWARE\\Vendor\\Game",
            RegistryFile("[Software\\\\Vendor\\\\Game]\n\"AppPath\"=\"plain\"\n#arch=win64\n"
                         "[Software\\\\Wow6432Node\\\\Vendor\\\\Game]\n\"AppPath\"=\"32\"\n",
                         "win32"),
            "text plain"},
        KeyLineCase{"NotARegistry", GameKey,
                    "WINE REGISTRY Version 2 \n" + std::string(GameKeyLine) +
                        "\n\"AppPath\"=\"x\"\n",
                    "key missing"},
        KeyLineCase{"Empty", GameKey, "", "key missing"}),
    [](const testing::TestParamInfo<KeyLineCase>& param) { return param.param.name; });

class RegistryFileTest : public testing::Test
{
protected:
    std::optional<RegistryText> LookUp()
    {
        return LookUpWineRegistryFile(folder / "system.reg", GameKey, "AppPath");
    }

    TempFolder folder;
};

// A file far larger than the pieces it is read in (256 KiB): the key is found wherever it
// lies, also where the end of a piece cuts its key line, a value line or the value's
// continuation line, at any byte; without it, the key is missing.
TEST_F(RegistryFileTest, FindsTheKeyAnywhereInALargeFile)
{
    const std::string key = std::string(GameKeyLine) +
                            "\n#time=1da0c0ffee00000\n\"AppPath\"=hex(2):43,00,3a,00,5c,00,\\\n"
                            "  4e,00,00,00\n\"Other\"=\"x\"\n";
    const std::string otherKeys =
        "\n[Software\\\\Microsoft\\\\Rezirudur Edodi\\\\Other]\n\"AppPath\"=\"no\"\n" +
        std::string(64u << 10, '\n');
    const std::size_t piece = 256u << 10;
    std::vector<std::size_t> keyAt{100, 3u << 20};
    for (std::size_t cut = 0; cut <= key.size(); ++cut)
        keyAt.push_back(piece - cut);
    for (const std::size_t at : keyAt) {
        std::string text = RegistryFile("");
        // A comment line up to the key line.
        text += ";" + std::string(at - text.size() - 2, 'x') + "\n" + key;
        ASSERT_EQ(text.find(GameKeyLine), at);
        text += otherKeys;
        WriteBytes(folder / "system.reg", text);
        EXPECT_EQ(Describe(LookUp().value()), "text C:\\N") << "cut " << piece - at;
    }

    WriteBytes(folder / "system.reg", RegistryFile(std::string(4u << 20, '\n') + otherKeys));
    EXPECT_EQ(Describe(LookUp().value()), "key missing");
    WriteBytes(folder / "system.reg", "WINE REGISTRY Version 3\n" + key);
    EXPECT_FALSE(LookUp());
    WriteBytes(folder / "system.reg", "");
    EXPECT_FALSE(LookUp());
    std::filesystem::remove(folder / "system.reg");
    EXPECT_THROW(LookUp(), std::system_error);
}

// A value of the key whose hex data goes on over several pieces is read whole, and what
// follows it is read as before.
TEST_F(RegistryFileTest, ReadsAValueLongerThanAPiece)
{
    constexpr std::size_t Letters = 120'000; // 720 KB of hex data, about three pieces
    std::string text = RegistryFile(std::string(GameKeyLine) + "\n\"AppPath\"=hex(2):");
    for (std::size_t i = 0; i < Letters; ++i)
        text += i % 4 == 3 ? "78,00,\\\n  " : "78,00,";
    text += "00,00\n\"Other\"=\"x\"\n[Software\\\\Microsoft\\\\Rezirudur Edodi\\\\Nebulark\\\\1.0]"
            "\n\"appPath\"=hex(2):79,00,\\\n  7a,00";
    WriteBytes(folder / "system.reg", text);
    EXPECT_EQ(Describe(LookUp().value()), "text yz");
    text.resize(text.rfind("\n[Software"));
    WriteBytes(folder / "system.reg", text);
    EXPECT_EQ(Describe(LookUp().value()), "text " + std::string(Letters, 'x'));
}

#ifdef _WIN32
// The real registry, below a key of the test's own in HKEY_CURRENT_USER that stands in for
// HKEY_LOCAL_MACHINE, so that the test needs no administrator rights.
class RealRegistry : public testing::Test
{
protected:
    ~RealRegistry() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, root.c_str()); }

    void Set(const wchar_t* name, DWORD type, const void* data, std::size_t size)
    {
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER,
                                    (root + L"\\SOFTWARE\\Vendor\\Game 1.0").c_str(), 0, nullptr, 0,
                                    KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        if (name != nullptr)
            ::RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data),
                             static_cast<DWORD>(size));
        ::RegCloseKey(key);
    }

    std::string Read() { return Describe(ReadMachineText({.StandInKey = root}, Key, "AppPath")); }

    const std::wstring root =
        L"Software\\NebularkEditorTests\\registry-" + std::to_wstring(::GetCurrentProcessId());
};

TEST_F(RealRegistry, ReadsTextValuesAndSaysWhatIsMissing)
{
    EXPECT_EQ(Read(), "key missing");
    Set(nullptr, 0, nullptr, 0);
    EXPECT_EQ(Read(), "value missing");

    const wchar_t text[] = L"C:\\Spiele \u00DCber";
    Set(L"AppPath", REG_SZ, text, sizeof text);
    EXPECT_EQ(Read(), "text C:\\Spiele \xC3\x9C"
                      "ber");
    // Stored without its NUL, or with a second text after the first NUL.
    Set(L"AppPath", REG_EXPAND_SZ, text, sizeof text - sizeof(wchar_t));
    EXPECT_EQ(Read(), "text C:\\Spiele \xC3\x9C"
                      "ber");
    const wchar_t two[] = L"C:\\One\0C:\\Two";
    Set(L"appPATH", REG_SZ, two, sizeof two);
    EXPECT_EQ(Read(), "text C:\\One");

    const DWORD number = 7;
    Set(L"AppPath", REG_DWORD, &number, sizeof number);
    EXPECT_EQ(Read(), "not text");
    Set(L"AppPath", REG_MULTI_SZ, two, sizeof two);
    EXPECT_EQ(Read(), "not text");
}

// Without a stand-in the machine's own registry is read, in the 32-bit view where a 32-bit
// installer writes. Writing there needs administrator rights on Windows; Wine grants them.
TEST(ReadMachineText, ReadsTheMachines32BitView)
{
    const std::wstring path =
        L"SOFTWARE\\NebularkEditorTests\\machine-" + std::to_wstring(::GetCurrentProcessId());
    HKEY key32 = nullptr;
    const LONG created = ::RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0,
                                           KEY_WRITE | KEY_WOW64_32KEY, nullptr, &key32, nullptr);
    if (created == ERROR_ACCESS_DENIED)
        GTEST_SKIP() << "no administrator rights to write HKEY_LOCAL_MACHINE";
    ASSERT_EQ(created, ERROR_SUCCESS);
    const wchar_t text[] = L"C:\\Games\\Nebulark";
    ::RegSetValueExW(key32, L"AppPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                     sizeof text);
    ::RegCloseKey(key32);
    HKEY key64 = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0,
                                KEY_WRITE | KEY_WOW64_64KEY, nullptr, &key64, nullptr),
              ERROR_SUCCESS);
    const wchar_t other[] = L"D:\\64-bit view";
    ::RegSetValueExW(key64, L"AppPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(other),
                     sizeof other);
    ::RegCloseKey(key64);

    const std::u8string utf8 = std::filesystem::path(path).u8string();
    const std::string keyPath(utf8.begin(), utf8.end());
    EXPECT_EQ(Describe(ReadMachineText(MachineRegistry{}, keyPath, "AppPath")),
              "text C:\\Games\\Nebulark");

    ::RegDeleteKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), KEY_WOW64_32KEY, 0);
    ::RegDeleteKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), KEY_WOW64_64KEY, 0);
}
#else
// The game's key as a key line, then the value lines.
std::string KeyWith(std::string_view values)
{
    return "[Software\\\\Vendor\\\\Game 1.0] 1700000000\n#time=1da0c0ffee00000\n" +
           std::string(values) + "\n";
}

TEST(ReadMachineText, ReadsTheSystemFileOfThePrefixAndNothingElse)
{
    TempFolder prefix;
    const MachineRegistry registry{.WinePrefix = prefix.Path()};
    EXPECT_EQ(Describe(ReadMachineText(registry, Key, "AppPath")), "key missing");
    EXPECT_EQ(Describe(ReadMachineText(MachineRegistry{}, Key, "AppPath")), "key missing");

    std::filesystem::create_directory(prefix / "system.reg");
    EXPECT_EQ(Describe(ReadMachineText(registry, Key, "AppPath")), "key missing");
    std::filesystem::remove(prefix / "system.reg");

    // HKEY_CURRENT_USER lives in user.reg: a key there is not the machine's.
    WriteBytes(prefix / "user.reg", RegistryFile(KeyWith(R"("AppPath"="user")")));
    EXPECT_EQ(Describe(ReadMachineText(registry, Key, "AppPath")), "key missing");

    WriteBytes(prefix / "system.reg", RegistryFile(KeyWith(R"("AppPath"="C:\\Games")")));
    EXPECT_EQ(Describe(ReadMachineText(registry, Key, "AppPath")), R"(text C:\Games)");
}

struct UnusableCase
{
    const char* name;
    std::function<void(const std::filesystem::path& file)> make; // makes system.reg, or not
    const char* problem;
};

class UnusableRegistryFile : public testing::TestWithParam<UnusableCase>
{
};

// A registry file that cannot be used has no keys, as for Wine, and says why; a prefix that
// Wine never started, without the file, has nothing to say.
TEST_P(UnusableRegistryFile, HasNoKeysAndSaysWhy)
{
    TempFolder prefix;
    GetParam().make(prefix / "system.reg");
    const RegistryText answer = ReadMachineText({.WinePrefix = prefix.Path()}, Key, "AppPath");
    EXPECT_EQ(Describe(answer), "key missing");
    EXPECT_EQ(answer.Problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableRegistryFile,
    testing::Values(UnusableCase{"Missing", [](const std::filesystem::path&) {}, ""},
                    UnusableCase{"AFolder",
                                 [](const std::filesystem::path& file) {
                                     std::filesystem::create_directory(file);
                                 },
                                 "cannot be read: Is a directory"},
                    UnusableCase{"WrongHeader",
                                 [](const std::filesystem::path& file) {
                                     WriteBytes(file, "REGEDIT4\n" + KeyWith(R"("AppPath"="x")"));
                                 },
                                 "is not a Wine registry file"},
                    // Sparse: no disk is filled.
                    UnusableCase{"LargerThanAnyRegistry",
                                 [](const std::filesystem::path& file) {
                                     WriteBytes(file, RegistryFile(KeyWith(R"("AppPath"="x")")));
                                     std::filesystem::resize_file(file,
                                                                  MaxWineRegistryFileBytes + 1);
                                 },
                                 "is too large for a registry file"}),
    [](const testing::TestParamInfo<UnusableCase>& param) { return param.param.name; });

// The resident memory's peak since the last reset, and its size now, in KiB (Linux's
// /proc/self/status); the reset makes the peak the current size.
std::size_t StatusKiB(std::string_view field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field))
            return std::stoul(line.substr(field.size()));
    return 0;
}
bool ResetPeakMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

// A file of tens of MB, the key at its very end and the part in many other keys' lines: the
// lookup finds it holding little more than one piece of it.
TEST_F(RegistryFileTest, FindsTheKeyInAHugeFileInLittleMemory)
{
    constexpr std::size_t FileBytes = 48u << 20;
    {
        std::string text = RegistryFile("", "win64");
        text.reserve(FileBytes + 256);
        char entry[200];
        for (unsigned key = 0; text.size() < FileBytes; ++key) {
            if (key % 64 == 0)
                std::snprintf(entry, sizeof entry,
                              "\n[Software\\\\Microsoft\\\\Rezirudur Edodi\\\\Tool %u] "
                              "1700000000\n\"AppPath\"=\"C:\\\\Tools\\\\%u\"\n",
                              key, key);
            else
                std::snprintf(entry, sizeof entry,
                              "\n[Software\\\\Classes\\\\CLSID\\\\{%08X-0000-0000-C000-"
                              "000000000046}] 1700000000\n#time=1da0c0ffee00000\n@=\"Component "
                              "%u\"\n",
                              key, key);
            text += entry;
        }
        text += "\n" + std::string(GameKeyLine) + "\n\"AppPath\"=\"C:\\\\Games\\\\Nebulark\"";
        WriteBytes(folder / "system.reg", text);
    }
    if (!ResetPeakMemory())
        GTEST_SKIP() << "the system keeps no resettable peak of the memory";
    const std::size_t before = StatusKiB("VmRSS:");
    const std::optional<RegistryText> answer = LookUp();
    const std::size_t grown = StatusKiB("VmHWM:") - before;
    ASSERT_TRUE(answer);
    EXPECT_EQ(Describe(*answer), "text C:\\Games\\Nebulark");
    EXPECT_LT(grown, 4096u) << "the lookup held " << grown << " KiB of a " << (FileBytes >> 20)
                            << " MiB file";
}

#endif

} // namespace
} // namespace nb
