#pragma once

#include "core/Picture.h"

#include <string>

namespace nb {

// What the editor shows in the main window. The window implements it; tests record it.
class EditorView
{
public:
    virtual ~EditorView() = default;

    // The head and body previews. The view keeps the picture as long as it shows it.
    virtual void ShowHeadPicture(Picture picture) = 0;
    virtual void ShowBodyPicture(Picture picture) = 0;

    // The Save label's caption ("Save " + key), 300 pixels wide and centred.
    virtual void SetSaveCaption(const std::string& caption) = 0;
};

} // namespace nb
