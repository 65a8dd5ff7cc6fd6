#pragma once
// The client's local battle (quillmoor --battle): the content's battle of a seed, as the
// simulator builds it, on the battle screen. Side a is the person at the screen (end turn and
// attack are theirs), side b the computer player. One battle per run.
//
// Two roads: once the start-up is over (enterLocalBattle), the battle enters and leaves as a
// real one does, through StartBattle and ExitBattle, and ends on the server's result (its
// "EndGame" answer); with --showcase (buildBattle), the board alone in the showcase's place,
// the result popup over it.
#include <cstdint>
#include <string>

namespace qm::engine {
class AssetCatalog;
}

namespace qm::app {

// Builds the battle on the current engine; empty on success, else the reason (no content at
// `content`, a seed that makes no battle). A tutorial battle N (1 to 4) replaces the seed's: the
// mission's battle as the local server sets it up, the tutorial active at its checkpoint.
std::string buildBattle(const std::string& content, std::uint64_t seed,
                        engine::AssetCatalog& catalog, int tutorial = 0);

// Once the start-up is over: the seed's battle with the signed-in user as side a, entered
// through StartBattle::enterBattle with a local record (no play request). Empty on success,
// else the reason.
std::string enterLocalBattle(std::uint64_t seed);

}  // namespace qm::app
