#pragma once
// quillmoor-ui's rank and ascension widgets, on a headless engine with a manual clock, the
// sample asset catalogue and the built content:
//
//   quillmoor-ui rank --from A --to B [--bonus N] [--rank-up ORDER] [--tap-at T] --dt S
//       --frames N --out DIR
//   quillmoor-ui xpbar --level L --xp X --to-level L2 --to-xp X2 [--skip-at T] --dt S
//       --frames N --out DIR
//   quillmoor-ui ascension-panel --level L --xp X --dt S --frames N --out DIR
//   quillmoor-ui ascension-table --champion ID --level L --dt S --frames N --out DIR
//   quillmoor-ui ascension --champion ID --from L --to L2 --elixir|--victory [--click-at T...]
//       --dt S --frames N --out DIR
//   quillmoor-ui victory-scroll --battle versus|campaign|tutorial|challenge --reward FILE
//       --dt S --frames N --out DIR
//
// rank plays the rank widget's points animation from A to B with N bonus points (the rank
// reached by a rank-up of that order, tapped at T seconds); xpbar the champion experience bar
// from one record to the other (skipped at T); ascension-panel the tier panel of a record;
// ascension-table ASCENSION_INFO for the champion owned at level L (0: not owned); ascension the
// sequence of a champion rising from L to L2 (the same level: no rise) after an elixir (the bar,
// then the popups) or on the victory popup (the popups), each press at T going to the reward
// popup, else the notice, else the bar; victory-scroll the victory popup's reward scroll for
// that battle with FILE (a Reward) as its expected and won reward, glory counted up. One line per
// frame: "frame=I t=SECONDS" and the widget's state, texts and fills, then "sound: NAME",
// "event: NAME", "open: VIEW" and "click: WHAT" lines; each frame's picture DIR/MODE-NNN.png
// and at the end the tree dump DIR/MODE.txt. Exit codes: 0 done, 1 a file that could not be made, 2 bad arguments.
#include <optional>
#include <string>
#include <vector>

#include "ui_tool.h"

namespace qm::tools {

// None when the first argument is none of the modes above.
std::optional<UiToolResult> runRankCommand(const std::vector<std::string>& args);

}  // namespace qm::tools
