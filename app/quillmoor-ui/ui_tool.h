#pragma once
// quillmoor-ui: shows the UI's pieces off-screen. Each subcommand builds what it names on a
// headless engine (manual clock, the sample asset catalogue), waits until the art has loaded,
// and writes a PNG through the off-screen renderer and a tree dump of each view beside it.
//
//   quillmoor-ui cards [--content SOURCE] [--card ID] --out DIR
//       every card (or one) as book and battle views in the four sizes:
//       DIR/<id>-<book|battle>-<size>.png and .txt
//   quillmoor-ui battle-card --card ID --out DIR [--strength N] [--health N] [--max-health N]
//       [--shield N] [--mana N] [--layer L] [--highlight flat|pulsing]
//       the battle views of one card after those setters: DIR/<id>-battle-<size>.png and .txt
//
// Exit codes: 0 done, 1 a card or file that could not be made (named on standard error), 2 bad
// arguments.
#include <string>
#include <vector>

namespace qm::tools {

struct UiToolResult {
    int exitCode = 0;
    std::string out;
    std::string err;
};

UiToolResult runUiTool(const std::vector<std::string>& args);

}  // namespace qm::tools
