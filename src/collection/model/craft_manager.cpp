/*
 * Answers what a card costs or gives back, decides from that whether it may be crafted or broken,
 * and carries out the change. A price of −1 means there is none, and the eligibility checks refuse
 * a card whose price is below zero. Content rows, the collection and the resources are read again
 * on each call, so an answer holds only until one of them changes. The three actions send their
 * request first, then change the local data, and end in addUserCraftingEssence, which tells the
 * listeners.
 */
#include "collection/model/craft_manager.h"

#include "collection/collection_hooks.h"
#include "collection/model/cards_manager.h"
#include "core/content/card_services.h"
#include "core/content/champion.h"
#include "core/content/content_text.h"
#include "core/content/json_tools.h"
#include "core/content/rarity.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/services/numeric.h"
#include "core/user/user_champion.h"
#include "core/user/user_resources.h"
#include "net/requests/collection_requests.h"

namespace qm {

namespace {

constexpr std::string_view ESSENCE = UserResources::RESOURCE_CRAFTING;

int ownEntry(const std::map<std::string, int>& prices) {
    const auto it = prices.find(std::string(ESSENCE));
    return it == prices.end() ? -1 : it->second;
}

// Looks for the key, not the value: an own price of 0 counts and makes the card free, while a map
// that holds only "Gold" falls back to the rarity row.
bool hasOwnEntry(const std::map<std::string, int>& prices) {
    return prices.contains(std::string(ESSENCE));
}

// 40.9 becomes 40 and 5.7 becomes 5. A row that lacks this price answers −1, just as a missing row
// does.
int truncatedPrice(const std::optional<Monetization>& price) {
    return price ? clampToInt<int>(price->price) : -1;
}

}  // namespace

// The first row with exactly this rarity wins. If reading the list throws, the error is logged and
// the answer is null, so cards priced by rarity count as having no price instead of the exception
// reaching the caller.
std::shared_ptr<FusionCost> CraftManager::getFusionCostByRarity(std::string_view rarity) {
    try {
        const auto rows = JsonTools::getList<FusionCost>();
        if (rows)
            for (const auto& row : *rows)
                if (row && row->rarity == rarity)
                    return row;
    } catch (const std::exception& e) {
        Logger::error("CraftManager", "{0}", e.what());
    }
    return nullptr;
}

std::shared_ptr<FusionCost> CraftManager::getFusionCost(const Card& card) {
    // The card maps its rarity here; the lookup by text does not, so "DRAGON_HUNTER_RARITY" passed
    // to it directly matches only a row of that very name.
    return getFusionCostByRarity(card.getRarityEquivalents());
}

int CraftManager::getCostCraftByRarity(std::string_view rarity) {
    const auto row = getFusionCostByRarity(rarity);
    return row ? truncatedPrice(row->cost) : -1;
}

int CraftManager::getCostBreakByRarity(std::string_view rarity) {
    const auto row = getFusionCostByRarity(rarity);
    return row ? truncatedPrice(row->breakReward) : -1;
}

int CraftManager::getCostCraft(const Card& card) {
    if (hasOwnEntry(card.craftingCost))
        return ownEntry(card.craftingCost);
    return getCostCraftByRarity(card.getRarityEquivalents());
}

// Decided apart from the crafting price: a "RARE" card with its own cost but no essence entry in
// breakReward still takes its gain from the "RARE" row.
int CraftManager::getCostBreak(const Card& card) {
    if (hasOwnEntry(card.breakReward))
        return ownEntry(card.breakReward);
    return getCostBreakByRarity(card.getRarityEquivalents());
}

int CraftManager::getCostBreak(const Cards& cards) {
    int total = 0;
    // Null entries are skipped, but a card without a price would count as −1; the surplus list
    // avoids that by holding only breakable cards.
    for (const auto& card : cards)
        if (card)
            total = addInt32(total, getCostBreak(*card));
    return total;
}

// skipBreak rules out crafting as well, while skipForge leaves breaking allowed. A price of 0
// passes.
bool CraftManager::isCraftableCard(const Card& card) {
    return !card.skipForge && !card.skipBreak && getCostCraft(card) >= 0;
}

bool CraftManager::isBreakableCard(const Card& card) {
    return !card.skipBreak && getCostBreak(card) >= 0;
}

int CraftManager::getUserCraftingEssence() {
    const auto resources = DataStore::session().GetData<UserResources>();
    return resources ? resources->getCraftingEssence() : 0;
}

// A price of −1 passes this comparison even with no essence, so the answer means something only
// for a card that isCraftableCard accepts.
bool CraftManager::hasEssenceForCraft(const Card& card) {
    return getUserCraftingEssence() >= getCostCraft(card);
}

bool CraftManager::canCraftCard(Card& card) {
    if (!isCraftableCard(card) || getBlockingCraftingText(card) || !hasEssenceForCraft(card))
        return false;
    return card.getUserCount() < card.getDeckLimit();
}

bool CraftManager::canBreakCard(const Card& card) {
    return isBreakableCard(card) && card.getUserCount() >= 1;
}

std::optional<std::string> CraftManager::getBlockingCraftingText(Card& card) {
    if (CardsManager::hasObtainedCard(card))
        return std::nullopt;
    const auto icon = card.getIconToShow();
    if (!icon)
        return std::nullopt;
    if (card.gloryPath) {
        const auto started = CardServices::gloryPath().serverStartedSeasonOrder();
        // With no season started at server time, every season is still to come.
        if (!started || card.getSeasonOrder() >= *started)
            return ContentText::get("locked_rune_season");
    }
    if (*icon == "ascension") {
        const auto champion = CollectionHooks::current().getChampionAcensionCards(card);
        // Without a matching champion the text is still given, with an empty name.
        return ContentText::get("locked_rune_ascending",
                                {champion ? champion->nameTranslated() : std::string(),
                                 ChampionAscension::getLevelWithCard()});
    }
    // Any icon containing "campaign" counts, such as "icon_campaign_3", whereas "ascension" above
    // must match exactly.
    if (icon->find("campaign") != std::string::npos) {
        const auto mission = CollectionHooks::current().getMissionsWithReward(card);
        return ContentText::get("locked_rune_campaign", {mission.enemyName, mission.campaignName});
    }
    return std::nullopt;
}

CraftManager::Cards CraftManager::getMassiveBreakableCards() {
    Cards out;
    for (const auto& entry : CardsManager::getUserCards()) {
        const auto definition = entry ? entry->card() : nullptr;
        if (!definition || !isBreakableCard(*definition))
            continue;
        // Glimmer copies count too: 4 plain and 1 glimmer copy with a limit of 2 give three
        // entries, all pointing to the same definition.
        for (int n = addInt32(entry->getTotalAmount(), -definition->getDeckLimit()); n > 0; --n)
            out.push_back(definition);
    }
    return out;
}

int CraftManager::getCostMassiveBreak() {
    return getCostBreak(getMassiveBreakableCards());
}

std::map<std::string, CraftManager::Cards> CraftManager::getBreakableCardsByRarity() {
    std::map<std::string, Cards> out;
    for (const auto& card : getMassiveBreakableCards())
        out[card->getRarityEquivalents()].push_back(card);
    return out;
}

void CraftManager::craftCard(const Card& card, std::function<void()> aOnFinishSuccess) {
    // Without this check a price of −1 would add 1 essence below. Essence, deck limit and the
    // blocking text are not tested here but in canCraftCard.
    if (!isCraftableCard(card)) {
        Logger::error("CraftManager", "craftCard {0}: not craftable", card.toString());
        return;
    }
    CraftService().sendCraftCardMessage(card.idString, std::move(aOnFinishSuccess));
    addUserCraftingEssence(-getCostCraft(card));
}

void CraftManager::breakCard(const Card& card) {
    // Breaking what is not owned would add essence the server never gives.
    if (!canBreakCard(card)) {
        Logger::error("CraftManager", "breakCard {0}: not breakable", card.toString());
        return;
    }
    BreakMassiceService().sendBreakCardServiceMessage(card.idString);
    CardsManager::removeUserCard(card.idString);
    addUserCraftingEssence(getCostBreak(card));
}

void CraftManager::breakCards(std::function<void()> onDone) {
    breakCards(getMassiveBreakableCards(), std::move(onDone));
}

void CraftManager::breakCards(const Cards& cards, std::function<void()> onDone) {
    // An id is repeated once per copy, since the request carries no separate counts.
    std::vector<std::string> ids;
    for (const auto& card : cards)
        if (card)
            ids.push_back(card->idString);
    BreakMassiceService::sendBreakMassiceServiceMessage(ids, std::move(onDone));
    CardsManager::removeUserCards(cards);
    // One sum for the whole batch, so listeners are notified once and not per card.
    addUserCraftingEssence(getCostBreak(cards));
}

void CraftManager::addUserCraftingEssence(int value) {
    auto resources = DataStore::session().GetData<UserResources>();
    // A change made before any resources have arrived starts from 0 instead of being lost.
    if (!resources) {
        resources = std::make_shared<UserResources>();
        DataStore::session().UpdateOrAddData(resources);
    }
    resources->addResource(ESSENCE, value);
    // Notified after the amount is updated, so listeners read the new total.
    if (auto* bus = NotificationManager::Instance())
        bus->notifyUserResourcesChanged(*resources);
}

}  // namespace qm
