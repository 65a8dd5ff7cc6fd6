#pragma once
// The client's real start-up, from the first scene "Splash" to the first view: the shell's
// services and the layers above it wired together, then the scenes loaded and the frames run.
//
// In a window it runs until the window closes, or for `frames` frames when that is 0 or more,
// then writes the PNG of the last frame read back from the window and prints the view stack
// line and "png: FILE" as a headless run does. Headless it runs on a manual clock (frames of
// `dt` seconds, real time passing between them so that the network and the archive's worker
// threads get on) until start-up is over (InitGame::finishInit, the first view shown, no popup),
// then writes the PNG, prints "view stack: current=V history=[...] popups=[...]" and
// "png: FILE" and returns 0; after `timeoutSeconds` of real time without that it prints
// "start-up did not finish: state=<state>" and returns 1. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "script_mode.h"

namespace qm::engine {
class Engine;
}

namespace qm::app {

struct StartupOptions {
    bool window = false;
    double dt = 1.0 / 60.0;
    bool dtSet = false;
    int width = 1920, height = 1080;
    bool screenSet = false;
    // The window: frames to run before it closes itself; -1 until it is closed.
    int frames = -1;
    std::string png;
    bool dump = false;
    double timeoutSeconds = 60.0;
    bool mouseAsTouch = true;
    // --server=NAME and the other environment settings, passed on as they came.
    std::vector<std::string> settings;
    // Headless: the client script run once start-up is over (its exit code is the program's).
    ScriptModeOptions script;
    // Once the main menu is up: a practice battle between two of the user's decks is prepared
    // and SELECT_DECK opens (until the game modes open it).
    bool chooseDeck = false;
    // Once the main menu is up: the local battle of this seed enters as a real battle does
    // (battle_scene.h) and leaves to the menus. Headless without a script, the run goes on
    // until the battle screen is open.
    std::optional<std::uint64_t> battleSeed;
    // Once the main menu is up: tutorial battle N (1 to 4) asked of the server through the
    // tutorial's direct start (TutorialBattleStarter). Headless without a script, the run goes on
    // until the battle screen is open, or ends with 2 when no battle starts.
    std::optional<int> tutorialBattle;
    // Developer builds: once start-up is over, each line of this file ("-": standard input) goes
    // to the developer console; the log recorder saved as data/NAME.txt at the end.
    std::string consoleFile;
    std::string saveLogName;
    // Headless, for the tools that run the whole client: called once start-up is over, on the
    // same engine; its result is the exit code.
    std::function<int(engine::Engine&)> afterStartup;
};

int runStartup(const StartupOptions& options);

// Part of the start-up's wiring: the victory popup's quest step reaches the quest manager's
// dialogs and its reward step the REWARD_ITEM dialog (only with the menus up; else the step
// goes on).
void wireBattleResultDialogs();

// "view stack: current=MAIN history=[MAIN] popups=[]".
std::string viewStackLine();

}  // namespace qm::app
