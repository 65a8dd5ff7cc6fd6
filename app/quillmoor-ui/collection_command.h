#pragma once
// quillmoor-ui collection: opens the collection screen over the sample content and a status,
// from the main menu through the view manager, runs a script of steps and takes shots.
//
//   quillmoor-ui collection [--status FILE] [--screen WxH] [--mobile] [--handheld]
//       [--script FILE] --out DIR
//
// The status is a full status record (default: the local server's guest). A script holds one
// step a line: "click PATH", "right-click PATH", "key NAME", "hold NAME N" (frames), "type TEXT",
// "wait SECONDS", "until VIEW", "shot NAME"; "#" starts a comment. Without a script the screen
// is shot once as "collection". Each shot writes NAME.png off-screen and NAME.txt (the tree dump,
// then the blocks [tabs], [page], [cards], [decks] and [bars]). Standard output lists the
// sounds, toasts, views asked for and the frames the screen would send (never sent).
#include <optional>
#include <string>
#include <vector>

#include "ui_tool.h"

namespace qm::tools {

std::optional<UiToolResult> runCollectionCommand(const std::vector<std::string>& args);

}  // namespace qm::tools
