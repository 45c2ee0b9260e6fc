#pragma once

#include "catalogue/RandomLook.h"

#include <QList>
#include <QObject>
#include <cstdint>
#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QShortcut;

namespace nb {
class Editor;
}

namespace nb::ui {

class PickerForm;
class PictureBox;
class TriedOnMark;

// Parts tried on before they are taken: the part a picker points at, and Character > Random
// look, shown on the main window's previews with their mark. A random look is taken by a click
// on a preview or Enter, and dropped by Esc or any other command (see DropRandomLook).
class TryOnCommands : public QObject
{
    Q_OBJECT

public:
    // Runs a command as the main window does, what it throws shown in the error box.
    using Run = std::function<void(const std::function<void()>&)>;

    // window: the main window, its client area set, whose previews show the parts; seed: the random
    // looks' first.
    TryOnCommands(Editor& editor, QMainWindow& window, PictureBox& headPreview,
                  PictureBox& bodyPreview, Run run, std::uint32_t seed);

    // The picker's pointed part is tried on, until the pointer leaves the parts or the picker
    // closes.
    void WatchPicker(PickerForm& picker);
    // "Random look" with its key, then "Hold head" and "Hold body", after a separator.
    void AddMenuItems(QMenu& menu);

    // Draws a random look for the shown character and tries it on; a held part stays as shown.
    void RandomLookClick();
    void TakeRandomLook();
    // The previews show the parts worn again, if a random look is shown. Every command but the
    // random look's own and the hold items calls it.
    void DropRandomLook();
    bool RandomLookShown() const { return m_randomShown; }

    // The editor's word that these previews show parts tried on (see EditorView::ShowTriedOn).
    void ShowTriedOn(bool head, bool body);

    // Where the previews show the parts tried on, their mark included.
    const QWidget& TriedOnArea() const;

    // The random source, for tests that set its seed.
    RandomLook& Random() { return m_random; }

private:
    void TryPointedPart(const PickerForm& picker, int slot);
    void SetRandomLookShown(bool shown);

    Editor& m_editor;
    QMainWindow& m_window;
    PictureBox& m_headPreview;
    PictureBox& m_bodyPreview;
    Run m_run;
    RandomLook m_random;
    TriedOnMark* m_mark;
    QList<QShortcut*> m_lookKeys; // Enter, Return and Esc, while a random look shows
    QAction* m_randomLook = nullptr;
    QAction* m_holdHead = nullptr;
    QAction* m_holdBody = nullptr;
    bool m_randomShown = false;
};

} // namespace nb::ui
