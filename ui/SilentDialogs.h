#pragma once

#include "ui/Dialogs.h"

#include <QStringList>

namespace nb::ui {

// The boxes for a run with nobody at the screen (the window tests, the benchmarks, the
// screenshots): none is shown, each is kept in its list, and a question or a file dialog gets
// the answer set beforehand.
class SilentDialogs : public Dialogs
{
public:
    void ShowError(QWidget*, const QString& text) override { errors << text; }
    void ShowMessage(QWidget*, const QString& text) override { messages << text; }
    bool AskToContinue(QWidget*, const QString& text) override
    {
        questions << text;
        return continueAnswer;
    }
    UnsavedAnswer AskAboutUnsavedChoice(QWidget*, const QString& text,
                                        const QString& saveButton) override
    {
        unsavedQuestions << text + " [" + saveButton + "|Discard|Cancel]";
        return unsavedAnswer;
    }
    std::optional<QString> AskOpenFile(QWidget*, const QString& filter,
                                       const QString& defaultSuffix,
                                       const QString& startFolder) override
    {
        asked << filter + " " + defaultSuffix;
        startFolders << startFolder;
        return nextFile;
    }
    std::optional<QString> AskSaveFile(QWidget*, const QString& filter,
                                       const QString& defaultSuffix,
                                       const QString& proposed) override
    {
        asked << filter + " " + defaultSuffix;
        proposedFiles << proposed;
        return nextFile;
    }

    QStringList errors;
    QStringList messages;
    QStringList questions;
    bool continueAnswer = false;
    QStringList unsavedQuestions;
    UnsavedAnswer unsavedAnswer = UnsavedAnswer::Cancel;
    QStringList asked;
    QStringList startFolders;
    QStringList proposedFiles;
    std::optional<QString> nextFile; // what the open-file and save-file dialogs answer
};

} // namespace nb::ui
