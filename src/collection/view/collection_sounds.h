#pragma once
// The collection screens' sound effects: one-shot clips in the game-interface category
// ("UI_GAME") through the UI's sound hook.
#include <string>

namespace qm {

struct CollectionSounds {
    static void play(const std::string& clip);
};

}  // namespace qm
