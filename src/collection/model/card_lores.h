#pragma once
// The realms in the fixed order the card book's sections and the realm bookmarks follow.
#include <optional>
#include <string_view>

#include "core/content/json_enum.h"

namespace qm {

QM_ENUM(CardLores, Order = 0, Chaos = 1, Nature = 2, Myth = 3, Light = 4, Shadow = 5, Neutral = 6)

// The realm of that name, letter case ignored; nullopt for any other text.
std::optional<CardLores> stringToLores(std::string_view name);

}  // namespace qm
