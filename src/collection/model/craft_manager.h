#pragma once
// Crafting cards from, and breaking them into, "CraftingEssence": the prices (a card's own
// "CraftingEssence" entry, else its rarity's FusionCost row, "DRAGON_HUNTER_RARITY" reading as
// "EPIC_RARE", prices truncated toward zero, −1 without a row), which cards may be crafted or
// broken, why a never-owned card cannot be crafted yet, and the surplus copies above each card's
// deck limit. A card without a price (−1) is neither craftable nor breakable and has no surplus;
// the price queries still answer −1.
//
// Each change is sent and applied locally at once, before the reply: crafting takes the cost
// (the copy arrives with the server's next collection), breaking takes the copies out of the
// collection (and so out of decks that would hold more than are left) and adds the gain. Each
// essence change notifies the user-resources channel. The server's next status replaces it all.
// No state of its own; main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Card;
struct FusionCost;

class CraftManager {
  public:
    using Cards = std::vector<std::shared_ptr<Card>>;

    static int getCostCraft(const Card& card);
    static int getCostBreak(const Card& card);
    static int getCostBreak(const Cards& cards);
    static int getCostCraftByRarity(std::string_view rarity);
    static int getCostBreakByRarity(std::string_view rarity);
    static std::shared_ptr<FusionCost> getFusionCostByRarity(std::string_view rarity);
    static std::shared_ptr<FusionCost> getFusionCost(const Card& card);

    static bool isCraftableCard(const Card& card);
    static bool isBreakableCard(const Card& card);
    static int getUserCraftingEssence();
    static bool hasEssenceForCraft(const Card& card);
    static bool canCraftCard(Card& card);
    static bool canBreakCard(const Card& card);
    // None when the card was obtained or shows no icon; else the season, ascension or campaign
    // text ("locked_rune_season", "locked_rune_ascending", "locked_rune_campaign").
    static std::optional<std::string> getBlockingCraftingText(Card& card);

    // One entry per surplus copy, in the collection's order.
    static Cards getMassiveBreakableCards();
    static int getCostMassiveBreak();
    static std::map<std::string, Cards> getBreakableCardsByRarity();

    static void craftCard(const Card& card, std::function<void()> aOnFinishSuccess);
    static void breakCard(const Card& card);
    static void breakCards(std::function<void()> onDone);
    static void breakCards(const Cards& cards, std::function<void()> onDone);
    static void addUserCraftingEssence(int value);
};

}  // namespace qm
