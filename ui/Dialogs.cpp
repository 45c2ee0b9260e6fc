#include "ui/Dialogs.h"

#include "ui/Look.h"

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
    box.exec();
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
    QPushButton* continueButton = box.addButton(QStringLiteral("Continue"), QMessageBox::AcceptRole);
    QPushButton* cancelButton = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancelButton);
    box.setEscapeButton(cancelButton);
    box.exec();
    return box.clickedButton() == continueButton;
}

std::optional<QString> MessageBoxDialogs::AskOpenFile(QWidget* parent, const QString& filter,
                                                      const QString& defaultSuffix,
                                                      const QString& startFolder)
{
    QFileDialog dialog(parent, ApplicationTitle(), startFolder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> MessageBoxDialogs::AskSaveFile(QWidget* parent, const QString& filter,
                                                      const QString& defaultSuffix,
                                                      const QString& proposed)
{
    QFileDialog dialog(parent, ApplicationTitle(), proposed, filter);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

} // namespace nb::ui
