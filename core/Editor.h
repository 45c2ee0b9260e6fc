#pragma once

#include "core/EditorState.h"
#include "core/EditorView.h"
#include "core/TextBuffer.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace nb {

// The editor: owns the shared state and the text buffer, and drives the main window through
// EditorView. Every operation that fails throws EditorError; what it did before the failure
// stays done, as the user sees it.
class Editor
{
public:
    // programFolder is the folder of the running executable (tests pass their own).
    Editor(std::string programFolder, EditorView& view);

    // The start-up sequence: start values, the Save caption, Trent's costume. The window opens
    // even when this throws.
    void Start();

    // Makes a character current, then loads its costume. A failed load leaves the character
    // current.
    void SelectCharacter(std::string_view key, std::string_view gender);

    // Reads the character's head and body from the editor's costume file into the previews,
    // HeadValue and BodyValue. A missing head picture changes nothing; a missing body picture
    // leaves the body preview as it was, with BodyValue already updated.
    void LoadCharacterCostume(std::string_view key);

    // Set a part chosen in a picker: the value first, then the preview.
    void SetHead(std::string_view nickname);
    void SetBody(std::string_view nickname);

    const EditorState& State() const { return m_state; }
    TextBuffer& Buffer() { return m_buffer; }

    // The host path of a file in the editor's folder, named the editor's way ("OriginalInis\x").
    std::filesystem::path ProgramFile(std::string_view relativeName) const;

private:
    EditorState m_state;
    TextBuffer m_buffer;
    EditorView& m_view;
};

} // namespace nb
