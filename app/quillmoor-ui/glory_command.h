#pragma once
// quillmoor-ui's glory path screens, on a headless engine with a manual clock, the sample asset
// catalogue and the built content:
//
//   quillmoor-ui glory view|track|season-end|pass-panel|button [--status FILE] [--at MS]
//       [--tap ORDER[p]@T]... [--claim ORDER[p]@T]... [--pass T] --dt S --frames N --out DIR
//
// view is GLORY_PATH, track its track alone, season-end FINISH_SEASON, pass-panel GLORY_PATH
// reported by its season-pass panel, button the header's glory path button. FILE is a full
// status as the server sends it (its glory path record, glory and pending rewards); without it
// the user is on the first season with the first four steps reached and unclaimed. --at sets the
// client clock (UTC milliseconds). --tap taps the node of step ORDER (p: its premium track) at T
// seconds, --claim presses its claim, --pass buys the season pass at T ("PURCHASED_SEASON").
// One line per frame: "frame=I t=SECONDS", "made=N", "fill=F marker=L", "x=CONTENT_X",
// "states=ORDERf:STATE,...", "panel=ORDERf:STATE|hidden" (view: also "chest=STATE"), the pass
// panel's parts, then "sound: NAME", "sent: FRAME", "toast: TEXT" and "open: VIEW" lines; each
// frame's picture DIR/glory-MODE-NNN.png, and at the end the tree dump DIR/glory-MODE.txt.
// Exit codes: 0 done, 1 a file that could not be read or made, 2 bad arguments.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui_tool.h"

namespace qm {
class GloryPath;
}

namespace qm::tools {

// The content's first season (the first path that is not the prologue), made the user's path
// with the prologue completed; null when the content has none.
std::shared_ptr<GloryPath> startFirstSeason();

// None when the first argument is not "glory".
std::optional<UiToolResult> runGloryCommand(const std::vector<std::string>& args);

}  // namespace qm::tools
