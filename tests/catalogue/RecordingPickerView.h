#pragma once

#include "catalogue/PickerView.h"

#include <string>
#include <vector>

namespace nb::test {

// Stands in for a picker window: remembers what it was told, in order, as short texts
// ("slot 3 br_captain 70", "placeholder 1 mod_head mod 70", "label Heads Page 2 of 7",
// "previous 1", "next 0", "hide").
class RecordingPickerView : public PickerView
{
public:
    void ShowSlot(int slot, SharedPicture, const std::string& caption, int captionWidth) override
    {
        events.push_back("slot " + std::to_string(slot) + " " + caption + " " +
                         std::to_string(captionWidth));
    }
    void ShowSlotPlaceholder(int slot, const std::string& nickname, const std::string& caption,
                             int captionWidth) override
    {
        events.push_back("placeholder " + std::to_string(slot) + " " + nickname + " " + caption +
                         " " + std::to_string(captionWidth));
    }
    void SetPageLabel(const std::string& text) override { events.push_back("label " + text); }
    void SetPreviousVisible(bool visible) override
    {
        events.push_back("previous " + std::to_string(visible));
    }
    void SetNextVisible(bool visible) override
    {
        events.push_back("next " + std::to_string(visible));
    }
    void Hide() override { events.push_back("hide"); }

    std::vector<std::string> events;
};

} // namespace nb::test
