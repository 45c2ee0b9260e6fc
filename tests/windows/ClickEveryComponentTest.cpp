// Every component a player can click, clicked as a player does: at its centre and a few pixels
// inside each corner, through its top-level window. A component that another one covers, even
// in part, fails here.
#include "windows/WindowFixture.h"

#include <QApplication>
#include <QTimer>
#include <ostream>
#include <string>
#include <vector>

namespace nb::ui::test {
namespace {

constexpr const char* NotFound = "ERROR: Nebulark Directory Not found! Changes not saved!";
constexpr int Inset = 3;

enum class Action {
    OpensHeadPicker,
    OpensBodyPicker,
    Saves,
    EndsProgram,
    ChoosesSlot,
    TurnsToNextPage,
    TurnsToPreviousPage,
    HidesWindow,
};

struct ClickCase
{
    std::string window; // object name of the top-level window
    std::string component;
    Action action;
    int slot = 0; // for ChoosesSlot
};

void PrintTo(const ClickCase& c, std::ostream* out)
{
    *out << c.window << "." << c.component;
}

std::vector<ClickCase> EveryClickableComponent()
{
    std::vector<ClickCase> cases = {
        {"Mainform", "Button1", Action::OpensHeadPicker},
        {"Mainform", "HeadLabel", Action::OpensHeadPicker},
        {"Mainform", "Button2", Action::OpensBodyPicker},
        {"Mainform", "BodyLabel", Action::OpensBodyPicker},
        {"Mainform", "Button4", Action::Saves},
        {"Mainform", "SaveLabel", Action::Saves},
        {"Mainform", "Image1", Action::EndsProgram},
        {"Mainform", "ExitLabel", Action::EndsProgram},
        {"AboutForm", "OKLabel", Action::HidesWindow},
        {"AboutForm", "HideLabel", Action::HidesWindow},
        {"BackupsForm", "CloseButton", Action::HidesWindow},
    };
    const struct
    {
        const char* window;
        const char* part;
        int count;
    } pickers[] = {{"HeadForm", "Head", 10},
                   {"FHeadsForm", "Head", 10},
                   {"BodyForm", "Body", 3},
                   {"FBodyForm", "Body", 3}};
    for (const auto& picker : pickers) {
        for (int slot = 1; slot <= picker.count; ++slot) {
            for (const char* kind : {"Image", "Label"})
                cases.push_back({picker.window,
                                 picker.part + std::string(kind) + std::to_string(slot),
                                 Action::ChoosesSlot, slot});
        }
        cases.push_back({picker.window, "NextLabel", Action::TurnsToNextPage});
        cases.push_back({picker.window, "PreviousLabel", Action::TurnsToPreviousPage});
        cases.push_back({picker.window, "HideLabel", Action::HidesWindow});
    }
    return cases;
}

class ClickEveryComponent : public WindowTest, public testing::WithParamInterface<ClickCase>
{
protected:
    QWidget& Window(const std::string& name)
    {
        for (QWidget* window : std::initializer_list<QWidget*>{
                 &windows->Mainform, &windows->HeadForm(), &windows->FHeadsForm(),
                 &windows->BodyForm(), &windows->FBodyForm(), &windows->AboutForm(),
                 &windows->BackupsForm()}) {
            if (window->objectName() == QString::fromStdString(name))
                return *window;
        }
        ADD_FAILURE() << "no window " << name;
        return windows->Mainform;
    }

    // Only the main window is open, and the window of the component as the action needs it.
    void Prepare(const ClickCase& c)
    {
        windows->Mainform.show();
        for (PickerForm* picker : Pickers())
            picker->hide();
        windows->AboutForm().hide();
        windows->BackupsForm().hide();
        dialogs.messages.clear();
        if (c.window == "AboutForm")
            windows->Mainform.About1Click();
        if (c.window == "BackupsForm")
            windows->Mainform.BackupsClick();
        if (auto* picker = dynamic_cast<PickerForm*>(&Window(c.window))) {
            picker->Open();
            const int page = c.action == Action::TurnsToPreviousPage ? 2 : 1;
            while (picker->PickerLogic().State().Page > page)
                picker->PreviousLabelClick();
            while (picker->PickerLogic().State().Page < page)
                picker->NextLabelClick();
        }
    }

    std::vector<PickerForm*> Pickers()
    {
        return {&windows->HeadForm(), &windows->FHeadsForm(), &windows->BodyForm(),
                &windows->FBodyForm()};
    }

    // Whether the click ended the program: it runs inside the event loop, which it must end.
    bool ClickEndsTheEventLoop(QWidget* component, QPoint point)
    {
        QTimer::singleShot(0, component, [&] { ClickAt(component, point); });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(1); });
        watchdog.start(3000);
        return QApplication::exec() == 0;
    }

    void ExpectAction(const ClickCase& c, QWidget& window, const std::string& where)
    {
        const std::string& head = windows->Mainform.GetEditor().State().HeadValue;
        const std::string& body = windows->Mainform.GetEditor().State().BodyValue;
        switch (c.action) {
        case Action::OpensHeadPicker:
            EXPECT_TRUE(windows->HeadForm().isVisible()) << where;
            break;
        case Action::OpensBodyPicker:
            EXPECT_TRUE(windows->BodyForm().isVisible()) << where;
            break;
        case Action::Saves:
            EXPECT_EQ(dialogs.messages, QStringList({NotFoundIn(NotFound)})) << where;
            break;
        case Action::EndsProgram:
            break; // checked by the event loop's end
        case Action::ChoosesSlot: {
            auto& picker = static_cast<PickerForm&>(window);
            const std::string expected = " " + picker.PickerLogic().State().SlotNames.at(
                                                   static_cast<std::size_t>(c.slot - 1));
            EXPECT_EQ(picker.Parts().Kind == PartKind::Head ? head : body, expected) << where;
            EXPECT_FALSE(picker.isVisible()) << where;
            break;
        }
        case Action::TurnsToNextPage:
            EXPECT_EQ(static_cast<PickerForm&>(window).PickerLogic().State().Page, 2) << where;
            break;
        case Action::TurnsToPreviousPage:
            EXPECT_EQ(static_cast<PickerForm&>(window).PickerLogic().State().Page, 1) << where;
            break;
        case Action::HidesWindow:
            EXPECT_FALSE(window.isVisible()) << where;
            break;
        }
    }
};

TEST_P(ClickEveryComponent, CentreAndEachCornerDoWhatTheComponentIsFor)
{
    const ClickCase& c = GetParam();
    Start();
    QWidget& window = Window(c.window);
    auto* component = window.findChild<QWidget*>(QString::fromStdString(c.component));
    ASSERT_NE(component, nullptr) << c.component;

    const QRect area = component->rect();
    const struct
    {
        const char* name;
        QPoint point;
    } points[] = {
        {"centre", area.center()},
        {"top left", area.topLeft() + QPoint(Inset, Inset)},
        {"top right", area.topRight() + QPoint(-Inset, Inset)},
        {"bottom left", area.bottomLeft() + QPoint(Inset, -Inset)},
        {"bottom right", area.bottomRight() + QPoint(-Inset, -Inset)},
    };
    for (const auto& at : points) {
        const std::string where = c.component + " " + at.name;
        Prepare(c);
        ASSERT_TRUE(component->isVisible()) << where;
        if (c.action == Action::EndsProgram) {
            EXPECT_TRUE(ClickEndsTheEventLoop(component, at.point)) << where;
            continue;
        }
        ClickAt(component, at.point);
        ExpectAction(c, window, where);
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(AllWindows, ClickEveryComponent,
                         testing::ValuesIn(EveryClickableComponent()),
                         [](const testing::TestParamInfo<ClickCase>& testCase) {
                             return testCase.param.window + "_" + testCase.param.component;
                         });

} // namespace
} // namespace nb::ui::test
