#pragma once

#include "core/EditorView.h"

#include <QString>
#include <optional>

class QWidget;

namespace nb::ui {

// The editor's modal boxes and its open-file dialog. The program shows real ones; window tests
// pass a recorder, so that no test waits on a modal box.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // The error box: the application title as caption, a stop icon, the text, OK.
    virtual void ShowError(QWidget* parent, const QString& text) = 0;
    // The message box: the same caption, no icon, the text, OK.
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
    // A question: the same caption, a warning icon, the text, Continue and Cancel (the
    // default, also for Esc). True for Continue.
    virtual bool AskToContinue(QWidget* parent, const QString& text) = 0;
    // A question before a choice not saved is dropped: the same caption, a warning icon, the
    // text, the buttons saveButton ("Save Trent", the default), Discard and Cancel (also Esc).
    virtual UnsavedAnswer AskAboutUnsavedChoice(QWidget* parent, const QString& text,
                                                const QString& saveButton) = 0;
    // An open-file dialog for one kind of file, starting in startFolder; nothing when the user
    // cancelled.
    virtual std::optional<QString> AskOpenFile(QWidget* parent, const QString& filter,
                                               const QString& defaultSuffix,
                                               const QString& startFolder) = 0;
    // A save-file dialog for one kind of file, proposing the file `proposed` (its folder and
    // name); it asks before an existing file is replaced. Nothing when the user cancelled.
    virtual std::optional<QString> AskSaveFile(QWidget* parent, const QString& filter,
                                               const QString& defaultSuffix,
                                               const QString& proposed) = 0;
};

// The real boxes and dialog.
class MessageBoxDialogs : public Dialogs
{
public:
    void ShowError(QWidget* parent, const QString& text) override;
    void ShowMessage(QWidget* parent, const QString& text) override;
    bool AskToContinue(QWidget* parent, const QString& text) override;
    UnsavedAnswer AskAboutUnsavedChoice(QWidget* parent, const QString& text,
                                        const QString& saveButton) override;
    std::optional<QString> AskOpenFile(QWidget* parent, const QString& filter,
                                       const QString& defaultSuffix,
                                       const QString& startFolder) override;
    std::optional<QString> AskSaveFile(QWidget* parent, const QString& filter,
                                       const QString& defaultSuffix,
                                       const QString& proposed) override;
};

} // namespace nb::ui
