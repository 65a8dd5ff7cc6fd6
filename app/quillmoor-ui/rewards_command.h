#pragma once
// quillmoor-ui's reward screens, on a headless engine with a manual clock, the sample asset
// catalogue and the built content (items, packs, texts):
//
//   quillmoor-ui rewards --reward FILE [--only-resources] [--boxes] [--mobile] --out DIR
//       the reward list view (cards as closed boxes with --boxes), REWARD_ITEM in its general
//       and login forms, REWARDS_FLY_ANIM after its arrival and the reward strip after its
//       reveal: DIR/list.png, reward-item.png, reward-item-login.png, fly.png, strip.png, each
//       with its tree dump (.txt)
//   quillmoor-ui rewards claim|fly|strip --reward FILE --dt S --frames N [--dismiss-at T]
//       one line per frame: "frame=I t=SECONDS", the item views' (or strip entries') positions,
//       scales and alphas, the header counters; then "sound: NAME", "open: VIEW" and
//       "event: NAME" lines as they happen. claim claims the list view at once; fly opens the
//       fly dialog and dismisses it at T (default 1 s); strip reveals the strip.
//
// FILE is a Reward as the server sends it. Exit codes: 0 done, 1 a file that could not be
// read or made, 2 bad arguments.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui_tool.h"

namespace qm {
class Reward;
}

namespace qm::tools {

// The Reward the file holds; null with the error text when it cannot be read or is none.
std::shared_ptr<Reward> readRewardFile(const std::string& path, std::string& error);

// None when the first argument is not "rewards".
std::optional<UiToolResult> runRewardsCommand(const std::vector<std::string>& args);

}  // namespace qm::tools
