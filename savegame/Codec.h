#pragma once

#include "core/EditorView.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

// The saved-game codec, in the program folder, and its working files, in the editor's working
// folder (the program folder when the player may write there).
inline constexpr std::string_view CodecName = "nbcodec.exe";
inline constexpr std::string_view DecodedSaveName = "decompiled.ini";
inline constexpr std::string_view EditedSaveName = "decompiled2.ini";

// How long one codec run may take before it is stopped. A save decodes in milliseconds; the
// bound is generous because the first start of wine in a fresh prefix can take half a minute.
inline constexpr std::chrono::milliseconds DefaultCodecBound{60'000};

// The decode command: -d, the encoded save, the text to write. On Windows these become
// -d "SAVE" "TEXT"; elsewhere each is one argument.
std::vector<std::string> DecodeArguments(std::string_view save, std::string_view decodedText);

// The encode command: -e, the text to read, the encoded save to write.
std::vector<std::string> EncodeArguments(std::string_view editedText, std::string_view save);

// Runs the codec with a hidden window and waits for it at most `bound`, the view busy
// meanwhile. Returns "" when it exited with status 0; otherwise why not, as one phrase that
// ends without a full stop and includes the codec's own one-line reason.
std::string RunCodec(const std::filesystem::path& codec, std::vector<std::string> arguments,
                     std::chrono::milliseconds bound, EditorView& view);

} // namespace nb
