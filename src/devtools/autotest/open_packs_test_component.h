#pragma once
// The pack-opening run of the console words "open" and "buy": the user's packs of one kind are
// opened (or bought) one after another through the real requests, each next one at the last
// one's reply, and the cards that come out are counted by rarity. The report (log and the
// loading popup's text) is refreshed after every pack; the run ends with "OpenPacksTest
// finished. Reason: <why>", and 3 s later the loading popup goes and the component removes
// itself. A failed request leaves the run where it is, the loading popup shown. Main thread only.
// (This file is named apart from the class, a name ending in "_test" is a test program's.)
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}
class Card;
class CardPackDefinition;
class OpenPackData;

class OpenPacksTest : public engine::Component {
  public:
    struct PurchasedRarityCards {
        std::string key;
        int amount = 0;
        std::map<std::string, int> cardsCount;
        void add(const Card& card);
    };

    std::shared_ptr<CardPackDefinition> packDefinition;
    int amount = -1;
    bool openOwnedPacks = true;
    engine::Ref<engine::GameObject> ringAnimator;
    int purchasedPacksCount = 0;
    int purchasedCardsCount = 0;
    std::map<std::string, PurchasedRarityCards> purchasedCards;
    std::vector<PurchasedRarityCards*> orderedPurchasedCards;
    PurchasedRarityCards otherPurchases{.key = "no_rarity", .amount = 0, .cardsCount = {}};

    void start(bool openOwned, std::shared_ptr<CardPackDefinition> definition, int count);
    void run();
    void onBuySuccess(const std::string& response);
    void onBuyError(const std::string& error) { finish(error); }
    void processResult(const OpenPackData& result);
    void addCard(const Card& card);
    static void increment(std::map<std::string, int>& map, const std::string& key);
    // The header, summary and details; the loading popup's text.
    std::string printResults();
    static std::string rarityToString(const PurchasedRarityCards& bucket);
    void sortOrderedPurchases();
    void setIndex(const std::string& key, int index);
    void finish(const std::string& message);
    void doFinish();

    // The console's "open" and "buy" words.
    static void runOpenBuy(const std::vector<std::string>& words);

  private:
    bool finished_ = false;
};

}  // namespace qm
