#pragma once

#include <QWidget>

namespace nb::ui {

// The About window: a small frameless window with the editor's title and version, placed
// centred on the main window the first time it is shown and at that same place afterwards.
// Enter, Return and Space press OK, which the focus ring marks; Esc closes it too.
class ClickLabel;

class TAboutForm : public QWidget
{
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* mainWindow);

    // Help > About: shown, or brought to the front when it is already open.
    void Open();
    // What the editor is working on ("Editing the saved game …"), under the version; "" shows
    // nothing there.
    void SetWorkingOn(const QString& text);

    void OKLabelClick();
    void HideLabelClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* m_mainWindow;
    ClickLabel* m_workingOn = nullptr;
    bool m_placed = false;
};

} // namespace nb::ui
