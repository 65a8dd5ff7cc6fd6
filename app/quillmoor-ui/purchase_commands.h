#pragma once
// quillmoor-ui's purchase commands, on a headless engine with a manual clock and the local
// server's market records answering in process (status first, then the reply):
//
//   quillmoor-ui buy --status FILE --kind offer|pack|free|champion|cosmetic|season|campaign|name
//       --id ID [--price P:CURRENCY] [--mobile] [--click] [--answer yes|no] --dt S --frames N
//       --out DIR
//       a buy button over the status: its look, each popup asked for ("open: VIEW", the
//       yes-or-no popups with their texts), the requests and replies, the bus events
//       ("event: NAME") and a line per frame; DIR/buy.png and DIR/buy.txt (the tree dump)
//   quillmoor-ui elixir --status FILE --champion ID [--click N] --dt S --frames N
//       the elixir panel per frame: its state and each entry's count text and lock
//   quillmoor-ui added-item (--item|--cosmetic|--champion) ID --out DIR
//       the item-added popup of an item, a cosmetic or a new champion; DIR/added-item.png, .txt
//
// Exit codes as the tool's: 0 done, 1 a record or file that could not be made, 2 bad arguments.
#include <optional>
#include <string>
#include <vector>

#include "ui_tool.h"

namespace qm::tools {

// None when the first argument names none of these commands.
std::optional<UiToolResult> runPurchaseCommand(const std::vector<std::string>& args);

}  // namespace qm::tools
