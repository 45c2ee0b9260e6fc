#include "savegame/SavedGameParts.h"

#include "core/Editor.h"
#include "core/EditorError.h"
#include "core/FileErrors.h"
#include "platform/HostPath.h"
#include "savegame/Codec.h"

#include <system_error>

namespace nb {
namespace {

constexpr std::string_view PlayerSection = "Player";
constexpr std::string_view PlayerCharacter = "Trent";

// The decoded text is the player's saved game in the clear: it goes however the read ends.
class RemovedAtEnd
{
public:
    explicit RemovedAtEnd(std::filesystem::path file) : m_file(std::move(file)) {}
    RemovedAtEnd(const RemovedAtEnd&) = delete;
    RemovedAtEnd& operator=(const RemovedAtEnd&) = delete;
    ~RemovedAtEnd()
    {
        std::error_code ignored;
        std::filesystem::remove(m_file, ignored);
    }

private:
    std::filesystem::path m_file;
};

} // namespace

SavedGameParts ReadSavedGameParts(Editor& editor, const std::filesystem::path& save,
                                  std::chrono::milliseconds bound)
{
    try {
        const EditorLock lock = editor.LockFiles();
        const std::filesystem::path decoded = editor.WorkingFile(BackupDecodeName);
        const RemovedAtEnd removed(decoded);
        std::error_code ignored;
        std::filesystem::remove(decoded, ignored);
        const std::string failure = RunCodec(
            editor.ProgramFile(CodecName),
            DecodeArguments(ExactPathText(save), ExactPathText(decoded)), bound, editor.View());
        if (!failure.empty())
            return {{}, "It cannot be decoded: " + failure + "."};
        const std::string text = ReadTextFileBytes(decoded);
        if (std::optional<CharacterParts> worn = SectionParts(text, PlayerSection, PlayerCharacter))
            return {{std::move(*worn)}, ""};
        return {{}, "It holds no [Player] section."};
    } catch (const EditorError& error) {
        return {{}, error.what()};
    }
}

} // namespace nb
