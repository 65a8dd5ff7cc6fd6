#pragma once
// The start the market's commands share: hooks back at their defaults, the content in, the market
// services installed around the status read (FILE, none when empty), and the screen's services;
// InstalledServices takes the services out again however the command ends.
#include <string>

#include "tool_stage.h"

namespace qm::showcase {
struct InputScript;
}

namespace qm::tools {

struct InstalledServices {
    InstalledServices() = default;
    InstalledServices(const InstalledServices&) = delete;
    InstalledServices& operator=(const InstalledServices&) = delete;
    ~InstalledServices();
};

// The error text, empty when all is in.
std::string prepare(ToolStage& stage, const std::string& content, const std::string& status);

// The input script of --input (FILE; nothing when empty) read into `script`: the error text of
// its unreadable lines, each "--input line N: what", empty when all is read.
std::string readInputScript(const std::string& path, showcase::InputScript& script);

}  // namespace qm::tools
