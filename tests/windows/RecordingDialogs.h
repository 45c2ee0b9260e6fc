#pragma once

#include "ui/Dialogs.h"

#include <QStringList>

namespace nb::ui::test {

// Stands in for the modal boxes, so that no test waits on one.
class RecordingDialogs : public Dialogs
{
public:
    void ShowError(QWidget*, const QString& text) override { errors << text; }
    void ShowMessage(QWidget*, const QString& text) override { messages << text; }
    bool AskToContinue(QWidget*, const QString& text) override
    {
        questions << text;
        return continueAnswer;
    }
    std::optional<QString> AskOpenFile(QWidget*, const QString& filter,
                                       const QString& defaultSuffix,
                                       const QString& startFolder) override
    {
        asked << filter + " " + defaultSuffix;
        startFolders << startFolder;
        return nextFile;
    }

    QStringList errors;
    QStringList messages;
    QStringList questions;
    bool continueAnswer = false;
    QStringList asked;
    QStringList startFolders;
    std::optional<QString> nextFile;
};

} // namespace nb::ui::test
