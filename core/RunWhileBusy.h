#pragma once

#include "core/EditorView.h"

#include <functional>

namespace nb {

// Runs work on a thread of its own and returns when it has ended, so that the window is not
// frozen meanwhile: once work has run for more than a moment, the view shows that it is busy
// (SetBusy(true)) and is called every few tens of milliseconds (WhileBusy) until work ends,
// then SetBusy(false). Work that ends at once shows no busy sign. work must not touch the view.
// Rethrows on the calling thread whatever work threw.
void RunWhileBusy(EditorView& view, const std::function<void()>& work);

} // namespace nb
