#include "core/CostumeFile.h"
#include "core/LookText.h"
#include "support/TestFiles.h"
#include "windows/WindowFixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QUrl>

namespace nb::ui::test {
namespace {

using nb::test::ReadBytes;
using nb::test::WriteBytes;

class LooksWindowTest : public WindowTest
{
protected:
    // The member game is declared last but is ready here, since default member initialisers run
    // before the constructor's body.
    LooksWindowTest() { InstallGame(winePrefix, game); }

    // The action is fired directly, without opening its menu. The command must name an existing
    // action, because the result of Find is used at once.
    void Trigger(const char* command) { Find<QAction>(windows->Mainform, command)->trigger(); }

    // Imports the look file through Looks > Import looks..., as the dialog answers it.
    void Import(const std::filesystem::path& file)
    {
        // The answer has to be in place before the trigger, because the dialog asks for it while
        // the command runs.
        dialogs.nextFile = QString::fromStdString(file.string());
        Trigger("ImportLooks");
    }

    // Clicks a character's box in the preview, scrolled into view first as a player scrolls
    // on a small screen.
    void TickOrClear(TLookPreviewForm& preview, const char* box)
    {
        QWidget* found = Find(preview, box);
        // A failed ASSERT returns from this helper only. The calling test goes on, so its later
        // checks may fail as well.
        ASSERT_NE(found, nullptr);
        Find<QScrollArea>(preview, "LookRows")->ensureWidgetVisible(found);
        Click(found);
    }

    // Reads the file again at every call, so it tells what was really written to disk and not what
    // the window shows.
    std::string Worn(std::string_view key, bool head = true) const
    {
        const Costume costume = ReadCostume(program / "EditorCostumes.ini", key);
        return head ? costume.Head : costume.Body;
    }

    std::string GameFile() const
    {
        return ReadBytes(game / "DATA" / "CHARACTERS" / "costumes.ini");
    }

    // Built from the base fixture's program folder, which is set up before this member.
    std::filesystem::path game = program / "game";
};

// What a player does to dress the characters as a friend's file says; the characters whose box
// is cleared keep what they wear.
TEST_F(LooksWindowTest, ExportedLooksComeBackThroughThePreviewForTheTickedCharacters)
{
    Start();
    const auto lookFile = program / "friends.nblook";
    dialogs.nextFile = QString::fromStdString(lookFile.string());
    Trigger("ExportLooks");
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.errors.join("\n").toStdString();
    EXPECT_TRUE(dialogs.messages[0].startsWith("The looks of the six characters were written to "))
        << dialogs.messages[0].toStdString();
    ASSERT_TRUE(std::filesystem::exists(lookFile));

    std::string changed = ReadBytes(program / "EditorCostumes.ini");
    changed.replace(changed.find("pl_male1_head"), 13, "ge_male1_head");
    changed.replace(changed.find("br_tobias_head"), 14, "ge_male2_head");
    WriteBytes(program / "EditorCostumes.ini", changed);
    dialogs.messages.clear();
    Import(lookFile);

    auto& preview = windows->LookPreviewForm();
    ASSERT_TRUE(preview.isVisible()) << dialogs.errors.join("\n").toStdString();
    EXPECT_EQ(preview.findChildren<QCheckBox*>().size(), 6);
    TickOrClear(preview, "BoxTobias");
    EXPECT_FALSE(Find<QCheckBox>(preview, "BoxTobias")->isChecked());
    Click(Find(preview, "ApplyButton"));

    EXPECT_FALSE(preview.isVisible());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Done: Looks applied successfully!\n"
                                               "Trent: head pl_male1_head (was ge_male1_head)\n"
                                               "Written to "))
        << dialogs.messages[0].toStdString();
    EXPECT_EQ(Worn("Trent"), "pl_male1_head");
    EXPECT_EQ(Worn("Tobias"), "ge_male2_head");
    EXPECT_NE(GameFile().find("nickname = trent\r\nhead = pl_male1_head\r\n"), std::string::npos);
    // Trent is shown, in his look.
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, " pl_male1_head");
}

// The code of the shown character, pasted back after a change, gives the look again.
TEST_F(LooksWindowTest, ACopiedLookCodePastedBackGivesTheLookAgain)
{
    Start();
    Trigger("CopyLookCode");
    const QString code = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(code.startsWith("NBL1.")) << code.toStdString();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Trent's look code is on the clipboard"));
    EXPECT_TRUE(dialogs.messages[0].endsWith(code));

    Click(Find(windows->Mainform, "Button1"));
    Click(Find(windows->HeadForm(), "HeadImage3"));
    Click(Find(windows->Mainform, "SaveLabel"));
    ASSERT_NE(Worn("Trent"), "pl_male1_head");
    // A code pasted from a chat often comes with blanks and a line break around it.
    QGuiApplication::clipboard()->setText("  " + code + "\n");
    Trigger("PasteLookCode");
    auto& preview = windows->LookPreviewForm();
    ASSERT_TRUE(preview.isVisible()) << dialogs.errors.join("\n").toStdString();
    EXPECT_EQ(preview.findChildren<QCheckBox*>().size(), 1);
    Click(Find(preview, "ApplyButton"));

    EXPECT_EQ(Worn("Trent"), "pl_male1_head");
    EXPECT_EQ(windows->Mainform.GetEditor().State().HeadValue, " pl_male1_head");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// Cancel and Esc leave every file as it was.
TEST_F(LooksWindowTest, CancelChangesNothing)
{
    Start();
    const auto lookFile = program / "one.nblook";
    WriteBytes(lookFile, LookFileText({{"Trent", "ge_male2_head", "pl_trent_body"}}));
    const std::string before = ReadBytes(program / "EditorCostumes.ini");
    auto& preview = windows->LookPreviewForm();

    Import(lookFile);
    ASSERT_TRUE(preview.isVisible());
    Click(Find(preview, "CancelButton"));
    EXPECT_FALSE(preview.isVisible());
    Import(lookFile);
    ASSERT_TRUE(preview.isVisible());
    QTest::keyClick(WindowOf(preview), Qt::Key_Escape);
    EXPECT_FALSE(preview.isVisible());

    EXPECT_EQ(ReadBytes(program / "EditorCostumes.ini"), before);
    EXPECT_FALSE(std::filesystem::exists(game / "DATA" / "CHARACTERS" / "costumes.ini"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Alt+A applies the look at once, as a click on Apply does; Space and Enter on the focused Apply
// too.
TEST_F(LooksWindowTest, TheKeyboardAppliesAtOnce)
{
    Start();
    auto& preview = windows->LookPreviewForm();
    const struct
    {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* head;
    } ways[] = {
        {"Alt+A", Qt::Key_A, Qt::AltModifier, "ge_male2_head"},
        {"Space", Qt::Key_Space, Qt::NoModifier, "pl_male1_head"},
        {"Enter", Qt::Key_Return, Qt::NoModifier, "ge_male2_head"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const auto lookFile = program / "one.nblook";
        WriteBytes(lookFile, LookFileText({{"Trent", way.head, "pl_trent_body"}}));
        dialogs.messages.clear();
        Import(lookFile);
        ASSERT_TRUE(preview.isVisible()) << dialogs.errors.join("\n").toStdString();
        ASSERT_EQ(preview.focusWidget(), Find(preview, "ApplyButton"));

        // No event is run in between: the files are written while the key is handled.
        QTest::keyClick(WindowOf(preview), way.key, way.modifiers);
        EXPECT_FALSE(preview.isVisible());
        ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.errors.join("\n").toStdString();
        EXPECT_TRUE(dialogs.messages[0].startsWith("Done: Looks applied successfully!\n"));
        EXPECT_EQ(Worn("Trent"), way.head);
        EXPECT_NE(GameFile().find(std::string("head = ") + way.head + "\r\n"), std::string::npos);
    }
}

// Every bad look says what is wrong in the error box, opens no preview and changes no file.
TEST_F(LooksWindowTest, BadLooksAreRefusedWithTheirOwnMessage)
{
    Start();
    const std::string before = ReadBytes(program / "EditorCostumes.ini");
    std::string code = LookCode({{"Trent", "ge_male2_head", "pl_trent_body"}});
    code[8] = code[8] == 'A' ? 'B' : 'A';
    const struct
    {
        const char* name;
        std::string look; // a file's bytes, or with clipboard a pasted text
        bool clipboard;
        const char* message;
    } cases[] = {
        {"not a look", "hello\n", false, "This is not a Nebulark look."},
        {"a future version", "Nebulark look 2\n[Trent]\nhead = a\nbody = b\n", false,
         "This look was made by a newer version of the editor"},
        {"a mistyped code", code, true, "This look code is damaged"},
        {"an unknown character", "Nebulark look 1\n[Zebediah]\nhead = a\nbody = b\n", false,
         "This look names a character the editor does not know: \"Zebediah\"."},
        {"a nickname a costume file cannot hold",
         "Nebulark look 1\n[Trent]\nhead = a=b\nbody = b\n", false,
         "holds characters a costume file cannot hold"},
        {"a file over 64 KiB", "Nebulark look 1\n" + std::string(MaxLookBytes, ';'), false,
         "It is larger than 64 KiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.errors.clear();
        if (c.clipboard) {
            QGuiApplication::clipboard()->setText(QString::fromStdString(c.look));
            Trigger("PasteLookCode");
        } else {
            const auto file = program / "bad.nblook";
            WriteBytes(file, c.look);
            Import(file);
        }
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors[0].contains(c.message)) << dialogs.errors[0].toStdString();
        EXPECT_FALSE(windows->LookPreviewForm().isVisible());
    }
    EXPECT_EQ(ReadBytes(program / "EditorCostumes.ini"), before);
    EXPECT_FALSE(std::filesystem::exists(game / "DATA" / "CHARACTERS" / "costumes.ini"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// A mod's part has no picture here; the preview shows the placeholder, says the game must have
// it, and it is written only while its character's box stays ticked.
TEST_F(LooksWindowTest, APartTheCatalogueDoesNotKnowIsShownAsSuchAndAppliedOnlyWhenTicked)
{
    Start();
    const auto lookFile = program / "modded.nblook";
    WriteBytes(lookFile, LookFileText({{"Trent", "ge_male2_head", "pl_trent_body"},
                                       {"Juni", "mod_cyborg_head", "pl_female2_journeyman_body"}}));
    auto& preview = windows->LookPreviewForm();
    for (const bool juniTicked : {false, true}) {
        SCOPED_TRACE(juniTicked ? "Juni ticked" : "Juni cleared");
        Import(lookFile);
        ASSERT_TRUE(preview.isVisible());
        QWidget* juniLook = Find(preview, "LookJuni");
        ASSERT_NE(juniLook, nullptr);
        const auto* noPicture = juniLook->findChild<QLabel*>("NoPicture");
        ASSERT_NE(noPicture, nullptr);
        EXPECT_EQ(noPicture->toolTip(), "no picture: the game must have this part");
        EXPECT_FALSE(noPicture->pixmap().isNull()); // the placeholder with the part's name
        EXPECT_EQ(Find(preview, "LookTrent")->findChild<QLabel*>("NoPicture"), nullptr);
        if (!juniTicked)
            TickOrClear(preview, "BoxJuni");
        Click(Find(preview, "ApplyButton"));
        EXPECT_EQ(Worn("Juni"), juniTicked ? "mod_cyborg_head" : "pl_female2_head");
        EXPECT_EQ(Worn("Trent"), "ge_male2_head");
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// A look file dragged from the file manager opens its preview when dropped; other files are
// not taken.
TEST_F(LooksWindowTest, ALookFileDroppedOnTheWindowOpensThePreview)
{
    Start();
    const auto lookFile = program / "dropped.nblook";
    WriteBytes(lookFile, LookFileText({{"Juni", "ge_female1_head", "ku_kym_body"}}));
    const auto textFile = program / "notes.txt";
    WriteBytes(textFile, "hello");
    auto& main = windows->Mainform;
    const QPoint middle = main.rect().center();

    for (const auto& [file, taken] : {std::pair{textFile, false}, std::pair{lookFile, true}}) {
        QMimeData dragged;
        dragged.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
        QDragEnterEvent enter(middle, Qt::CopyAction, &dragged, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&main, &enter);
        EXPECT_EQ(enter.isAccepted(), taken) << file;
        if (!taken)
            continue;
        QDropEvent drop(QPointF(middle), Qt::CopyAction, &dragged, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&main, &drop);
    }
    ASSERT_TRUE(windows->LookPreviewForm().isVisible());
    EXPECT_NE(Find(windows->LookPreviewForm(), "LookJuni"), nullptr);
}

// A look file named with bytes that are not UTF-8 (a Latin-1 name copied from an old disk)
// opens as the system names it; its name shows U+FFFD for those bytes only on the screen.
TEST_F(LooksWindowTest, ALookFileWhoseNameIsNotUtf8OpensAndIsNamedWithReplacementCharacters)
{
    Start();
    const auto lookFile = program / "Juni \xE9t\xE9.nblook";
    WriteBytes(lookFile, LookFileText({{"Juni", "ge_female1_head", "ku_kym_body"}}));

    windows->Mainform.OpenLookFile(lookFile);
    ASSERT_TRUE(windows->LookPreviewForm().isVisible());
    EXPECT_NE(Find(windows->LookPreviewForm(), "LookJuni"), nullptr);
    EXPECT_TRUE(Find<QLabel>(windows->LookPreviewForm(), "HeadingLabel")
                    ->text()
                    .startsWith(QString::fromUtf8("The look from \"Juni \uFFFDt\uFFFD.nblook\".")));
    windows->LookPreviewForm().reject();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();

    windows->Mainform.OpenLookFile(program / "gone \xE9.nblook");
    EXPECT_EQ(dialogs.errors,
              QStringList{QString::fromUtf8("Cannot open file \"" + program.Path().string() +
                                            "/gone \uFFFD.nblook\". No such file or directory")});
}

} // namespace
} // namespace nb::ui::test
