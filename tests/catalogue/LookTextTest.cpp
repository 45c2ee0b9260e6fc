/*
 * Pins down both text forms of a look, a file with a section per character and a one-line code,
 * for writing and for reading. SixCharacters is written once into SixFile and SixCode, and many of
 * the accepted and refused texts are made from these by padding, cutting or changing a character.
 * ReadLooks takes either form, so one table of refusals feeds it both. Refusals are compared by
 * their whole message, so new wording in the reader or the writers has to be repeated here. The
 * last tests hold the nickname rule to its limits and to the catalogues.
 */
#include "core/LookText.h"

#include "catalogue/Catalogues.h"
#include "core/Base64Url.h"
#include "core/Crc32.h"
#include "support/ErrorOf.h"
#include "support/Fixtures.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace nb {
namespace {

using test::ErrorOf;
using test::FixtureTestName;
using test::FixtureText;

// The looks of the shipped costume file, in Character-menu order.
const Looks SixCharacters{
    {"Trent", "pl_male1_head", "pl_trent_body"},
    {"Juni", "pl_female2_head", "pl_female2_journeyman_body"},
    {"Orillion", "pi_pirate5_head", "pi_orillion_body"},
    {"Quintaine", "sc_scientist1_head", "sc_scientist3_body"},
    {"Sinclair", "pl_female6_head", "pl_female1_peasant_body"},
    {"Tobias", "br_tobias_head", "br_tobias_body"},
};

// A code as the format defines it, around any payload: what a damaged or hostile code holds.
std::string CodeAround(std::string_view payload, std::string_view version = "1")
{
    // The check covers the payload bytes before they are encoded, and not the version. A code made
    // here with version 0 therefore still has a matching check, and its refusal comes from the
    // version alone.
    const std::uint32_t crc = Crc32(payload);
    // Most significant byte first, whatever the machine's own order: a CRC of 0x12345678 gives the
    // bytes 12 34 56 78. These four bytes become six Base64url characters, as no padding is
    // written.
    const std::string check{static_cast<char>(crc >> 24), static_cast<char>(crc >> 16),
                            static_cast<char>(crc >> 8), static_cast<char>(crc)};
    return "NBL" + std::string(version) + "." + Base64UrlEncode(payload) + "." +
           Base64UrlEncode(check);
}

// The result always differs from the text given: an 'A' becomes 'B' and anything else becomes 'A'.
// Both letters belong to the Base64url alphabet, so a changed code stays well formed and only its
// check can give it away. The position must lie inside the text.
std::string WithCharacterChanged(std::string text, std::size_t position)
{
    text[position] = text[position] == 'A' ? 'B' : 'A';
    return text;
}

// Globals of one source file are initialised from top to bottom, so these two must stay below
// SixCharacters and above BadLooks, which cuts and pads them.
const std::string SixCode = LookCode(SixCharacters);
const std::string SixFile = LookFileText(SixCharacters);

TEST(LookText, FileAndCodeHaveTheirFixedShape)
{
    // Looks already shared must stay readable: these bytes are the format.
    EXPECT_EQ(SixFile, FixtureText("look/six-characters.nblook"));
    // The payload is Trent:ge_male2_head:pl_trent_body, 33 bytes and so 44 characters between the
    // dots, followed by the six characters of the check.
    EXPECT_EQ(LookCode({{"Trent", "ge_male2_head", "pl_trent_body"}}),
              "NBL1.VHJlbnQ6Z2VfbWFsZTJfaGVhZDpwbF90cmVudF9ib2R5.Kipu9w");
}

TEST(LookText, ReadingWhatWasWrittenGivesTheLooksBack)
{
    // The last set goes to the edges of what a nickname may be: the word none, the full 64
    // characters, and one that mixes dot, hyphen, underscore, capital and digit.
    const std::vector<Looks> sets{
        SixCharacters,
        {{"Sinclair", "pl_female6_head", "pl_female1_peasant_body"}},
        {{"Quintaine", "sc_scientist1_head", "sc_scientist3_body"}},
        {{"Juni", "none", "none"}, {"Tobias", std::string(64, 'x'), "a.b-c_D9"}},
    };
    for (const Looks& looks : sets) {
        EXPECT_EQ(ReadLooks(LookFileText(looks)), looks) << LookFileText(looks);
        EXPECT_EQ(ReadLooks(LookCode(looks)), looks) << LookCode(looks);
    }
}

TEST(LookText, WritersPutTheCharactersInMenuOrder)
{
    // Tobias comes first here and Trent last, so a writer that kept the order it was given would
    // fail both comparisons.
    const Looks reversed(SixCharacters.rbegin(), SixCharacters.rend());
    EXPECT_EQ(LookFileText(reversed), SixFile);
    EXPECT_EQ(LookCode(reversed), SixCode);
}

TEST(LookText, WritersRefuseALookThatCouldNotBeReadBack)
{
    // The writers refuse with the same sentences as the reader, so a look that ReadLooks would
    // turn down is never handed out as a file or a code.
    EXPECT_EQ(ErrorOf([] {
                  LookCode({{"Trent", "pl male", "pl_trent_body"}});
              }),
              "This look's head for Trent, \"pl male\", holds characters a costume file cannot "
              "hold.");
    EXPECT_EQ(ErrorOf([] {
                  LookFileText({{"King", "a", "b"}});
              }),
              "This look names a character the editor does not know: \"King\".");
    EXPECT_EQ(ErrorOf([] { LookFileText({}); }), "This look holds no character.");
}

class AcceptedLookFile : public testing::TestWithParam<const char*>
{
};

TEST_P(AcceptedLookFile, ReadsAsTheSixCharacters)
{
    EXPECT_EQ(ReadLooks(FixtureText(std::string("look/") + GetParam())), SixCharacters);
}

INSTANTIATE_TEST_SUITE_P(LookText, AcceptedLookFile,
                         testing::Values("six-characters.nblook", "crlf-line-breaks.nblook",
                                         "byte-order-mark.nblook",
                                         "blanks-comments-and-captions.nblook",
                                         "sections-out-of-order.nblook"),
                         [](const auto& param) { return FixtureTestName(param.param); });

TEST(LookText, BlanksAndLineBreaksAroundAPastedCodeAreIgnored)
{
    // Only the ends are padded. A line break within the code is a different matter and is refused,
    // see CodeWithALineBreakInside.
    for (const std::string& pasted : {"  " + SixCode + " \t", SixCode + "\n", SixCode + "\r\n",
                                      "\n\t" + SixCode + "\n\n", "\xEF\xBB\xBF" + SixCode})
        EXPECT_EQ(ReadLooks(pasted), SixCharacters) << pasted;
}

TEST(LookText, ALookOfExactlyTheLimitIsRead)
{
    // The filler is one long comment line of semicolons, which the reader skips, so the size alone
    // is being tested. One byte is kept back for the closing line break; the row TooLarge goes one
    // byte past the limit.
    std::string text = SixFile;
    text += std::string(MaxLookBytes - text.size() - 1, ';') + '\n';
    ASSERT_EQ(text.size(), MaxLookBytes);
    EXPECT_EQ(ReadLooks(text), SixCharacters);
}

struct BadLook
{
    // Becomes part of the GoogleTest name, so it must be unique in the table and made of ASCII
    // letters and digits.
    const char* name;
    std::string text;
    std::string message;
};

// GoogleTest finds this through the type's namespace when it prints a parameter. Without it a
// BadLook would appear as a dump of the struct's raw bytes.
void PrintTo(const BadLook& look, std::ostream* out)
{
    *out << look.name;
}

// The answer when a text is not recognised as either form, and also for a code with a foreign
// character inside or with an entry that lacks a field, even if its check matches.
const std::string NotALook = "This is not a Nebulark look.";
// The answer for a text that begins as a version 1 code but is cut short, altered or has a part
// too many. NBL1 alone already gets it, while NBL alone does not count as a code.
const std::string Damaged =
    "This look code is damaged: its check does not match. Copy the whole code again.";
const std::string Header = "Nebulark look 1\n";

// The version is expected as the text had it, less its leading zeros, and a very long number must
// come back whole.
std::string Newer(std::string_view version)
{
    return "This look was made by a newer version of the editor (look version " +
           std::string(version) +
           "); this editor reads look version 1. Update the editor to use it.";
}

std::string BadNickname(std::string_view part, std::string_view character, std::string_view shown)
{
    return "This look's " + std::string(part) + " for " + std::string(character) + ", \"" +
           std::string(shown) + "\", holds characters a costume file cannot hold.";
}

// Several rows fix which check wins. CodeFromTheFuture has a character outside the alphabet, yet
// its version is reported. TooLargeCode would be a good code once its blanks were trimmed, so the
// size has to be tested before that. In CodeWithUnusedBitsSet the data for Trent, VHJlbnQ, ends in
// R instead: only bits that carry no data differ, so a lenient decoder would get the same bytes
// and a matching check. The rows with Quintaine show that a character is found by key or caption
// but named by its caption, and [trent] that case is ignored.
const std::vector<BadLook> BadLooks{
    {"Empty", "", NotALook},
    {"OnlyBlanks", " \r\n\t\n", NotALook},
    {"BinaryBytes", std::string("\x00\x01\xFF\xFE\x89PNG", 8), NotALook},
    {"HeaderInLowerCase", "nebulark look 1\n[Trent]\nhead = a\nbody = b\n", NotALook},
    {"HeaderWithoutVersion", "Nebulark look\n[Trent]\nhead = a\nbody = b\n", NotALook},
    {"HeaderAfterABlankLine", "\n" + Header + "[Trent]\nhead = a\nbody = b\n", NotALook},
    {"FileVersionZero", "Nebulark look 0\n[Trent]\nhead = a\nbody = b\n", NotALook},
    {"FileVersionNotANumber", "Nebulark look 1a\n[Trent]\nhead = a\nbody = b\n", NotALook},
    {"FileFromTheFuture", "Nebulark look 2\n[Trent]\nhead = a\nbody = b\n", Newer("2")},
    {"FileFromTheFarFuture", "Nebulark look 0099999999999999999999\n",
     Newer("99999999999999999999")},
    {"CodeFromTheFuture", "NBL2.anything!.at-all", Newer("2")},
    {"CodeVersionZero", CodeAround("Trent:a:b", "0"), NotALook},
    {"CodeVersionNotANumber", CodeAround("Trent:a:b", "v1"), NotALook},
    {"CodePrefixAlone", "NBL", NotALook},
    {"CodeOutsideTheAlphabet", "NBL1.VHJl+nQ6.AAAAAA", NotALook},
    {"CodeWithALineBreakInside", SixCode.substr(0, 20) + "\n" + SixCode.substr(20), NotALook},
    {"CodeWithDataCharacterChanged", WithCharacterChanged(SixCode, 30), Damaged},
    {"CodeWithCheckCharacterChanged", WithCharacterChanged(SixCode, SixCode.size() - 3), Damaged},
    {"CodeWithUnusedBitsSet", "NBL1.VHJlbnR" + CodeAround("Trent").substr(12), Damaged},
    {"CodeCutInTheCheck", SixCode.substr(0, SixCode.size() - 2), Damaged},
    {"CodeCutInTheData", SixCode.substr(0, 40), Damaged},
    {"CodeCutAfterTheVersion", "NBL1", Damaged},
    {"CodeWithAThirdPart", SixCode + ".AAAA", Damaged},
    {"CodeWithAnEntryOfTwoFields", CodeAround("Trent:pl_male1_head"), NotALook},
    {"TooLarge", SixFile + std::string(MaxLookBytes + 1 - SixFile.size(), ';'),
     "This look is larger than 64 KiB; a look is a few hundred bytes. It was not read."},
    {"TooLargeCode", SixCode + std::string(MaxLookBytes + 1 - SixCode.size(), ' '),
     "This look is larger than 64 KiB; a look is a few hundred bytes. It was not read."},
    {"UnknownCharacter", Header + "[King]\nhead = sh_male4_head\nbody = sh_male2_body\n",
     "This look names a character the editor does not know: \"King\"."},
    {"UnknownCharacterWithControlBytes",
     Header + "[Bob\x1B[2J\x07" + std::string(50, 'x') + "]\nhead = a\nbody = b\n",
     "This look names a character the editor does not know: \"Bob?[2J?" + std::string(32, 'x') +
         "...\"."},
    {"UnknownCharacterInCode", CodeAround("King:a:b"),
     "This look names a character the editor does not know: \"King\"."},
    {"NicknameWithEquals", Header + "[Trent]\nhead = a=b\nbody = b\n",
     BadNickname("head", "Trent", "a=b")},
    {"NicknameWithABlank", Header + "[Juni]\nhead = a\nbody = pl female\n",
     BadNickname("body", "Juni", "pl female")},
    {"NicknameNotAscii", Header + "[Tobias]\nhead = t\xC3\xB6\x62ias\nbody = b\n",
     BadNickname("head", "Tobias", "t??bias")},
    {"NicknameTooLong", Header + "[Trent]\nhead = a\nbody = " + std::string(65, 'b') + "\n",
     BadNickname("body", "Trent", std::string(40, 'b') + "...")},
    {"NicknameWithAControlByteInCode", CodeAround("Quintaine:a\tb:c"),
     BadNickname("head", "Quintane", "a?b")},
    {"SameCharacterTwice",
     Header +
         "[Trent]\nhead = a\nbody = b\n[Juni]\nhead = a\nbody = b\n[trent]\nhead = a\nbody = b\n",
     "This look names \"Trent\" twice."},
    {"SameCharacterByKeyAndCaption",
     Header + "[Quintaine]\nhead = a\nbody = b\n[Quintane]\nhead = a\nbody = b\n",
     "This look names \"Quintane\" twice."},
    {"SameCharacterTwiceInCode", CodeAround("Juni:a:b;Juni:a:b"),
     "This look names \"Juni\" twice."},
    {"NoBody", Header + "[Juni]\nhead = pl_female2_head\n", "This look gives no body for Juni."},
    {"EmptyHead", Header + "[Sinclair]\nhead =\nbody = b\n",
     "This look gives no head for Sinclair."},
    {"NoHeadInCode", CodeAround("Orillion::b"), "This look gives no head for Orillion."},
    {"GarbageLine", Header + "[Trent]\nhead = a\nthis is not a look\nbody = b\n",
     "Line 4 of this look is not a part of a look: \"this is not a look\"."},
    {"GarbageBytesAfterTheHeader", Header + "\x01\x02\xFF",
     "Line 2 of this look is not a part of a look: \"???\"."},
    {"OtherKey", Header + "[Trent]\nhead = a\nbody = b\nhat = c\n",
     "Line 5 of this look is not a part of a look: \"hat = c\"."},
    {"HeadTwice", Header + "[Trent]\nhead = a\nhead = c\nbody = b\n",
     "Line 4 of this look is not a part of a look: \"head = c\"."},
    {"HeadBeforeAnySection", Header + "head = a\n[Trent]\nhead = a\nbody = b\n",
     "Line 2 of this look is not a part of a look: \"head = a\"."},
    {"UnclosedSection", Header + "[Trent\nhead = a\nbody = b\n",
     "Line 2 of this look is not a part of a look: \"[Trent\"."},
    {"NoCharacter", Header + "; nothing here\n", "This look holds no character."},
    {"NoCharacterInCode", CodeAround(""), "This look holds no character."},
};

class BadLookText : public testing::TestWithParam<BadLook>
{
};

TEST_P(BadLookText, IsRefusedWithItsMessage)
{
    // The lambda captures nothing and can still call GetParam, which is a static member of the
    // test's base class.
    EXPECT_EQ(ErrorOf([] { ReadLooks(GetParam().text); }), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(LookText, BadLookText, testing::ValuesIn(BadLooks),
                         [](const auto& param) { return std::string(param.param.name); });

struct NicknameCase
{
    const char* name;
    // A std::string rather than a C string, since the Nul case must carry a zero byte in the
    // middle: three characters, not one.
    std::string nickname;
    bool accepted;
};

class CostumeNickname : public testing::TestWithParam<NicknameCase>
{
};

TEST_P(CostumeNickname, IsAcceptedOrNot)
{
    EXPECT_EQ(IsCostumeNickname(GetParam().nickname), GetParam().accepted);
}

// The refused marks are those that the texts themselves use: the equals sign and brackets in a
// costume file, the colon between the fields of a code, and the semicolon between its entries.
INSTANTIATE_TEST_SUITE_P(
    LookText, CostumeNickname,
    testing::Values(NicknameCase{"EveryAllowedKind", "AZaz09_-.", true},
                    NicknameCase{"OneCharacter", "x", true},
                    NicknameCase{"SixtyFour", std::string(64, 'x'), true},
                    NicknameCase{"SixtyFive", std::string(65, 'x'), false},
                    NicknameCase{"Empty", "", false}, NicknameCase{"Blank", "a b", false},
                    NicknameCase{"Equals", "a=b", false}, NicknameCase{"Colon", "a:b", false},
                    NicknameCase{"Semicolon", "a;b", false}, NicknameCase{"Bracket", "[a]", false},
                    NicknameCase{"Nul", std::string("a\0b", 3), false},
                    NicknameCase{"NotAscii", "caf\xC3\xA9", false}),
    [](const auto& param) { return std::string(param.param.name); });

// A part that broke the rule could be chosen in the editor but not shared, as the writers would
// refuse the look.
TEST(LookText, EveryPartOfTheCataloguesIsACostumeNickname)
{
    for (const Catalogue* catalogue : AllCatalogues) {
        for (const std::string& nickname : AllSlotNames(*catalogue))
            EXPECT_TRUE(IsCostumeNickname(nickname)) << catalogue->Name << ": " << nickname;
    }
}

} // namespace
} // namespace nb
