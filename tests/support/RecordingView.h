#pragma once

#include "core/EditorView.h"

#include <optional>
#include <string>
#include <vector>

namespace nb::test {

// Stands in for the main window: remembers what it was told, in order, as short texts
// ("head 120" for a head picture 120 pixels wide, "head placeholder mod_head", "message Done!",
// "Save Trent" ...), and
// answers the open-file dialog with nextSaveGameFile.
class RecordingView : public EditorView
{
public:
    void ShowHeadPicture(Picture picture) override
    {
        events.push_back("head " + std::to_string(picture.Width));
    }
    void ShowBodyPicture(Picture picture) override
    {
        events.push_back("body " + std::to_string(picture.Width));
    }
    void ShowHeadPlaceholder(const std::string& nickname) override
    {
        events.push_back("head placeholder " + nickname);
    }
    void ShowBodyPlaceholder(const std::string& nickname) override
    {
        events.push_back("body placeholder " + nickname);
    }
    // "tried 10": the head's preview marked as tried on, the body's not.
    void ShowTriedOn(bool head, bool body) override
    {
        events.push_back("tried " + std::to_string(head) + std::to_string(body));
    }
    void SetSaveCaption(const std::string& caption) override { events.push_back(caption); }
    void ShowMessage(const std::string& text) override { events.push_back("message " + text); }
    bool AskToContinue(const std::string& question) override
    {
        events.push_back("ask " + question);
        return continueAnswer;
    }
    UnsavedAnswer AskAboutUnsavedChoice(const std::string& question,
                                        const std::string& saveButton) override
    {
        events.push_back("ask " + question + " [" + saveButton + "|Discard|Cancel]");
        return unsavedAnswer;
    }
    // Kept, not recorded: it follows every pick.
    void ShowUnsavedMark(bool unsaved) override { unsavedMark = unsaved; }
    void SetSaveModeChecks(bool costumes, bool saveFile) override
    {
        events.push_back("checks " + std::to_string(costumes) + std::to_string(saveFile));
    }
    void SetCharacterMenuEnabled(bool enabled) override
    {
        events.push_back("character menu " + std::to_string(enabled));
    }
    std::optional<std::string> AskSaveGameFile(const std::string& startFolder) override
    {
        events.push_back("ask save game file");
        askedFolders.push_back(startFolder);
        return nextSaveGameFile;
    }
    void SetBusy(bool busy) override { events.push_back("busy " + std::to_string(busy)); }
    // Counted, not recorded: how often depends on how long the run takes.
    void WhileBusy() override { ++whileBusyCalls; }

    std::vector<std::string> events;
    std::optional<std::string> nextSaveGameFile;
    bool continueAnswer = false;                         // what AskToContinue answers
    UnsavedAnswer unsavedAnswer = UnsavedAnswer::Cancel; // what AskAboutUnsavedChoice answers
    bool unsavedMark = false;
    std::vector<std::string> askedFolders; // where each open-file dialog started
    int whileBusyCalls = 0;
};

} // namespace nb::test
