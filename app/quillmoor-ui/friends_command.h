#pragma once
// quillmoor-ui's friends screens, on a headless engine with a manual clock, the view manager,
// the header, the sample asset catalogue and the built content:
//
//   quillmoor-ui friends panel|add|challenge|profile|recruit [--status FILE] [--delete]
//       [--friend ID] --out DIR
//
// FILE is laid over the guest's full status (default: examples/friends.json: a signed-in user
// with friends, requests, a recent opponent and recruitment data). "panel" opens the friends
// overlay from the header with every non-empty box expanded (--delete: in delete mode); "add"
// opens its add-friend panel; "challenge" challenges the first ONLINE friend; "profile" opens
// the player's profile from the header's profile button (--friend ID: that friend's, from its
// challenge panel); "recruit" opens the recruit screen with
// its recruit scroll. Prints the boxes ("box NAME count=N entries=A,B"), the header's counter
// and mark, the open popups and the frames sent; writes DIR/friends-<screen>.png and its tree
// dump (.txt). Exit codes: 0 done, 1 a file that could not be read or made, 2 bad arguments.
#include <optional>
#include <string>
#include <vector>

#include "ui_tool.h"

namespace qm::tools {

// None when the first argument is not "friends".
std::optional<UiToolResult> runFriendsCommand(const std::vector<std::string>& args);

}  // namespace qm::tools
