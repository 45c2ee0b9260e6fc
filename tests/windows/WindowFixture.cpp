#include "windows/WindowFixture.h"

#include "support/WineTree.h"

#include <QWindow>

namespace nb::ui::test {

WindowTest::WindowTest()
{
    std::filesystem::copy(NB_PROGRAM_DIR, program.Path(), std::filesystem::copy_options::recursive);
}

void WindowTest::Start()
{
    windows = std::make_unique<EditorWindows>(program.AsProgramFolder(),
                                              nb::test::ChosenPrefix(winePrefix), dialogs);
    windows->Mainform.show();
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
