#include "ui/TryOnCommands.h"

#include "catalogue/Catalogues.h"
#include "core/Editor.h"
#include "ui/PickerForm.h"
#include "ui/PictureBox.h"
#include "ui/TriedOnMark.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace nb::ui {

TryOnCommands::TryOnCommands(Editor& editor, QMainWindow& window, PictureBox& headPreview,
                             PictureBox& bodyPreview, Run run, std::uint32_t seed)
    : QObject(&window), m_editor(editor), m_window(window), m_headPreview(headPreview),
      m_bodyPreview(bodyPreview), m_run(std::move(run)), m_random(seed),
      m_mark(new TriedOnMark(headPreview, bodyPreview))
{
    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_Return), QKeyCombination(Qt::Key_Enter),
          QKeyCombination(Qt::Key_Escape)}) {
        // Not while a picker has the keyboard, as a window or as Game Mode's panel of the main
        // window: its Enter and Esc are its own.
        auto* shortcut = new QShortcut(QKeySequence(key), window.centralWidget());
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        shortcut->setEnabled(false);
        connect(shortcut, &QShortcut::activated, this, [this, key] {
            if (key.key() == Qt::Key_Escape)
                m_run([this] { DropRandomLook(); });
            else
                TakeRandomLook();
        });
        m_lookKeys.append(shortcut);
    }
    for (PictureBox* preview : {&headPreview, &bodyPreview})
        connect(preview, &PictureBox::clicked, this, [this] {
            if (m_randomShown)
                TakeRandomLook();
        });
    // Menu commands that run no guarded handler of the window (Backups, About, Import) drop the
    // look too; the others have dropped it already.
    connect(window.menuBar(), &QMenuBar::triggered, this, [this](QAction* item) {
        if (item != m_randomLook && item != m_holdHead && item != m_holdBody)
            m_run([this] { DropRandomLook(); });
    });
}

void TryOnCommands::WatchPicker(PickerForm& picker)
{
    connect(&picker, &PickerForm::partPointedAt, this,
            [this, &picker](int slot) { TryPointedPart(picker, slot); });
    connect(&picker, &PickerForm::closed, this, [this] {
        m_run([this] {
            SetRandomLookShown(false);
            m_editor.EndTryOn();
        });
    });
}

void TryOnCommands::TryPointedPart(const PickerForm& picker, int slot)
{
    m_run([this, &picker, slot] {
        // A part the picker points at takes the place of a random look.
        SetRandomLookShown(false);
        const std::vector<std::string>& names = picker.PickerLogic().State().SlotNames;
        if (slot < 1 || static_cast<std::size_t>(slot) > names.size()) {
            m_editor.EndTryOn();
            return;
        }
        const std::string& part = names[static_cast<std::size_t>(slot) - 1];
        if (picker.Parts().Kind == PartKind::Head)
            m_editor.TryOn(part, {});
        else
            m_editor.TryOn({}, part);
    });
}

void TryOnCommands::AddMenuItems(QMenu& menu)
{
    menu.addSeparator()->setObjectName("RandomLookSeparator");
    m_randomLook = menu.addAction("Random look");
    m_randomLook->setObjectName("RandomLook");
    m_randomLook->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(m_randomLook, &QAction::triggered, this,
            [this] { m_run([this] { RandomLookClick(); }); });
    m_holdHead = menu.addAction("Hold head");
    m_holdHead->setObjectName("HoldHead");
    m_holdBody = menu.addAction("Hold body");
    m_holdBody->setObjectName("HoldBody");
    for (QAction* hold : {m_holdHead, m_holdBody})
        hold->setCheckable(true);
}

void TryOnCommands::RandomLookClick()
{
    const EditorState& state = m_editor.State();
    const TriedParts shown = m_editor.TriedOn();
    const std::string_view head = shown.Head.empty() ? WornNickname(state.HeadValue) : shown.Head;
    const std::string_view body = shown.Body.empty() ? WornNickname(state.BodyValue) : shown.Body;
    const HeldParts held{m_holdHead->isChecked(), m_holdBody->isChecked()};
    TriedParts look = m_random.Draw(CatalogueFor(PartKind::Head, state.Gender),
                                    CatalogueFor(PartKind::Body, state.Gender), head, body, held);
    // A held part stays as the previews show it, tried on or worn.
    if (held.Head)
        look.Head = shown.Head;
    if (held.Body)
        look.Body = shown.Body;
    m_editor.TryOn(look.Head, look.Body);
    SetRandomLookShown(m_editor.TriedOn().Any());
}

void TryOnCommands::TakeRandomLook()
{
    m_run([this] {
        SetRandomLookShown(false);
        m_editor.TakeTriedOn();
    });
}

void TryOnCommands::DropRandomLook()
{
    if (!m_randomShown)
        return;
    SetRandomLookShown(false);
    m_editor.EndTryOn();
}

void TryOnCommands::ShowTriedOn(bool head, bool body)
{
    m_mark->Show(head, body);
    // Whatever ended the try-on (a part taken in a picker, a load) ended the random look.
    if (!head && !body)
        SetRandomLookShown(false);
}

void TryOnCommands::SetRandomLookShown(bool shown)
{
    if (shown == m_randomShown)
        return;
    m_randomShown = shown;
    for (QShortcut* key : m_lookKeys)
        key->setEnabled(shown);
    for (PictureBox* preview : {&m_headPreview, &m_bodyPreview}) {
        if (shown)
            preview->setCursor(Qt::PointingHandCursor);
        else
            preview->unsetCursor();
    }
}

const QWidget& TryOnCommands::TriedOnArea() const
{
    return *m_mark;
}

} // namespace nb::ui
