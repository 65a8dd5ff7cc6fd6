#pragma once
// `quillmoor [--headless | --window] --script FILE [--out DIR] [--events NAME,...]`: once the
// client has started, runs FILE's steps (src/modes/script) on the same engine. Headless, input
// goes straight into the engine and pictures are drawn by the off-screen renderer. In a window,
// each click, key and text is pushed on SDL's event queue and reaches the engine through the
// window's pump before the next frame (window_script_input.h), and a shot is the window's last
// frame as read back from it. Exit code: the runner's (0, 1 for an until that timed out or a
// window closed, 2 for a bad step or file).
#include <string>
#include <vector>

namespace qm::engine {
class Engine;
}
namespace qm::render {
class Window;
}

namespace qm::app {

struct ScriptModeOptions {
    std::string file;
    std::string outDir = ".";
    std::vector<std::string> events;
    double dt = 1.0 / 60.0;
    // Game seconds per real second while frames keep to real time (ScriptRunOptions::pace).
    double pace = 1.0;
    int width = 1920, height = 1080;
};

// `window`: the engine's window, attached; none: headless.
int runScriptMode(engine::Engine& engine, const ScriptModeOptions& options,
                  render::Window* window = nullptr);

}  // namespace qm::app
