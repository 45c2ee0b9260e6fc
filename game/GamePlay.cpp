#include "game/GamePlay.h"

#include "core/EditorError.h"
#include "game/GameFolder.h"
#include "platform/RunningProgram.h"

namespace nb {
namespace {

constexpr std::string_view StartNotFoundMessage =
    "ERROR: Nebulark Directory Not found! Nebulark not started!";

} // namespace

GamePlay::GamePlay(Editor& editor, GameInstallation& installation)
    : m_editor(editor), m_installation(installation)
{
}

bool GamePlay::RunsNow()
{
    if (Running())
        return true;
    if (!m_installation.FindGameFolder())
        return false;
    const GameLocation& location = m_installation.LastLookup();
    try {
        return IsProgramRunning(location.File(GameExecutableName), location.WinePrefix);
    } catch (const EditorError&) {
        return false; // a game folder that names no file runs no program either
    }
}

bool GamePlay::Start()
{
    if (Running())
        return false;
    if (!m_installation.FindGameFolder()) {
        m_editor.View().ShowMessage(m_installation.NotFound(StartNotFoundMessage));
        return false;
    }
    m_start = GameStarter(m_installation.LastLookup());
    return true;
}

bool GamePlay::FollowStart()
{
    const std::optional<std::string> message = m_start.FollowEnd();
    if (message)
        m_editor.View().ShowMessage(*message);
    return message.has_value();
}

} // namespace nb
