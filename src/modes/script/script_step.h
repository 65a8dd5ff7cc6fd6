#pragma once
// The steps of a client script: a JSON list of one-key objects, run in order once the client has
// started.
//   {"click": PATH}          the tree-dump path's object, at its centre; a battle place name
//                            ("emote I", "icon a|b I J", battle_places.h) stands for its path
//   {"rclick": PATH}         the same with the right mouse button (zooms)
//   {"key": K}               a key by its engine name ("Escape", "Return", "A")
//   {"type": TEXT}           typed text
//   {"wait": S}              S seconds of game time
//   {"until": W}             W is "view T", "popup T", "idle" or "turn N" (the battle waits
//                            for the player's move in turn N or later); at most 60 s
//   {"op": NAME, ...}        a manager operation "Class.operation"; its arguments are the other
//                            members, or a JSON list in parentheses after the name
//                            ("SoloManager.goToSoloView(false)")
//   {"push": FRAME}          the local server pushes FRAME (an object or a text) to the client
//   {"shot": NAME}           the screen to OUT/NAME.png and the tree dump to OUT/NAME.txt,
//                            followed by a "covered: A under B" line per control whose centre
//                            another control drawn above takes
//   {"down": P}, {"move": P}, {"up": P}, {"tap": P}, {"drag": [P, Q]}
//                            the left button held as finger 0 (as the window shows it) at a
//                            place: a battle place name (battle_places.h), "point X Y" or a path
//   {"include": FILE}        the steps of another script file, in its place (readScriptFile
//                            only); FILE is relative to the including file's folder, below it
// A step that cannot be read makes the whole script unreadable: the error names its index.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/content/json_value.h"

namespace qm {

struct ScriptStep {
    enum class Kind { Click, RightClick, Key, Type, Wait, Until, Op, Push, Shot, Down, Move, Up, Tap, Drag };
    Kind kind = Kind::Wait;
    // The path, key name, text, condition, operation name, shot name or place.
    std::string text;
    // A drag's end place.
    std::string target;
    double seconds = 0;
    // An operation's arguments (an object, or a list from the parentheses); a push's frame.
    JsonValue arguments;
};

struct ScriptParse {
    std::vector<ScriptStep> steps;
    // "step N: why" (N from 0); empty when the script reads.
    std::string error;
};

// A script's text; an "include" step is an error here, as there is no file to start from.
ScriptParse parseScript(std::string_view text);
// A script file with its includes read in their places; an error names the including steps'
// indices and files ("step 2: in battle.json: step 0: ...").
ScriptParse readScriptFile(const std::string& file);
// The turn of an until's "turn N" (N a whole number, 0 to 10000); none for any other text.
std::optional<int> turnOfUntil(std::string_view condition);

}  // namespace qm
