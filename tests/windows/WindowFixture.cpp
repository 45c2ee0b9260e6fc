#include "windows/WindowFixture.h"

#include "support/WineTree.h"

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
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void WindowTest::ChooseCharacter(const char* menuCaption)
{
    auto* item = windows->Mainform.findChild<QAction*>(menuCaption);
    ASSERT_NE(item, nullptr) << menuCaption;
    item->trigger();
}

QString WindowTest::PageLabel(PickerForm& picker)
{
    return picker.findChild<ClickLabel*>("PageLabel")->text();
}

} // namespace nb::ui::test
