// ProfileFile beside the platform's own profile functions (GetPrivateProfileStringA and
// WritePrivateProfileStringA), on the same cases: hand-made ones for each form a costume reader
// meets, and seeded random ones. Every read is compared, and so is every write, through what
// the platform reads back from the file each wrote: the platform rewrites the whole file in its
// own layout, where the editor keeps every line it does not write.
#include "core/ProfileFile.h"
#include "platform/Text.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace nb {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// The names the cases are made of; every case is read at each pair of them.
constexpr std::array<std::string_view, 3> Sections{"A", "CostumeTrent", "Player"};
constexpr std::array<std::string_view, 3> Keys{"head", "body", "x"};
constexpr const char* Default = "<default>";

struct Write
{
    std::string Section;
    std::string Key;
    std::string Value;
};

struct Case
{
    std::string Name;
    std::string Bytes;
    Write Written;
};

std::string Shown(const std::string& bytes)
{
    std::string shown;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            shown += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    return shown;
}

// The text as UTF-16 with its byte-order mark; the cases' texts are ASCII.
std::string Utf16(const std::string& text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : text) {
        bytes += bigEndian ? '\0' : c;
        bytes += bigEndian ? c : '\0';
    }
    return bytes;
}

std::string Utf16Le(const std::string& text)
{
    return Utf16(text, false);
}

std::string Utf16Be(const std::string& text)
{
    return Utf16(text, true);
}

// What GetPrivateProfileStringA reads. The platform keeps files it read in a cache and reads a
// file it wrote itself from there, so every file is read under a name it has not seen.
std::string PlatformRead(const std::filesystem::path& file, const std::string& section,
                         const std::string& key)
{
    std::vector<char> buffer(1 << 16);
    const DWORD length =
        GetPrivateProfileStringA(section.c_str(), key.c_str(), Default, buffer.data(),
                                 static_cast<DWORD>(buffer.size()), file.string().c_str());
    return std::string(buffer.data(), length);
}

// The platform's whole view of a file: its sections' names, and the entries of the first
// section of each name, as the platform lists them.
std::string PlatformListing(const std::filesystem::path& file)
{
    std::vector<char> buffer(1 << 16);
    const DWORD namesLength = GetPrivateProfileSectionNamesA(
        buffer.data(), static_cast<DWORD>(buffer.size()), file.string().c_str());
    const std::string names(buffer.data(), namesLength);
    std::string listing = "sections: " + Shown(names);
    for (std::size_t begin = 0; begin < names.size();) {
        const std::size_t end = names.find('\0', begin);
        const std::string name = names.substr(begin, end - begin);
        const DWORD length = GetPrivateProfileSectionA(
            name.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()), file.string().c_str());
        listing += "\n[" + Shown(name) + "] " + Shown(std::string(buffer.data(), length));
        begin = end + 1;
    }
    return listing;
}

class Comparison
{
public:
    explicit Comparison(const TempFolder& folder) : m_folder(folder) {}

    void Run(const Case& c)
    {
        m_case = &c;
        const auto platformFile = Fresh();
        const auto editorFile = Fresh();
        WriteBytes(platformFile, c.Bytes);
        WriteBytes(editorFile, c.Bytes);
        const std::vector<Write> probes = Probes(c);
        for (const Write& probe : probes)
            Compare("read", probe, PlatformRead(platformFile, probe.Section, probe.Key),
                    ProfileFile(editorFile).ReadString(probe.Section, probe.Key, Default));

        const Write& w = c.Written;
        WritePrivateProfileStringA(w.Section.c_str(), w.Key.c_str(), w.Value.c_str(),
                                   platformFile.string().c_str());
        ProfileFile editor(editorFile);
        editor.WriteString(w.Section, w.Key, w.Value);
        editor.Flush();

        const auto platformAfter = Fresh();
        const auto editorAfter = Fresh();
        const std::string platformBytes = ReadBytes(platformFile);
        const std::string editorBytes = ReadBytes(editorFile);
        WriteBytes(platformAfter, platformBytes);
        WriteBytes(editorAfter, editorBytes);
        for (const Write& probe : probes) {
            const std::string expected = PlatformRead(platformAfter, probe.Section, probe.Key);
            Compare("platform's read after the write", probe, expected,
                    PlatformRead(editorAfter, probe.Section, probe.Key));
            Compare("editor's read after the write", probe, expected,
                    ProfileFile(editorAfter).ReadString(probe.Section, probe.Key, Default));
            Compare("editor's read of its pending write", probe, expected,
                    editor.ReadString(probe.Section, probe.Key, Default));
        }
        const std::string expectedListing = PlatformListing(platformAfter);
        const std::string listing = PlatformListing(editorAfter);
        if (listing != expectedListing)
            Fail("the platform lists the file written as\n" + listing + "\ninstead of\n" +
                 expectedListing);
        // The file keeps one encoding: the platform's mark, and whole units after it.
        const std::size_t mark =
            platformBytes.starts_with("\xEF\xBB\xBF")                                        ? 3
            : platformBytes.starts_with("\xFF\xFE") || platformBytes.starts_with("\xFE\xFF") ? 2
                                                                                             : 0;
        if (editorBytes.substr(0, mark) != platformBytes.substr(0, mark) ||
            (mark == 2 && editorBytes.size() % 2 != 0))
            Fail("the file written is " + Shown(editorBytes) + ", the platform's " +
                 Shown(platformBytes));
        for (const auto& file : {platformFile, editorFile, platformAfter, editorAfter}) {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        }
    }

    const std::vector<std::string>& Failures() const { return m_failures; }

private:
    std::filesystem::path Fresh() { return m_folder / ("f" + std::to_string(++m_files) + ".ini"); }

    static std::vector<Write> Probes(const Case& c)
    {
        std::vector<Write> probes;
        for (const std::string_view section : Sections)
            for (const std::string_view key : Keys)
                probes.push_back({std::string(section), std::string(key), ""});
        probes.push_back(c.Written);
        return probes;
    }

    void Compare(const char* what, const Write& probe, const std::string& expected,
                 const std::string& actual)
    {
        if (actual != expected)
            Fail(std::string(what) + " of [" + Shown(probe.Section) + "] " + Shown(probe.Key) +
                 " gives \"" + Shown(actual) + "\" instead of \"" + Shown(expected) + "\"");
    }

    void Fail(const std::string& what)
    {
        const Write& w = m_case->Written;
        m_failures.push_back(m_case->Name + ": " + what + "\n  file: " + Shown(m_case->Bytes) +
                             "\n  write: [" + Shown(w.Section) + "] " + Shown(w.Key) + " = " +
                             Shown(w.Value));
    }

    const TempFolder& m_folder;
    const Case* m_case = nullptr;
    int m_files = 0;
    std::vector<std::string> m_failures;
};

void ExpectAlike(const std::vector<Case>& cases)
{
    TempFolder folder;
    Comparison comparison(folder);
    for (const Case& c : cases)
        comparison.Run(c);
    const std::vector<std::string>& failures = comparison.Failures();
    std::string shown;
    for (std::size_t i = 0; i < failures.size() && i < 20; ++i)
        shown += failures[i] + "\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " differences in " << cases.size()
                                  << " cases, the first ones:\n"
                                  << shown;
}

std::vector<Case> HandCases()
{
    const std::string longValue(3000, 'v');
    return {
        // Quotes around a value.
        {"double quotes", "[A]\r\nhead = \"br_x\"\r\n", {"A", "body", "b"}},
        {"single quotes", "[A]\r\nhead = 'br_x'\r\n", {"A", "body", "b"}},
        {"one pair of two", "[A]\r\nhead=\"\"x\"\"\r\n", {"A", "body", "b"}},
        {"blanks inside quotes", "[A]\r\nhead= \" x\t\" \r\n", {"A", "body", "b"}},
        {"empty quotes", "[A]\r\nhead=''\r\nbody=\"\"\r\n", {"A", "x", "1"}},
        {"unpaired quotes", "[A]\r\nhead=\"x'\r\nbody='x\"\r\n", {"A", "x", "1"}},
        {"lone quotes", "[A]\r\nhead=\"\r\nbody='\r\n", {"A", "x", "1"}},
        {"inner quotes", "[A]\r\nhead=x\"y\"\r\nbody=\"x\"y\r\n", {"A", "x", "1"}},
        {"quote and comment", "[A]\r\nhead=\"x\" ; c\r\n", {"A", "x", "1"}},
        {"quotes inside odd blanks",
         "[A]\r\nhead=\x1a\"x\"\v\r\nbody=\f'y'\x1a\r\n",
         {"A", "x", "1"}},
        {"quoted value written", "[A]\r\nhead=\"old\"\r\n", {"A", "head", "\"new\""}},
        {"single-quoted value written", "[A]\r\n", {"A", "head", "' new '"}},
        {"quote alone written", "[A]\r\n", {"A", "head", "\""}},
        // A key without '='.
        {"key alone first", "[A]\r\nhead\r\nhead=x\r\n", {"A", "body", "b"}},
        {"key alone after", "[A]\r\nhead=x\r\nhead\r\n", {"A", "body", "b"}},
        {"key alone in blanks", "[A]\r\n \tHEAD \r\nhead=x\r\n", {"A", "body", "b"}},
        {"key alone filled in", "[A]\r\nhead\r\nhead=old\r\n", {"A", "head ", " new"}},
        {"key alone at the end", "[A]\r\nhead", {"A", "head", "new"}},
        {"key alone in a CR file", "[A]\rhead\rbody=b\r", {"A", "head", "new"}},
        {"key alone elsewhere", "[B]\r\nhead\r\n[A]\r\nhead=x\r\n", {"B", "head", "y"}},
        {"key alone with a comment", "[A]\r\nhead ; c\r\n", {"A", "head ; c", "y"}},
        {"junk and key alone", "[A]\r\njunk line\r\nhead\r\n", {"A", "body", "b"}},
        // Line breaks.
        {"CR only", "[A]\rhead=x\rbody=y\r", {"A", "x", "1"}},
        {"CR only replaced", "[A]\rhead=x\rbody=y\r", {"A", "head", "new"}},
        {"CR only, new section", "[A]\rhead=x\r", {"Player", "head", "new"}},
        {"CR only, no last break", "[A]\rhead=x", {"A", "body", "b"}},
        {"LF CR", "[A]\n\rhead=x\n\rbody=y\n\r", {"A", "x", "1"}},
        {"LF CR replaced", "[A]\n\rhead=x\n\rbody=y\n\r", {"A", "body", "new"}},
        {"LF CR, next section", "[A]\n\rhead=x\n\r[B]\n\rx=1\n\r", {"A", "body", "b"}},
        {"CR CR LF", "[A]\r\nhead=x\r\r\nbody=y\r\r\n", {"A", "x", "1"}},
        {"CR CR LF replaced", "[A]\r\r\nhead=x\r\r\n", {"A", "head", "new"}},
        {"mixed breaks", "[A]\nhead=x\r\rbody=y\r\n\n\r[CostumeTrent]\rhead=t", {"A", "x", "1"}},
        {"last line ends in CR", "[A]\r\nx=1\r", {"A", "head", "h"}},
        {"runs of breaks", "\r\r\n\n[A]\r\r\r\nhead=x\n\n\r\r", {"A", "body", "b"}},
        {"header ends in CR", "[A]\r[CostumeTrent]\rhead=t\r", {"A", "head", "h"}},
        {"LF CR at the end only", "[A]\r\nhead=x\n\r", {"A", "body", "b"}},
        // Blanks that are not space or tab.
        {"trailing blanks", "[A]\r\nhead=x\v\r\nbody=y\f\r\nx=z\x1a\r\n", {"A", "x", "1"}},
        {"leading blanks", "\v[A]\r\n\fhead=x\r\n\x1a body=y\r\n", {"A", "x", "1"}},
        {"blanks around names", "[\v A \f]\x1a\r\n\vhead\f=\x1ax\r\n", {"A", "body", "b"}},
        {"blanks alone", "[A]\r\nhead=\v\f\x1a\r\n", {"A", "body", "b"}},
        {"blank inside a key", "[A]\r\nhe\vad=x\r\nhead=y\r\n", {"A", "body", "b"}},
        {"end-of-file mark", "[A]\r\nhead=x\r\n\x1a", {"A", "body", "b"}},
        {"end-of-file mark, new section", "[A]\r\nhead=x\r\n\x1a", {"Player", "head", "p"}},
        {"blanks in the names asked", "[A]\r\nhead=x\r\n", {"\vA\x1a", "\fhead\v", "y"}},
        {"blanks in the value written", "[A]\r\nhead=x\r\n", {"A", "head", "\v\x1a y \f"}},
        // UTF-16 with its byte-order mark.
        {"UTF-16 LE", Utf16Le("[A]\r\nhead = br_x\r\n"), {"A", "body", "b"}},
        {"UTF-16 BE", Utf16Be("[A]\r\nhead = br_x\r\n"), {"A", "body", "b"}},
        {"UTF-16 LE replaced", Utf16Le("[A]\r\nhead=old\r\nbody=b\r\n"), {"A", "head", "new"}},
        {"UTF-16 BE replaced", Utf16Be("[A]\r\nhead=old\r\n"), {"A", "head", "new"}},
        {"UTF-16 new section", Utf16Le("[A]\r\nhead=x\r\n"), {"CostumeTrent", "head", "t"}},
        {"UTF-16 BE new section", Utf16Be("; c"), {"Player", "body", "p"}},
        {"UTF-16 mark alone", Utf16Le(""), {"A", "head", "x"}},
        {"UTF-16 BE mark alone", Utf16Be(""), {"A", "head", "x"}},
        {"UTF-16 CR only", Utf16Le("[A]\rhead=x\r"), {"A", "body", "b"}},
        {"UTF-16 quotes", Utf16Le("[A]\r\nhead=\"x\"\v\r\nbody='y'\r\n"), {"A", "x", "1"}},
        {"UTF-16 key alone", Utf16Be("[A]\r\nhead\r\nhead=x\r\n"), {"A", "head", "y"}},
        // The UTF-8 byte-order mark.
        {"UTF-8 mark", "\xEF\xBB\xBF[A]\r\nhead=x\r\n", {"A", "body", "b"}},
        {"UTF-8 mark replaced", "\xEF\xBB\xBF[A]\r\nhead=x\r\n", {"A", "head", "y"}},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", {"A", "head", "y"}},
        {"UTF-8 mark, CR only", "\xEF\xBB\xBF[A]\rhead=\"x\"\r", {"A", "body", "b"}},
        // What already agreed: case, blanks, duplicates, comments, long lines, NUL bytes.
        {"case", "[costumetrent]\r\nHEAD=x\r\n", {"COSTUMETRENT", "Head", "y"}},
        {"spaces and tabs", " [ A ] \r\n\t head \t=\t x y \t\r\n", {"A", "body", "b"}},
        {"duplicate sections", "[A]\r\nhead=1\r\n[a]\r\nhead=2\r\nbody=3\r\n", {"A", "body", "b"}},
        {"duplicate keys", "[A]\r\nhead=1\r\nHead=2\r\n", {"A", "head", "3"}},
        {"comment after a value", "[A]\r\nhead = x ; c\r\n", {"A", "body", "b ; c"}},
        {"comment lines", "; [A]\r\n[A]\r\n;head=c\r\nhead=x\r\n; end\r\n", {"A", "body", "b"}},
        {"long line", "[A]\r\nhead=" + longValue + "\r\n", {"A", "body", longValue}},
        {"equals in the value", "[A]\r\nhead=a=b\r\n", {"A", "body", "=c"}},
        {"empty value", "[A]\r\nhead=\r\n", {"A", "body", ""}},
        {"junk after the header", "[A] junk\r\nhead=x\r\n", {"A", "body", "b"}},
        {"bracket in the name", "[A]]\r\nhead=x\r\n[A]\r\nhead=y\r\n", {"A", "body", "b"}},
        {"entries before any section", "head=x\r\n[A]\r\nbody=y\r\n", {"A", "head", "h"}},
        {"empty file", "", {"CostumeTrent", "head ", " br_x"}},
        {"missing key", "[A]\r\nhead=x\r\n\r\n; next\r\n[B]\r\n", {"A", "body", "b"}},
        {"NUL in a value", std::string("[A]\r\nhead=x\0y\r\n", 15), {"A", "body", "b"}},
        {"NUL in a key", std::string("[A]\r\nhead\0y=x\r\n", 15), {"A", "head", "z"}},
    };
}

// A small generator of its own, so that the same seed makes the same cases everywhere.
class Random
{
public:
    explicit Random(std::uint32_t seed) : m_engine(seed) {}

    std::size_t Below(std::size_t bound) { return m_engine() % bound; }
    bool OneIn(std::size_t n) { return Below(n) == 0; }

    template <std::size_t N> std::string Pick(const std::array<std::string_view, N>& items)
    {
        return std::string(items[Below(N)]);
    }

private:
    std::mt19937 m_engine;
};

// A name as a file or a caller may spell it: in any case, with blanks around it at times.
std::string Spelled(Random& random, std::string_view name)
{
    constexpr std::array<std::string_view, 6> blanks{" ", "\t", "\v", "\f", "\x1a", "  "};
    std::string spelled;
    if (random.OneIn(5))
        spelled += random.Pick(blanks);
    for (const char c : name)
        spelled += random.OneIn(4) ? (c == AsciiLower(c) ? AsciiUpper(c) : AsciiLower(c)) : c;
    if (random.OneIn(5))
        spelled += random.Pick(blanks);
    return spelled;
}

std::string Blanks(Random& random)
{
    constexpr std::array<std::string_view, 10> blanks{"",   "",   "",   " ",    " ",
                                                      "\t", "\v", "\f", "\x1a", " \v"};
    return random.Pick(blanks);
}

std::string Value(Random& random)
{
    constexpr std::array<std::string_view, 17> values{
        "br_x",   "pl_trent_body", "a b",          "",  "=",    "a=b",        "x ; comment",
        "\"q\"",  "'q'",           "\"",           "'", "\"a'", "' spaced '", "\"\"",
        "x\"y\"", "\"\"x\"\"",     "ge_male1_head"};
    std::string value = random.Pick(values);
    if (random.OneIn(6))
        value = (random.OneIn(2) ? "\"" : "'") + value + (random.OneIn(4) ? "'" : "\"");
    if (random.OneIn(40))
        value = std::string(1000 + random.Below(3000), 'w');
    return value;
}

std::string RandomLine(Random& random)
{
    switch (random.Below(12)) {
    case 0:
    case 1:
    case 2:
        return Blanks(random) + "[" + Blanks(random) + Spelled(random, random.Pick(Sections)) +
               Blanks(random) + "]" + (random.OneIn(8) ? " junk" : "") + Blanks(random);
    case 3:
        return Blanks(random) + Spelled(random, random.Pick(Keys)) + Blanks(random);
    case 4:
        return Blanks(random) + ";" + (random.OneIn(2) ? " head = c" : " comment");
    case 5:
        return random.OneIn(2) ? "" : Blanks(random);
    case 6:
        return random.OneIn(2) ? "junk line" : "[unclosed";
    default:
        return Blanks(random) + Spelled(random, random.Pick(Keys)) + Blanks(random) + "=" +
               Blanks(random) + Value(random) + Blanks(random);
    }
}

Case RandomCase(Random& random, int number)
{
    constexpr std::array<std::string_view, 7> breaks{"\r\n", "\r\n", "\r\n",  "\n",
                                                     "\r",   "\n\r", "\r\r\n"};
    const std::string usual = random.Pick(breaks);
    std::string text;
    const std::size_t lines = random.Below(14);
    for (std::size_t i = 0; i < lines; ++i) {
        text += RandomLine(random);
        if (i + 1 < lines || !random.OneIn(4))
            text += random.OneIn(6) ? random.Pick(breaks) : usual;
    }
    std::string bytes;
    switch (random.Below(20)) {
    case 0:
    case 1:
        bytes = "\xEF\xBB\xBF" + text;
        break;
    case 2:
    case 3:
    case 4:
        bytes = Utf16Le(text);
        break;
    case 5:
    case 6:
        bytes = Utf16Be(text);
        break;
    default:
        bytes = text;
    }
    std::string value = Blanks(random) + Value(random) + Blanks(random);
    return {"random case " + std::to_string(number),
            bytes,
            {Spelled(random, random.Pick(Sections)), Spelled(random, random.Pick(Keys)), value}};
}

TEST(ProfileFileBesideThePlatform, HandCasesReadAndWriteAlike)
{
    ExpectAlike(HandCases());
}

TEST(ProfileFileBesideThePlatform, SeededRandomCasesReadAndWriteAlike)
{
    Random random(20270102);
    std::vector<Case> cases;
    for (int i = 0; i < 3000; ++i)
        cases.push_back(RandomCase(random, i));
    ExpectAlike(cases);
}

} // namespace
} // namespace nb
