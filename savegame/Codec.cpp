/*
 * Builds the codec's argument lists and runs it as a child process, turning the outcome into one
 * phrase. RunCodec keeps the view busy only while it waits, then picks the phrase. An empty string
 * means success, so callers test for that.
 */
#include "savegame/Codec.h"

#include "platform/HostPath.h"
#include "platform/Process.h"

namespace nb {
namespace {

// SetBusy(true) now, SetBusy(false) however the run ends.
class BusyScope
{
public:
    explicit BusyScope(EditorView& view) : m_view(view) { m_view.SetBusy(true); }
    // A copy would call SetBusy(false) a second time, perhaps while the codec still runs.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    ~BusyScope() { m_view.SetBusy(false); }

private:
    EditorView& m_view;
};

std::string Duration(std::chrono::milliseconds bound)
{
    // Rounds up, so that a short bound never reads as 0 seconds: 1500 ms gives 2499 / 1000 = 2,
    // and 1 ms gives 1.
    const auto seconds = (bound.count() + 999) / 1000;
    return seconds == 1 ? "1 second" : std::to_string(seconds) + " seconds";
}

} // namespace

std::vector<std::string> DecodeArguments(std::string_view save, std::string_view decodedText)
{
    return {"-d", std::string(save), std::string(decodedText)};
}

std::vector<std::string> EncodeArguments(std::string_view editedText, std::string_view save)
{
    return {"-e", std::string(editedText), std::string(save)};
}

std::string RunCodec(const std::filesystem::path& codec, std::vector<std::string> arguments,
                     std::chrono::milliseconds bound, EditorView& view)
{
    ProgramLaunch launch;
    launch.Program = codec;
    launch.Arguments = std::move(arguments);
    launch.HiddenWindow = true;

    ProgramOutcome outcome;
    {
        // The block ends the busy state before the outcome is read, also when RunAndWait throws.
        BusyScope busy(view);
        outcome = RunAndWait(launch, bound, [&view] { view.WhileBusy(); });
    }
    const std::string name(CodecName);
    // Start and timeout are tested first: an exit code tells something only about a run that ended
    // by itself.
    if (!outcome.Started)
        return name + " could not be started (\"" + PathText(codec) + "\": " + outcome.Reason + ")";
    if (outcome.TimedOut)
        return name + " did not finish within " + Duration(bound) + " and was stopped";
    if (outcome.ExitCode != 0)
        return name + " failed: " +
               (outcome.Reason.empty() ? "exit status " + std::to_string(outcome.ExitCode)
                                       : outcome.Reason);
    return "";
}

} // namespace nb
