#pragma once

#include "core/Picture.h"

#include <string>

namespace nb {

// What a picker shows in its window. The picker windows implement it; tests record it.
// Slots are numbered from 1, as the window's pictures are.
class PickerView
{
public:
    virtual ~PickerView() = default;

    // Slot i's picture and, under it, its caption, centred in captionWidth pixels. The picture
    // is shared with the picker's cache, which may show it again.
    virtual void ShowSlot(int slot, SharedPicture picture, const std::string& caption,
                          int captionWidth) = 0;
    // Slot i shows a part the editor has no picture of: a placeholder with its name, and the
    // caption as ShowSlot has it.
    virtual void ShowSlotPlaceholder(int slot, const std::string& nickname,
                                     const std::string& caption, int captionWidth) = 0;
    virtual void SetPageLabel(const std::string& text) = 0;
    virtual void SetPreviousVisible(bool visible) = 0;
    virtual void SetNextVisible(bool visible) = 0;
    virtual void Hide() = 0;

    // Whether the slots' pictures are seen now. A view that is not shown gets its slots without
    // pictures (null), each file only checked, and the pictures when ShowPendingPictures runs.
    virtual bool ShowsPictures() const { return true; }
};

} // namespace nb
