#pragma once
// quillmoor-ui's dialog pictures (developer builds): the whole client, started against a local
// test server on loopback (the returning player's account, the built content archive and the
// sample asset set, a data folder of its own that is removed at the end), then the dialog
// harness's saving walk with PNG pictures:
//
//   quillmoor-ui dialogs [--only VIEWTYPE] --out DIR [--timeout S]
//
// DIR is the capture folder. Per step one line, "<index> <VIEWTYPE> <step>: <file>", or
// "<index> <VIEWTYPE>: not available: <reason>" for a fixture whose screen did not open; then
// "dialogs: N pictures, M not available". --only walks the steps of one fixture. Exit codes: 0
// done (screens not built count as not available, not as failures), 1 the client did not start
// or a picture could not be written, 2 bad arguments.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui_tool.h"

namespace qm::engine {
class Engine;
}

namespace qm::tools {

// A further check of each screen the walk shows (a test's own measure): one line per fault,
// printed as "<check>: <screen>: <line>" and counted in the walk's last line.
struct ScreenCheck {
    std::string name;
    std::function<std::vector<std::string>(engine::Engine&)> run;
};

// None when the first argument is not "dialogs".
std::optional<UiToolResult> runDialogsCommand(const std::vector<std::string>& args);
std::optional<UiToolResult> runDialogsCommand(const std::vector<std::string>& args,
                                              const ScreenCheck& check);

}  // namespace qm::tools
