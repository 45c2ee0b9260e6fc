#include "game/GameStarter.h"

#include "core/EditorError.h"
#include "platform/HostPath.h"
#include "platform/Text.h"

#include <system_error>

namespace nb {
namespace {

// How an early end reads in a message: "steam ended with exit code 1: <its last line>".
std::string EarlyEndReason(const DetachedEnd& end)
{
    std::string reason = end.Program + " ended " +
                         (end.Signal != 0 ? "by signal " + std::to_string(end.Signal)
                                          : "with exit code " + std::to_string(end.ExitCode));
    if (!end.LastLine.empty())
        reason += ": " + end.LastLine;
    return reason;
}

} // namespace

GameStarter::GameStarter(const GameLocation& location, std::chrono::milliseconds earlyEndWindow)
    : m_launcher(LauncherStartOf(location)), m_own(location.GameStart()),
      m_earlyEndWindow(earlyEndWindow)
{
    if (m_launcher) {
        try {
            m_program = StartDetached(m_launcher->Launch);
            m_followed = false;
            return;
        } catch (const std::system_error& error) {
            // A Proton or Lutris player may lack the launcher's command line (or run it from
            // elsewhere): plain wine in the prefix is the next best start.
            m_launcherFailure = m_launcher->Launch.Program.string() + ": " + error.what();
        }
    }
    StartOwn();
}

std::optional<std::string> GameStarter::FollowEnd()
{
    const std::optional<DetachedEnd> end = m_program.End();
    if (m_followed || !end)
        return std::nullopt;
    m_followed = true;
    if ((end->ExitCode == 0 && end->Signal == 0) || end->After > m_earlyEndWindow)
        return std::nullopt;
    if (m_ownStarted)
        Fail(EarlyEndReason(*end));
    m_launcherFailure = EarlyEndReason(*end);
    StartOwn();
    std::string launcher = m_launcher->Name;
    launcher.front() = AsciiUpper(launcher.front()); // "the Flatpak Steam" begins the sentence
    return launcher + " could not start the game (" + m_launcherFailure +
           "). Nebulark is started with wine instead.";
}

void GameStarter::StartOwn()
{
    m_ownStarted = true;
    try {
        m_program = StartDetached(m_own);
        m_followed = false;
    } catch (const std::system_error& error) {
        Fail(error.what());
    }
}

void GameStarter::Fail(const std::string& reason) const
{
    const std::string program = "Cannot start the game \"" + PathText(m_own.Program) + "\"";
    if (!m_launcher)
        throw EditorError(program + ". " + reason);
    throw EditorError(program + " through " + m_launcher->Name + " (" + m_launcherFailure +
                      "), nor with wine (" + reason + ").");
}

} // namespace nb
