#pragma once
// The client's local battle (quillmoor --battle): the content's battle of a seed, as the
// simulator builds it, on the battle screen. Side a is the person at the screen (end turn and
// attack are theirs), side b the computer player. One battle per run.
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

}  // namespace qm::app
