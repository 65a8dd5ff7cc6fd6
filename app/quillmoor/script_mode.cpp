#include "script_mode.h"

#include <unistd.h>

#include <iostream>

#include "engine/line_stream.h"

#include "modes/mode_managers.h"
#include "modes/script/script_runner.h"
#include "modes/versus/seek_manager.h"
#include "net/game_session.h"
#include "render/offscreen_renderer.h"

namespace qm::app {

int runScriptMode(engine::Engine& engine, const ScriptModeOptions& options) {
    ModeManagers::install();
    // A session made before the managers were installed (the showcase's) has no seek manager yet.
    if (GameSession::Exists() && GameSession::Instance()->ws() && !SeekManager::Instance())
        SeekManager::setupForSession(*GameSession::Instance()->ws());
    ScriptRunOptions run;
    run.outDir = options.outDir;
    run.events = options.events;
    run.dt = options.dt;
    run.pace = options.pace;
    run.writePng = [w = options.width, h = options.height](engine::Engine& e, const std::string& path) {
        return render::renderToPng(e, w, h, path);
    };
    // The report's lines are checked in order against a file the log shares, so none may be cut.
    std::cout.flush();
    engine::LineStream out(STDOUT_FILENO);
    return runScriptFile(engine, options.file, out, std::cerr, std::move(run));
}

}  // namespace qm::app
