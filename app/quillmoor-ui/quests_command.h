#pragma once
// quillmoor-ui's quest screens, on a headless engine with a manual clock, the sample asset
// catalogue and the built content (quests, items, texts):
//
//   quillmoor-ui quests popup|arena|progress|complete|unlocked|button [--status FILE]
//       [--reroll ROW@T] [--claim-all T] [--locked|--just-unlocked] --dt S --frames N --out DIR
//
// popup is QUEST_LOGIN, arena the arena lobby's quest panel, progress QUEST_PROGRESS with every
// quest of the list, complete QUEST_COMPLETE with the first quest, unlocked QUEST_ARENA_UNLOCKED,
// button the header's quest button (--locked: quests locked; --just-unlocked: the unlock mark
// set; else unlocked). FILE is a status as the server sends it ("userQuests", "questHistory");
// without it, the content's quests, none viewed yet. --reroll clicks row ROW's reroll at T
// seconds; --claim-all plays the arena panel's claims at T. One line per frame: "frame=I
// t=SECONDS", then per row "rowI=ID alpha=A reroll=SPRITE|off text=DESCRIPTION", then the
// recorded sounds, frames sent and "event: NAME" lines; at the end DIR/quests-MODE.png and its
// tree dump (.txt). Exit codes: 0 done, 1 a file that could not be read or made, 2 bad
// arguments.
#include <optional>
#include <string>
#include <vector>

#include "ui_tool.h"

namespace qm::tools {

// The status's quests and history, or with no file the content's quests, none viewed, the
// first one completed; an error text, or empty.
std::string loadQuests(const std::string& statusFile);

// None when the first argument is not "quests".
std::optional<UiToolResult> runQuestsCommand(const std::vector<std::string>& args);

}  // namespace qm::tools
