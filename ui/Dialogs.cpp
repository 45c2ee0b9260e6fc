#include "ui/Dialogs.h"

#include "ui/GameModeFrame.h"
#include "ui/Theme.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace nb::ui {
namespace {

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok, parent);
    // Paths and codec output are shown as they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    PanelInGameMode(box);
    box.exec();
}

// The file dialog: an existing file to open, or any name to save under (it asks before
// replacing a file). start is a folder, or a file whose folder it opens in and whose name it
// proposes.
std::optional<QString> AskFile(QWidget* parent, const QString& filter, const QString& defaultSuffix,
                               const QString& start, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, ApplicationTitle(), start, filter);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setAcceptMode(mode);
    dialog.setDefaultSuffix(defaultSuffix);
    if (mode == QFileDialog::AcceptSave)
        dialog.selectFile(start);
    // A dialog of the system's would be a window of its own.
    if (GameModeFrame* frame = GameModeFrame::Of(dialog)) {
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        frame->Embed(dialog);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

} // namespace

void MessageBoxDialogs::ShowError(QWidget* parent, const QString& text)
{
    ShowBox(parent, QMessageBox::Critical, text);
}

void MessageBoxDialogs::ShowMessage(QWidget* parent, const QString& text)
{
    ShowBox(parent, QMessageBox::NoIcon, text);
}

bool MessageBoxDialogs::AskToContinue(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(), text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* continueButton =
        box.addButton(QStringLiteral("Continue"), QMessageBox::AcceptRole);
    QPushButton* cancelButton = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancelButton);
    box.setEscapeButton(cancelButton);
    PanelInGameMode(box);
    box.exec();
    return box.clickedButton() == continueButton;
}

UnsavedAnswer MessageBoxDialogs::AskAboutUnsavedChoice(QWidget* parent, const QString& text,
                                                       const QString& saveButton)
{
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(), text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* save = box.addButton(saveButton, QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    PanelInGameMode(box);
    box.exec();
    if (box.clickedButton() == save)
        return UnsavedAnswer::Save;
    return box.clickedButton() == discard ? UnsavedAnswer::Discard : UnsavedAnswer::Cancel;
}

std::optional<QString> MessageBoxDialogs::AskOpenFile(QWidget* parent, const QString& filter,
                                                      const QString& defaultSuffix,
                                                      const QString& startFolder)
{
    return AskFile(parent, filter, defaultSuffix, startFolder, QFileDialog::AcceptOpen);
}

std::optional<QString> MessageBoxDialogs::AskSaveFile(QWidget* parent, const QString& filter,
                                                      const QString& defaultSuffix,
                                                      const QString& proposed)
{
    return AskFile(parent, filter, defaultSuffix, proposed, QFileDialog::AcceptSave);
}

} // namespace nb::ui
