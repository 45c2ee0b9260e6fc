// The windows as a screen reader reads them: the tree of elements Qt offers assistive
// technology, walked from each window down as the desktop's accessibility bus walks it.
#include "windows/WindowFixture.h"

#include <QAccessible>
#include <QMetaEnum>
#include <QRegularExpression>
#include <functional>

namespace nb::ui::test {
namespace {

// "Role Name" of every element under window, depth first, e.g. "Button Next page".
QStringList Offered(QWidget& window)
{
    QStringList offered;
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* element) {
        for (int i = 0; i < element->childCount(); ++i) {
            QAccessibleInterface* child = element->child(i);
            // The bus names a child by its place: the parent must find it at the same one.
            EXPECT_EQ(element->indexOfChild(child), i)
                << child->text(QAccessible::Name).toStdString();
            offered << QString("%1 %2").arg(
                QMetaEnum::fromType<QAccessible::Role>().valueToKey(child->role()),
                child->text(QAccessible::Name));
            walk(child);
        }
    };
    walk(QAccessible::queryAccessibleInterface(&window));
    return offered;
}

QAccessibleInterface* Element(QWidget& window)
{
    return QAccessible::queryAccessibleInterface(&window);
}

struct DialogCase
{
    const char* character; // the Character menu's caption
    const char* opener;    // a main window button clicked, or else a menu item triggered
    const char* window;    // the window's object name
    const char* name;
};

class DialogNameTest : public WindowTest, public testing::WithParamInterface<DialogCase>
{
};

TEST_P(DialogNameTest, AnOpenWindowIsADialogNamedForWhatItOffers)
{
    const DialogCase& c = GetParam();
    Start();
    ChooseCharacter(c.character);
    if (auto* button = windows->Mainform.findChild<PictureBox*>(c.opener))
        Click(button);
    else
        Find<QAction>(windows->Mainform, c.opener)->trigger();
    QWidget* window = WindowNamed(c.window);
    ASSERT_NE(window, nullptr) << c.window;
    ASSERT_TRUE(window->isVisible());
    // A window of its own, or in Game Mode a panel of the main window's.
    ExpectBesideMainWindow(*window, Qt::Tool);
    EXPECT_EQ(Element(*window)->role(), QAccessible::Dialog);
    // Reached from the application down, as the bus walks it, a panel through the main window.
    QAccessibleInterface* element = Element(*window);
    for (QAccessibleInterface* parent = element->parent(); parent != nullptr;
         element = parent, parent = parent->parent()) {
        ASSERT_GE(parent->indexOfChild(element), 0)
            << parent->text(QAccessible::Name).toStdString();
        if (parent->role() == QAccessible::Application)
            break;
    }
    EXPECT_EQ(element->object(), InGameMode() ? &windows->Mainform : window);
    EXPECT_EQ(Element(*window)->text(QAccessible::Name).toStdString(), c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DialogNameTest,
    testing::Values(
        DialogCase{"Trent", "Button1", "HeadForm", "Choose Your Head \u2014 Trent"},
        DialogCase{"Tobias", "Button2", "BodyForm", "Choose Your Body \u2014 Tobias"},
        DialogCase{"Juni", "Button1", "FHeadsForm", "Choose Your Head \u2014 Juni"},
        DialogCase{"Sinclair", "Button2", "FBodyForm", "Choose Your Body \u2014 Sinclair"},
        // Named as the menu shows him, not by his key "Quintaine".
        DialogCase{"Quintane", "Button1", "HeadForm", "Choose Your Head \u2014 Quintane"},
        DialogCase{"Trent", "Backups", "BackupsForm", "Backups"},
        DialogCase{"Trent", "About1", "AboutForm", "About"}));

TEST_F(WindowTest, TheLookPreviewIsADialogNamedLooksToApply)
{
    Start();
    Find<QAction>(windows->Mainform, "CopyLookCode")->trigger();
    Find<QAction>(windows->Mainform, "PasteLookCode")->trigger();
    ASSERT_TRUE(windows->LookPreviewForm().isVisible()) << dialogs.errors.join("\n").toStdString();
    EXPECT_EQ(Element(windows->LookPreviewForm())->role(), QAccessible::Dialog);
    EXPECT_EQ(Element(windows->LookPreviewForm())->text(QAccessible::Name), "Looks to apply");
    EXPECT_TRUE(Offered(windows->LookPreviewForm()).contains("Button Apply"));
    windows->LookPreviewForm().reject();
}

// Two characters share a picker: one left open names the character chosen since.
TEST_F(WindowTest, AnOpenPickerIsRenamedForTheCharacterChosen)
{
    Start();
    Click(Find(windows->Mainform, "Button1"));
    ChooseCharacter("Orillion");
    ASSERT_TRUE(windows->HeadForm().isVisible());
    EXPECT_EQ(Element(windows->HeadForm())->text(QAccessible::Name),
              "Choose Your Head \u2014 Orillion");
}

// Each button is heard once, by its name: the caption drawn on its plate is not a second
// element, nor is the artwork behind it, and the captions still take clicks.
TEST_F(WindowTest, TheMainWindowOffersEachButtonOnceAndNoLabelRepeatingIt)
{
    Start();
    // The client area, below the menus (which have an "Exit" of their own).
    const QStringList offered = Offered(*windows->Mainform.centralWidget());
    for (const char* name : {"Head", "Body", "Save Trent", "Exit"}) {
        EXPECT_EQ(offered.filter(QRegularExpression(QString(" %1$").arg(name))),
                  QStringList{QString("Button ") + name})
            << offered.join("\n").toStdString();
    }
    EXPECT_EQ(offered.filter(QRegularExpression("^StaticText ")),
              QStringList{"StaticText Nebulark  Character editor"});
    EXPECT_EQ(offered.filter("Client"), (QStringList{"Client ", "Client "}))
        << "the two previews, no artwork";

    Click(Find(windows->Mainform, "HeadLabel"));
    EXPECT_TRUE(windows->HeadForm().isVisible());
}

// "<< Previous" is not shown on the first page, nor "Next >>" on the last: a screen reader
// does not offer them there. The part captions repeat their pictures' names and the title the
// window's, so the page label is the only text.
TEST_F(WindowTest, APickerOffersItsPartsAndOnlyTheNavigationShown)
{
    Start();
    Click(Find(windows->Mainform, "Button1"));
    auto& picker = windows->HeadForm();
    QStringList offered = Offered(picker);
    EXPECT_FALSE(offered.contains("Button Previous page")) << offered.join("\n").toStdString();
    EXPECT_TRUE(offered.contains("Button Next page"));
    EXPECT_TRUE(offered.contains("Button Close"));
    EXPECT_TRUE(offered.contains("Button br_brighton_head, head, 3 of 70"));
    EXPECT_EQ(offered.filter(QRegularExpression("^Button .*, head, ")).size(), 10);
    EXPECT_EQ(offered.filter(QRegularExpression("^StaticText ")),
              QStringList{"StaticText Heads Page 1 of 7"});
    EXPECT_EQ(offered.filter(QRegularExpression("^Client ")), QStringList{})
        << "no artwork, no frame";

    Click(Find(picker, "NextLabel"));
    offered = Offered(picker);
    EXPECT_TRUE(offered.contains("Button Previous page")) << offered.join("\n").toStdString();
    EXPECT_TRUE(offered.contains("Button Next page"));

    while (Find(picker, "NextLabel")->isVisible())
        Click(Find(picker, "NextLabel"));
    offered = Offered(picker);
    EXPECT_TRUE(offered.contains("Button Previous page")) << offered.join("\n").toStdString();
    EXPECT_FALSE(offered.contains("Button Next page"));
    // The caption still chooses, as a click on it always did.
    Click(Find(picker, "HeadLabel1"));
    EXPECT_FALSE(picker.isVisible());
}

} // namespace
} // namespace nb::ui::test
