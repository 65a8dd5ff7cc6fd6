#pragma once
// `quillmoor --headless --script FILE [--out DIR] [--events NAME,...]`: once the client has
// started, runs FILE's steps (src/modes/script) on the same engine, pictures drawn by the
// off-screen renderer. Exit code: the runner's (0, 1 for an until that timed out, 2 for a bad
// step or file).
#include <string>
#include <vector>

namespace qm::engine {
class Engine;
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

int runScriptMode(engine::Engine& engine, const ScriptModeOptions& options);

}  // namespace qm::app
