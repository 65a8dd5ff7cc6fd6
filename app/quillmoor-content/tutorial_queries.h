#pragma once
// The content tool's tutorial queries, through the tutorial manager's own selection:
//   steps CHECKPOINT SCREEN EVENT TURN [REFERENCE]: the steps an event brings at that
//     checkpoint, in content order;
//   hint [HINT]: the steps of a hint (without HINT: the steps without one).
// One text form per line ("[checkpoint event reference - widget textKey]"). SCREEN and EVENT
// are names (case ignored) or numbers.
#include <string>
#include <vector>

#include "content_tool.h"

namespace qm::tools {

// `args` are the words after the command's name; false when they do not read (the reason is
// in result.err).
bool runTutorialSteps(const std::vector<std::string>& args, ContentToolResult& result);
void runTutorialHint(const std::vector<std::string>& args, ContentToolResult& result);

}  // namespace qm::tools
