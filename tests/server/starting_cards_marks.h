#pragma once
// The local server's check of a "startingCardsSelected" frame: "cardIds" is a list of distinct
// texts, each one of the side's starting cards (its first three pile cards while it chooses), in
// the order the cards are shown. Marks only tell the server what the player has marked so far;
// nothing changes in the battle.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qm::testing {

// None when `content` is a valid frame for these starting cards, else why not.
std::optional<std::string> checkStartingCardsSelected(const nlohmann::json& content,
                                                      const std::vector<std::string>& startingIds);

}  // namespace qm::testing
