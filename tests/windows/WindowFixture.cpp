#include "windows/WindowFixture.h"

#include "support/TestFiles.h"
#include "support/WineTree.h"
#include "ui/GameModeFrame.h"
#include "ui/PickerForm.h"
#include "ui/PictureBox.h"
#include "ui/TryOnCommands.h"

#include <QApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <utility>

namespace nb::ui::test {

void InstallGame(const std::filesystem::path& winePrefix, const std::filesystem::path& game)
{
    std::filesystem::create_directories(game / "DATA" / "CHARACTERS");
    std::filesystem::create_directories(game / "exe");
    std::filesystem::create_directories(winePrefix);
    nb::test::WriteBytes(
        winePrefix / "system.reg",
        "WINE REGISTRY Version 2\n\n[Software\\\\Microsoft\\\\Rezirudur Edodi\\\\Nebulark"
        "\\\\1.0] 1700000000\n\"AppPath\"=\"" +
            game.string() + "\"\n");
}

WindowTest::WindowTest()
{
    namespace fs = std::filesystem;
    fs::copy(NB_PROGRAM_DIR, program.Path(), fs::copy_options::recursive);
    // The build's text files are `make run`'s working files; the tests start from the shipped ones.
    const fs::path shipped{NB_SHIPPED_DIR};
    for (const auto& entry : fs::recursive_directory_iterator(program.Path())) {
        const fs::path source = shipped / fs::relative(entry.path(), program.Path());
        if (entry.is_regular_file() && fs::is_regular_file(source))
            fs::copy_file(source, entry.path(), fs::copy_options::overwrite_existing);
    }
}

void WindowTest::Start()
{
    Start(InGameMode());
}

void WindowTest::Start(bool gameMode)
{
    Start(gameMode, dialogs);
}

void WindowTest::Start(bool gameMode, Dialogs& boxes)
{
    windows = std::make_unique<EditorWindows>(program.AsProgramFolder(),
                                              nb::test::ChosenPrefix(winePrefix), boxes);
    ShowMainWindow(windows->Mainform, gameMode);
}

QWindow* WindowTest::WindowOf(QWidget& widget)
{
    return widget.window()->windowHandle();
}

bool WindowTest::HasKeyboard(QWidget& window)
{
    return QTest::qWaitFor(
        [&window] {
            if (QGuiApplication::focusWindow() != WindowOf(window))
                return false;
            if (window.isWindow()) {
                // No panel in front of it.
                const auto* frame =
                    window.findChild<GameModeFrame*>(QString(), Qt::FindDirectChildrenOnly);
                return frame == nullptr || !frame->isVisible();
            }
            QWidget* focused = QApplication::focusWidget();
            return focused == &window || window.isAncestorOf(focused);
        },
        5000);
}

void WindowTest::ExpectBesideMainWindow(QWidget& window, Qt::WindowType type)
{
    const std::string name = window.objectName().toStdString();
    if (GameModeFrame::Of(*windows->Mainform.centralWidget()) != nullptr) {
        EXPECT_FALSE(window.isWindow()) << name;
        EXPECT_EQ(window.window(), &windows->Mainform) << name;
        EXPECT_EQ(window.windowHandle(), nullptr) << name;
        return;
    }
    EXPECT_TRUE(window.isWindow()) << name;
    EXPECT_EQ(window.windowType(), type) << name;
    ASSERT_NE(window.windowHandle(), nullptr) << name;
    EXPECT_EQ(window.windowHandle()->transientParent(), windows->Mainform.windowHandle()) << name;
}

void WindowTest::ExpectCentredOnMainWindow(QWidget& window)
{
    if (window.isWindow()) {
        EXPECT_LE((window.geometry().center() - windows->Mainform.frameGeometry().center())
                      .manhattanLength(),
                  2);
        return;
    }
    const QPoint off = window.mapTo(&windows->Mainform, window.rect().center()) -
                       windows->Mainform.rect().center();
    EXPECT_LE(std::abs(off.x()), 1);
    // Half the caption's strip.
    EXPECT_LE(std::abs(off.y()), 14);
}

void WindowTest::ExpectPlacedOnMainWindow(QWidget& window)
{
    if (window.isWindow() || qobject_cast<PickerForm*>(&window) == nullptr) {
        ExpectCentredOnMainWindow(window);
        return;
    }
    const QRect panel(window.mapTo(&windows->Mainform, QPoint(0, 0)), window.size());
    const QRect character = CharacterInMainWindow();
    // A screen narrower than the Deck's has no room beside the character.
    if (character.left() < panel.width() &&
        windows->Mainform.width() - character.right() < panel.width()) {
        ExpectCentredOnMainWindow(window);
        return;
    }
    EXPECT_FALSE(panel.intersects(character));
    EXPECT_LE(std::abs(panel.center().y() - windows->Mainform.rect().center().y()), 14);
}

QString WindowTest::RingedSlots(PickerForm& picker)
{
    QStringList ringed;
    for (auto* picture :
         picker.findChildren<PictureBox*>(QRegularExpression("^(Head|Body)Image\\d+$"))) {
        if (picture->IsRingShown())
            ringed << picture->objectName().remove(QRegularExpression("\\D"));
    }
    return ringed.join(",");
}

QRect WindowTest::CharacterInMainWindow()
{
    const QWidget& area = windows->Mainform.TryingOn().TriedOnArea();
    return {area.mapTo(&windows->Mainform, QPoint(0, 0)), area.size()};
}

void WindowTest::Click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    ClickAt(widget, widget->rect().center());
}

void WindowTest::ClickAt(QWidget* widget, QPoint point)
{
    ASSERT_NE(widget, nullptr);
    QWidget* window = widget->window();
    ASSERT_TRUE(window->isVisible()) << window->objectName().toStdString() << " is not shown";
    QWindow* handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);
    QTest::mouseClick(handle, Qt::LeftButton, {}, widget->mapTo(window, point));
}

void WindowTest::ChooseCharacter(const char* menuCaption)
{
    auto* item = windows->Mainform.findChild<QAction*>(menuCaption);
    ASSERT_NE(item, nullptr) << menuCaption;
    item->trigger();
}

QWidget* WindowTest::WindowNamed(std::string_view objectName)
{
    const std::pair<std::string_view, std::function<QWidget&()>> named[] = {
        {"Mainform", [this]() -> QWidget& { return windows->Mainform; }},
        {"HeadForm", [this]() -> QWidget& { return windows->HeadForm(); }},
        {"FHeadsForm", [this]() -> QWidget& { return windows->FHeadsForm(); }},
        {"BodyForm", [this]() -> QWidget& { return windows->BodyForm(); }},
        {"FBodyForm", [this]() -> QWidget& { return windows->FBodyForm(); }},
        {"AboutForm", [this]() -> QWidget& { return windows->AboutForm(); }},
        {"BackupsForm", [this]() -> QWidget& { return windows->BackupsForm(); }},
        {"LookPreviewForm", [this]() -> QWidget& { return windows->LookPreviewForm(); }}};
    for (const auto& [name, window] : named) {
        if (name == objectName)
            return &window();
    }
    return nullptr;
}

QString WindowTest::NotFoundIn(const char* firstLine) const
{
    return QString::fromStdString(
        std::string(firstLine) +
        "\n\nThe editor looked in the Wine prefix that WINEPREFIX chooses: " + winePrefix.string() +
        "\n\nTo use the game of another Wine prefix, start the editor with "
        "WINEPREFIX=/path/to/prefix.");
}

QString WindowTest::PageLabel(PickerForm& picker)
{
    return picker.findChild<ClickLabel*>("PageLabel")->text();
}

} // namespace nb::ui::test
