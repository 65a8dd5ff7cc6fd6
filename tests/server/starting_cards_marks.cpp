/*
 * Looks up each listed id among the starting cards and demands strictly rising positions, so one
 * comparison catches both disorder and repeats, and the first fault found decides the refusal
 * text.
 */
#include "server/starting_cards_marks.h"

#include <algorithm>

namespace qm::testing {

std::optional<std::string> checkStartingCardsSelected(const nlohmann::json& content,
                                                      const std::vector<std::string>& startingIds) {
    if (!content.is_object() || !content.contains("cardIds"))
        return "no cardIds";
    const nlohmann::json& ids = content["cardIds"];
    if (!ids.is_array())
        return "cardIds is not a list";
    std::size_t last = 0;
    bool first = true;
    for (const nlohmann::json& id : ids) {
        if (!id.is_string())
            return "an id is not a text";
        const auto at = std::find(startingIds.begin(), startingIds.end(), id.get<std::string>());
        if (at == startingIds.end())
            return "not a starting card: " + id.get<std::string>();
        const auto index = static_cast<std::size_t>(at - startingIds.begin());
        // `first` lets position 0 through at the start; after that, c3 then c1 gives positions 2
        // and 0 and is refused.
        if (!first && index <= last)
            return "out of order or repeated: " + id.get<std::string>();
        first = false;
        last = index;
    }
    return std::nullopt;
}

}  // namespace qm::testing
