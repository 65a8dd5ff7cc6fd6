#pragma once
// `quillmoor --console FILE` (developer builds): once the client has started, each line of FILE
// ("-": standard input) goes to the developer console in order, with half a second of frames
// after each (real time passing too, so replies arrive). The console answers in the log.
// Returns 1 when the file cannot be read, else 0.
#include <string>

namespace qm::engine {
class Engine;
}

namespace qm::app {

int runConsoleFile(engine::Engine& engine, const std::string& file, double dt);

}  // namespace qm::app
