// A part taken and not saved is never dropped without a question: each command that would drop
// it asks first, and does what the answer says.
#include "core/LookText.h"
#include "ui/UnsavedMark.h"
#include "windows/WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <optional>
#include <ostream>

namespace nb::ui::test {
namespace {

constexpr const char* SavedLine = "Done: Trent Saved successfully!";
const QString TrentsQuestion = "The head chosen for Trent is not saved yet. Save it before going "
                               "on, or discard it? [Save Trent|Discard|Cancel]";

enum class Command {
    ChooseJuni,
    SaveToaSavegame,
    Restore,
    PutBack,
    Apply,
    ExitMenu,
    ExitButton,
    CloseWindow
};

struct QuestionCase
{
    const char* name;
    Command command;
    std::optional<UnsavedAnswer> answer; // nothing: no part taken since the last Save
};

void PrintTo(const QuestionCase& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<QuestionCase> EveryQuestion()
{
    const struct
    {
        const char* name;
        Command command;
    } commands[] = {
        {"ChooseJuni", Command::ChooseJuni}, {"SaveToaSavegame", Command::SaveToaSavegame},
        {"Restore", Command::Restore},       {"PutBack", Command::PutBack},
        {"Apply", Command::Apply},           {"ExitMenu", Command::ExitMenu},
        {"ExitButton", Command::ExitButton}, {"CloseWindow", Command::CloseWindow}};
    const struct
    {
        const char* name;
        std::optional<UnsavedAnswer> answer;
    } answers[] = {{"NothingUnsaved", std::nullopt},
                   {"Save", UnsavedAnswer::Save},
                   {"Discard", UnsavedAnswer::Discard},
                   {"Cancel", UnsavedAnswer::Cancel}};
    std::vector<QuestionCase> cases;
    static std::vector<std::string> names; // the cases keep pointers into it
    names.reserve(std::size(commands) * std::size(answers));
    for (const auto& command : commands) {
        for (const auto& answer : answers) {
            names.push_back(std::string(command.name) + "_" + answer.name);
            cases.push_back({names.back().c_str(), command.command, answer.answer});
        }
    }
    return cases;
}

class UnsavedChoiceTest : public WindowTest, public testing::WithParamInterface<QuestionCase>
{
protected:
    UnsavedChoiceTest() { InstallGame(winePrefix, program / "game"); }

    std::string Head() const { return windows->Mainform.GetEditor().State().HeadValue; }

    // Takes the head of a slot of the first page through the picker, as a player does.
    void TakeHead(const char* slot)
    {
        Click(Find(windows->Mainform, "Button1"));
        Click(Find(windows->HeadForm(), slot));
    }

    // Runs the command; whether it ran is told by what it leaves behind.
    bool Run(Command command)
    {
        TMainform& main = windows->Mainform;
        switch (command) {
        case Command::ChooseJuni:
            ChooseCharacter("Juni");
            return main.GetEditor().State().CharacterName == "Juni";
        case Command::SaveToaSavegame:
            Find<QAction>(main, "SaveToaSave")->trigger();
            EXPECT_EQ(Find<QAction>(main, "SaveToaSave")->isChecked(), false)
                << "the dialog was cancelled or never shown";
            return !dialogs.asked.isEmpty();
        case Command::Restore:
            Find<QAction>(main, "RestoreOriginalcostumes")->trigger();
            return Said("Done! Original costumes restored");
        case Command::PutBack: {
            Find<QAction>(main, "Backups")->trigger();
            auto* list = Find<QTreeWidget>(windows->BackupsForm(), "BackupList");
            QTreeWidgetItem* newest = list->topLevelItem(0);
            EXPECT_NE(newest, nullptr);
            if (newest == nullptr)
                return false;
            ClickAt(list->viewport(), list->visualItemRect(newest).center());
            Click(Find(windows->BackupsForm(), "PutBackButton"));
            return Said("Done! ");
        }
        case Command::Apply:
            QGuiApplication::clipboard()->setText(
                QString::fromStdString(LookCode({{"Trent", "trent_mod_head", "pl_trent_body"}})));
            Find<QAction>(main, "PasteLookCode")->trigger();
            Click(Find(windows->LookPreviewForm(), "ApplyButton"));
            return Said("Done: Looks applied");
        case Command::ExitMenu:
            Find<QAction>(main, "Exit")->trigger();
            return !main.isVisible();
        case Command::ExitButton:
            Click(Find(main, "Image1"));
            return !main.isVisible();
        case Command::CloseWindow:
            // As the window manager closes it.
            main.windowHandle()->close();
            return !main.isVisible();
        }
        return false;
    }

    bool Said(const char* start) const
    {
        return std::any_of(dialogs.messages.begin(), dialogs.messages.end(),
                           [start](const QString& message) { return message.startsWith(start); });
    }
};

TEST_P(UnsavedChoiceTest, EachCommandAsksOnlyWhileAChoiceIsUnsavedAndDoesWhatTheAnswerSays)
{
    const QuestionCase& c = GetParam();
    Start();
    // A Save first, so that there is a backup to put back and a costume to go back to.
    TakeHead("HeadImage3");
    Click(Find(windows->Mainform, "SaveLabel"));
    const std::string saved = Head();
    ASSERT_TRUE(Said(SavedLine)) << dialogs.messages.join("\n").toStdString();
    dialogs.messages.clear();
    if (c.answer) {
        TakeHead("HeadImage5");
        ASSERT_NE(Head(), saved);
        dialogs.unsavedAnswer = *c.answer;
    }
    const std::string picked = Head();

    const bool ran = Run(c.command);

    EXPECT_EQ(dialogs.unsavedQuestions, c.answer ? QStringList{TrentsQuestion} : QStringList());
    EXPECT_EQ(ran, c.answer != UnsavedAnswer::Cancel) << dialogs.messages.join("\n").toStdString();
    EXPECT_EQ(Said(SavedLine), c.answer == UnsavedAnswer::Save);
    if (c.answer == UnsavedAnswer::Cancel) {
        EXPECT_EQ(Head(), picked) << "the choice stays";
        EXPECT_TRUE(windows->Mainform.GetEditor().HasUnsavedChoice());
    }
    // The commands that read no costume show that Discard put back the parts last saved.
    if (c.answer == UnsavedAnswer::Discard &&
        (c.command == Command::ExitMenu || c.command == Command::SaveToaSavegame)) {
        EXPECT_EQ(Head(), saved);
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Commands, UnsavedChoiceTest, testing::ValuesIn(EveryQuestion()),
                         [](const testing::TestParamInfo<QuestionCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

// The mark on the Save button's plate and its tooltip follow the choice; the caption stays.
TEST_F(WindowTest, TheSaveButtonMarksAChoiceNotSavedYet)
{
    InstallGame(winePrefix, program / "game");
    Start();
    auto* save = Find<PictureBox>(windows->Mainform, "Button4");
    const QPoint mark = UnsavedMarkCentre.toPoint();
    const auto markColour = [&] { return save->grab().toImage().pixelColor(mark); };
    const auto tooltip = [&] {
        QHelpEvent event(QEvent::ToolTip, mark, save->mapToGlobal(mark));
        QApplication::sendEvent(save, &event);
        return save->toolTip();
    };
    const QColor plain = markColour();
    EXPECT_FALSE(tooltip().contains("not saved"));

    Click(Find(windows->Mainform, "Button1"));
    Click(Find(windows->HeadForm(), "HeadImage4"));
    EXPECT_NE(markColour(), plain);
    EXPECT_GT(markColour().red(), markColour().blue()) << "amber, not the plate's cyan";
    EXPECT_TRUE(tooltip().endsWith("\nThe head chosen for Trent is not saved yet."))
        << tooltip().toStdString();
    EXPECT_EQ(Find<ClickLabel>(windows->Mainform, "SaveLabel")->text(), "Save Trent");

    Click(Find(windows->Mainform, "SaveLabel"));
    EXPECT_EQ(markColour(), plain);
    EXPECT_FALSE(tooltip().contains("not saved"));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// The real question box: the character's Save button first, then Discard and Cancel; Esc is
// Cancel.
TEST(UnsavedQuestionBox, OffersSaveDiscardCancelAndEscCancels)
{
    QStringList buttons;
    QTimer::singleShot(0, [&buttons] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        EXPECT_EQ(box->defaultButton()->text(), "Save Juni");
        QTest::keyClick(box, Qt::Key_Escape);
    });
    MessageBoxDialogs dialogs;
    EXPECT_EQ(dialogs.AskAboutUnsavedChoice(nullptr, "The body chosen for Juni is not saved yet.",
                                            "Save Juni"),
              UnsavedAnswer::Cancel);
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"Cancel", "Discard", "Save Juni"}));
}

} // namespace
} // namespace nb::ui::test
