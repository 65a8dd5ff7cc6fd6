#include "script_mode.h"

#include <unistd.h>

#include <iostream>

#include "engine/line_stream.h"

#include "modes/mode_managers.h"
#include "modes/script/script_runner.h"
#include "modes/versus/seek_manager.h"
#include "net/game_session.h"
#include "render/label_ink.h"
#include "render/offscreen_renderer.h"
#include "render/window.h"
#include "window_script_input.h"

namespace qm::app {

int runScriptMode(engine::Engine& engine, const ScriptModeOptions& options, render::Window* window) {
    ModeManagers::install();
    // A session made before the managers were installed (the showcase's) has no seek manager yet.
    if (GameSession::Exists() && GameSession::Instance()->ws() && !SeekManager::Instance())
        SeekManager::setupForSession(*GameSession::Instance()->ws());
    ScriptRunOptions run;
    run.outDir = options.outDir;
    run.events = options.events;
    run.dt = options.dt;
    run.pace = options.pace;
    if (window) {
        run.input = std::make_shared<WindowScriptInput>(*window, engine);
        // As the window's own loop: what the last frame asked of the window, then its events.
        run.beforeFrame = [window, &engine] {
            window->follow(engine);
            return window->pump(engine) && !engine.quitRequested();
        };
        window->setCapture(true);
        run.writePng = [window](engine::Engine&, const std::string& path) {
            const platform::DecodedImage& shown = window->lastFrame();
            if (shown.width <= 0 || shown.height <= 0)
                return std::string("the window has shown no frame yet");
            return render::writePngFile(shown, path);
        };
    } else {
        run.writePng = [w = options.width, h = options.height](engine::Engine& e, const std::string& path) {
            return render::renderToPng(e, w, h, path);
        };
    }
    // A toast fades out where it stands; the collection's top layer holds its popups, and the
    // drag layers a card held or in flight: what they cover is out of play for the moment.
    run.checkLabels = [](engine::Engine& e) {
        return render::checkScreenLabels(e, e.screen().width(), e.screen().height(), {"Menus/Toast/"},
                                         {"Menus/Views/Collections View/TopLayer/",
                                          "Menus/Views/Collections View/DragLayer/",
                                          "Menus/Views/Battlefield View/DragPanel/"});
    };
    // The report's lines are checked in order against a file the log shares, so none may be cut.
    std::cout.flush();
    engine::LineStream out(STDOUT_FILENO);
    return runScriptFile(engine, options.file, out, std::cerr, std::move(run));
}

}  // namespace qm::app
