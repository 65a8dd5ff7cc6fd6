/*
 * Runs the console's open and buy words as a chain of single requests. runOpenBuy turns the words
 * into a pack and a count and puts a component on the devtools task host; start() prepares the
 * rarity buckets and the popup and calls run(). run() sends one request and returns, and the reply
 * enters onBuySuccess, which counts the cards found in the session and calls run() again. The
 * chain is steered by amount: it falls by one per request, 0 ends the run, and a negative value
 * never reaches 0. The endings meet in finish(), which acts once. Buying a campaign takes a
 * separate path and creates no component.
 */
#include "devtools/autotest/open_packs_test_component.h"

#include <algorithm>
#include <cstdio>

#include "core/content/campaign.h"
#include "core/content/card.h"
#include "core/content/card_pack_definition.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_enum.h"
#include "core/content/monetization.h"
#include "core/content/open_pack_data.h"
#include "core/services/data_store.h"
#include "core/user/user_resources.h"
#include "devtools/console/command_line.h"
#include "devtools/console/console_log.h"
#include "devtools/harness/session_tasks.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "market/card_pack_manager.h"
#include "modes/campaign/campaign_manager.h"
#include "net/requests/collection_requests.h"
#include "net/requests/in_game_purchase_service.h"
#include "shell/factory_popups.h"
#include "shell/menu_manager.h"

namespace qm {
namespace {

constexpr std::string_view kPrefix = "CommandLine";
constexpr double kFinishDelay = 3.0;
constexpr const char* kSeparator = "-------------------------------------\n";

// Null means the rarity is not one of the five with a display name. printResults relies on that
// null to place the separator and the red lines, so a name added here also moves its rarity out of
// that group.
const char* displayName(std::string_view key) {
    if (key == "SOUL_RARITY")
        return "Basic";
    if (key == "COMMON")
        return "Common";
    if (key == "RARE")
        return "Rare";
    if (key == "EPIC_RARE")
        return "Epic";
    if (key == "LEGEND_RARE")
        return "Legendary";
    return nullptr;
}

// An empty whole gives "0.00" instead of a division by zero, which happens when a pack brought no
// countable cards. 5 of 10 gives "50.00".
std::string percent(int part, int whole) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", whole > 0 ? 100.0 * part / whole : 0.0);
    return text;
}

// A session without an inventory counts as no packs owned.
int ownedPacks(const CardPackDefinition& pack) {
    const auto inventory = DataStore::session().GetData<UserInventory>();
    return inventory ? inventory->getAmountOfPacksOwned(pack.idString) : 0;
}

// Expects the words buy, campaign, id and resource, so a line of fewer than four is refused before
// words[2] and words[3] are read.
void buyCampaign(const std::vector<std::string>& words) {
    if (words.size() < 4) {
        ConsoleLog::debug(kPrefix,
                          "Not enough parameters. Command is 'buy campaign <campaignId> <resource>'");
        return;
    }
    const auto campaign = Campaign::getById(words[2]);
    if (!campaign) {
        ConsoleLog::debug(kPrefix, "Campaign with id '" + words[2] + "' not found");
        return;
    }
    if (campaign->monetizations.empty()) {
        ConsoleLog::debug(kPrefix, "Campaign is not purchasable");
        return;
    }
    // The line arrives lower-cased; the resource names start with a capital.
    const Monetization* found = nullptr;
    for (const auto& entry : campaign->monetizations)
        if (CommandLine::lowerCase(entry.getResourceName()) == words[3]) {
            found = &entry;
            break;
        }
    if (!found) {
        ConsoleLog::debug(kPrefix, "Campaign is not purchasable with " + words[3]);
        return;
    }
    // found points into the campaign's own list; the shared pointer held here keeps that list
    // alive up to this call.
    CampaignManager::buyCampaign(campaign, found->getType(), nullptr);
}

}  // namespace

// amount counts copies, while cardsCount splits them by card name, so two cards of the same name
// share one entry.
void OpenPacksTest::PurchasedRarityCards::add(const Card& card) {
    ++amount;
    increment(cardsCount, card.name);
}

void OpenPacksTest::increment(std::map<std::string, int>& map, const std::string& key) {
    ++map[key];
}

// The last word is the count if it is a whole number, and the words between make the pack name.
// "open p 2" gives the name "p" and count 2; "open p" gives "p" and -1; "open 5" leaves an empty
// name, which finds no pack.
void OpenPacksTest::runOpenBuy(const std::vector<std::string>& words) {
    if (words.size() < 2)
        return;
    if (words[1] == "campaign") {
        buyCampaign(words);
        return;
    }
    const auto number = CommandLine::parseWholeNumber(words.back());
    int count = number ? *number : -1;
    const std::size_t nameEnd = number && *number >= 0 ? words.size() - 1 : words.size();
    std::string name;
    for (std::size_t i = 1; i < nameEnd; ++i)
        name += (i > 1 ? " " : "") + words[i];
    // Logged before the owned packs are counted, so "open p" reports "infinite" even though its
    // count is set to a finite number further down.
    ConsoleLog::log("Command received to open " +
                    (count < 0 ? std::string("infinite") : std::to_string(count)) + " '" + name +
                    "' packs");
    // The same text is tried with two lookups, and the command is given up when neither finds a
    // pack.
    auto pack = CardPackManager::getPackDefinitionByName(name, true);
    if (!pack)
        pack = CardPackManager::getPackDefinition(name);
    if (!pack) {
        ConsoleLog::log("Could not find pack named '" + name + "'");
        return;
    }
    const bool open = words[0] == "open";
    // Opening without a number takes the packs owned at this moment as the count. Buying without
    // one keeps -1 and goes on until the gold runs out or a request reports an error.
    if (open && count < 0 && !number)
        count = ownedPacks(*pack);
    devtoolsTaskHost().gameObject().addComponent<OpenPacksTest>()->start(open, pack, count);
}

// The order matters: the buckets must exist before they are sorted, and the popup must be up
// before run(), which may call finish() at once, for example with a count of 0.
void OpenPacksTest::start(bool openOwned, std::shared_ptr<CardPackDefinition> definition,
                          int count) {
    openOwnedPacks = openOwned;
    packDefinition = std::move(definition);
    amount = count;
    // A bucket is made for each declared rarity, so the report also shows the ones that stay at 0.
    for (const auto& entry : enumEntries<CardRarity>()) {
        const std::string key(entry.name);
        purchasedCards[key] = PurchasedRarityCards{.key = key, .amount = 0, .cardsCount = {}};
    }
    sortOrderedPurchases();
    FactoryPopups::showTopmostLoading(
        (openOwnedPacks ? "Opening " : "Purchasing ") + packDefinition->name, nullptr);
    // The ring is hidden while the popup serves as the report. The reference stays empty if the
    // menu manager, the popup or its animator is absent, and doFinish() then has nothing to
    // restore.
    if (MenuManager* menus = MenuManager::Instance())
        if (engine::GameObject* loading = menus->getPopup(ViewType::LOADING_ICON))
            if (auto* animator = loading->getComponentInChildren<engine::anim::Animator>(true)) {
                ringAnimator = &animator->gameObject();
                ringAnimator->setActive(false);
            }
    run();
}

// Starts from the declaration order and moves the five named rarities to the front; the others
// keep their order behind them. The list holds pointers into purchasedCards, which stay valid
// because a std::map does not move its elements on insertion.
void OpenPacksTest::sortOrderedPurchases() {
    orderedPurchasedCards.clear();
    for (const auto& entry : enumEntries<CardRarity>())
        orderedPurchasedCards.push_back(&purchasedCards[std::string(entry.name)]);
    int index = 0;
    // Indices are filled upwards. The buckets already placed sit below the current index, so
    // taking a later one out and putting it in does not shift them.
    for (const char* key : {"SOUL_RARITY", "COMMON", "RARE", "EPIC_RARE", "LEGEND_RARE"})
        setIndex(key, index++);
}

void OpenPacksTest::setIndex(const std::string& key, int index) {
    const auto it = std::find_if(orderedPurchasedCards.begin(), orderedPurchasedCards.end(),
                                 [&key](const PurchasedRarityCards* b) { return b->key == key; });
    // An unknown key or an index out of range leaves the order as it is. The index is tested
    // against the size before the erase, so afterwards it is at most the end position, where
    // insert is still allowed.
    if (it == orderedPurchasedCards.end() || index < 0 ||
        index >= static_cast<int>(orderedPurchasedCards.size()))
        return;
    // Copied out first, because the erase invalidates the iterator.
    PurchasedRarityCards* bucket = *it;
    orderedPurchasedCards.erase(it);
    orderedPurchasedCards.insert(orderedPurchasedCards.begin() + index, bucket);
}

// One step of the chain: it either finishes or sends one request. After finish() it does nothing,
// so a late reply cannot start another pack.
void OpenPacksTest::run() {
    if (finished_ || !packDefinition)
        return;
    // Tested before the owned packs, so a run that uses up its count and the inventory together
    // ends with "Done purchasing packs!" and not with "No more packs left".
    if (amount == 0) {
        finish("Done purchasing packs!");
        return;
    }
    // The callbacks hold a reference instead of this, since a reply can land after the component
    // has been destroyed; get() is then null and the reply is dropped.
    engine::Ref<OpenPacksTest> self(this);
    const auto onReply = [self](const std::string& response) {
        if (OpenPacksTest* test = self.get())
            test->onBuySuccess(response);
    };
    if (openOwnedPacks) {
        if (ownedPacks(*packDefinition) <= 0) {
            finish("No more packs left");
            return;
        }
        // Lowered before the request goes out, so the report printed on the reply already shows
        // the right rest: with "open p 2" the first report says "(1 left)".
        --amount;
        OpenCardPackService::sendOpenPackMessage(
            packDefinition,
            [onReply](const std::optional<std::string>& text) { onReply(text.value_or("")); });
        return;
    }
    // The pack's single monetization gives the price if it has one; otherwise the gold entry of
    // its list is looked up. If that yields no price either, the run ends with the same message as
    // a lack of gold.
    const auto price = packDefinition->monetization
                           ? std::optional<double>(packDefinition->monetization->getPrice())
                           : InGamePurchaseService::priceIn(packDefinition->monetizations,
                                                            MonetizationType::Gold);
    if (!price || !UserResources::validateHasEnough("Gold", static_cast<int>(*price))) {
        finish("The user doesn't have enough gold");
        return;
    }
    --amount;
    InGamePurchaseService::buy(
        "CardPack", packDefinition->idString, std::string("Gold"), [onReply] { onReply(""); },
        [self](const std::string& error) {
            if (OpenPacksTest* test = self.get())
                test->onBuyError(error);
        });
}

// The response text is ignored: the cards are read from the session, so OpenPackData has to be
// stored there before this is called. If there is none, the run ends with an empty reason.
void OpenPacksTest::onBuySuccess(const std::string&) {
    ConsoleLog::log("MarketplacePacksController.onBuyCardPackResponseReceived ");
    const auto result = DataStore::session().GetData<OpenPackData>();
    if (!result) {
        finish("");
        return;
    }
    // The cards are counted before run(), which may finish; the last pack is therefore already in
    // the final report.
    processResult(*result);
    run();
}

// The pack counts even if its entries are null or name unknown cards; those entries are skipped.
// Copies are added one by one, so an entry with 3 copies raises the card total and its bucket by
// 3.
void OpenPacksTest::processResult(const OpenPackData& result) {
    ++purchasedPacksCount;
    for (const auto& entry : result.cards) {
        if (!entry)
            continue;
        const auto card = JsonCardsManager::getAllyOrSpell(entry->refId());
        if (!card)
            continue;
        for (int i = 0; i < entry->getTotalAmount(); ++i)
            addCard(*card);
    }
    printResults();
}

void OpenPacksTest::addCard(const Card& card) {
    ++purchasedCardsCount;
    // find() is used so that a rarity without a bucket does not create one; such cards go to
    // otherPurchases. They raise the total but have no line in the report, which lists the
    // declared rarities.
    const auto it = purchasedCards.find(card.rarity);
    (it == purchasedCards.end() ? otherPurchases : it->second).add(card);
}

std::string OpenPacksTest::rarityToString(const PurchasedRarityCards& bucket) {
    const char* name = displayName(bucket.key);
    return name ? name : bucket.key;
}

// Changes no counter and can be called at any time; each call logs and refreshes the popup. Two
// packs of P opened with none to go begin with "Total opened Ps: 2 (0 left) (10 total cards)". A
// negative amount leaves out the part about the rest.
std::string OpenPacksTest::printResults() {
    std::string header = std::string("Total ") + (openOwnedPacks ? "opened" : "purchased") + " " +
                         (packDefinition ? packDefinition->name : std::string()) +
                         "s: " + std::to_string(purchasedPacksCount);
    if (amount >= 0)
        header += " (" + std::to_string(amount) + " left)";
    header += " (" + std::to_string(purchasedCardsCount) + " total cards)\n";
    std::string summary, details;
    bool separated = false;
    for (const PurchasedRarityCards* bucket : orderedPurchasedCards) {
        std::string line = rarityToString(*bucket) + " = " + std::to_string(bucket->amount) +
                           " (" + percent(bucket->amount, purchasedCardsCount) + "%)";
        // The separator is written once, before the first rarity without a display name. This
        // works because sortOrderedPurchases has put the five named ones in front.
        if (!displayName(bucket->key)) {
            if (!separated) {
                summary += kSeparator;
                separated = true;
            }
            // Red marks a rarity outside the five that really came out of a pack; at 0 the line
            // stays plain.
            if (bucket->amount > 0)
                line = "<color=red>" + line + "</color>";
        }
        summary += line + "\n";
        details += bucket->key + " cards purchased:\n";
        for (const auto& [name, count] : bucket->cardsCount)
            details += name + " = " + std::to_string(count) + ", ";
        details += "\n";
    }
    // The log gets the counts by card name as well; the popup has the header and the summary and
    // points to the console for the rest.
    ConsoleLog::log(header + "\n" + summary + "\n" + details);
    const std::string popupText =
        header + "\n" + summary + "\n\nOpen the console for exact card details";
    FactoryPopups::showTopmostLoading(popupText, nullptr);
    return popupText;
}

// The first reason wins. finished_ keeps a second call from logging again and from starting a
// second delayed removal.
void OpenPacksTest::finish(const std::string& message) {
    if (finished_)
        return;
    finished_ = true;
    ConsoleLog::log("OpenPacksTest finished. Reason: " + message);
    engine::Ref<OpenPacksTest> self(this);
    devtoolsTaskHost().startTask([self]() -> engine::Task {
        co_await engine::seconds(kFinishDelay);
        // Looked up again after the wait, because the component may have been destroyed in the
        // meantime.
        if (OpenPacksTest* test = self.get())
            test->doFinish();
    });
}

void OpenPacksTest::doFinish() {
    // The ring is switched on again before the popup is hidden, which undoes what start() changed
    // on it.
    if (engine::GameObject* ring = ringAnimator.get())
        ring->setActive(true);
    FactoryPopups::hideTopmostLoading();
    // Removes the component alone; the task host's object stays for the next run.
    engine::Object::destroy(this);
}

}  // namespace qm
