#include "core/content/monetization.h"

namespace qm {

std::string Monetization::mTypeToResource(MonetizationType type) {
    switch (type) {
        case MonetizationType::Emeralds: return "Emeralds";
        case MonetizationType::Gold: return "Gold";
        case MonetizationType::CraftingEssence: return "CraftingEssence";
        case MonetizationType::Shards: return "Shards";
    }
    return {};
}

}  // namespace qm
