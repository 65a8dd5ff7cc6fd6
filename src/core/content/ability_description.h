#pragma once
// The two texts of an ability's description: "*" separates the base text from the text of an
// attached copy, and a description without "*" serves as both. Ability keeps them cached as part
// of the battle state; code that only shows the state splits the text itself, so that showing
// leaves the state (and its signature) as it was.
#include <string>
#include <string_view>

namespace qm {

struct AbilityDescriptionParts {
    std::string base;
    std::string attached;
};

AbilityDescriptionParts splitAbilityDescription(std::string_view text);

}  // namespace qm
