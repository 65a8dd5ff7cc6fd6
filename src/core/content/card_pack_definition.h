#pragma once
// A card pack of the market: how many cards it holds, the rarity rows that describe what is in it,
// the user levels at which it can be bought and the texts that describe it. Which cards a pack
// gives is the server's choice; the client only shows the rows. The "buyable" and "visible" keys
// fill the Item fields of those names, which availability reads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/distribution_rule.h"
#include "core/content/item.h"

namespace qm {

class CardPackDefinition : public Item {
    QM_RECORD(CardPackDefinition)
  public:
    // The core pack that rewards and the developer tools refer to.
    static constexpr std::string_view CORE_PACK_ID = "4fe333af17ff31fea7cf6b88";
    static constexpr std::string_view SEASON_TYPE = "season";

    bool ftuePack = false;
    std::string packInfoKey;
    std::vector<std::string> packInfoParam;
    std::string packInfo2Key;
    int amountOfCards = 0;
    std::vector<std::shared_ptr<DistributionRule>> distributionRules;
    int fromLevel = 0;
    int toLevel = 0;
    std::string typePack;

    // `buyable` and fromLevel <= User::currentUserLevel <= toLevel.
    bool isAvailable() const;
    bool isSeasonPack() const { return typePack == SEASON_TYPE; }
    const std::string& getImageName() const { return imagePath; }

    // The visible rows, fewest stars first, equal stars in content order; computed once per
    // definition and kept.
    const std::vector<std::shared_ptr<DistributionRule>>& sortAndFilterDistributionRules();

    static const std::string& getGodpackImage();

    template <class V>
    void fields(V& v) {
        v("ftuePack", ftuePack);
        v("packInfoKey", packInfoKey);
        v("packInfoParam", packInfoParam);
        v("packInfo2Key", packInfo2Key);
        v("amountOfCards", amountOfCards);
        v("distributionRules", distributionRules);
        v("fromLevel", fromLevel);
        v("toLevel", toLevel);
        v("typePack", typePack);
        v.ignored("sortedRules");
        v.ignored("sortedRulesReady");
        Item::fields(v);
    }

  private:
    std::vector<std::shared_ptr<DistributionRule>> sortedRules;
    bool sortedRulesReady = false;
};

}  // namespace qm
