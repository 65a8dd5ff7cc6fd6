#pragma once
// quillmoor-sim ui SCRIPT [--png DIR]: one battle through the battle screen, off-screen, played
// by a script's pointer and key steps. The script is a JSON object:
//   "seed" N (default 1) or "game" BODY   the battle
//   "opponent" "ai" | "random" | "none"    who plays side b (default "ai"); side a is the script's
//   "steps" [...]                          the client script's steps (modes/script/script_step.h)
// It prints, in order, each executed move's result frame (one JSON line), "toast: ", "sound: "
// and "sent: " lines, and at the end "state: " and the battle signature. An unreadable script or
// a place that names nothing gives one error line and 2.
#include <iosfwd>
#include <string>

namespace qm::sim {

int runUiScript(const std::string& file, const std::string& pngDir, std::ostream& out,
                std::ostream& err);

}  // namespace qm::sim
