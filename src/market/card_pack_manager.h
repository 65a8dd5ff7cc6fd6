#pragma once
// The card pack definitions of the content and the user's unopened packs, and the rules that turn
// a pack's texts into what the screens show: rarity words coloured, realm names given their icon
// placeholders ("{ord}  Order"), hidden texts (beginning with "*") left out. Lookups read the
// content list on every call; a missing list finds nothing. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/card_pack_definition.h"

namespace qm {

class CardPackManager {
  public:
    using Packs = std::vector<std::shared_ptr<CardPackDefinition>>;

    // The content list; null (with the loader's warning) when it is missing.
    static std::shared_ptr<Packs> getPacksDefinitions();
    static std::shared_ptr<CardPackDefinition> getPackDefinition(std::string_view id);
    // The first pack whose lower-cased name equals `name` as given (the argument is not lowered).
    static std::shared_ptr<CardPackDefinition> getPackDefinitionByName(std::string_view name,
                                                                       bool onlyAvailableOnes);
    // 0 without an inventory or an entry.
    static int getCountUserPacks(std::string_view id);

    // Texts of one pack.
    static std::string packInfo(const CardPackDefinition& pack);
    static std::string packInfo2(const CardPackDefinition& pack);
    static std::string getPackInfo(const CardPackDefinition& pack);
    static std::string getDescriptionText(const CardPackDefinition& pack);
    static std::string getDistributionText(const CardPackDefinition& pack);
    static std::string getColoredLongDescription(const CardPackDefinition& pack);
    static std::string getShortDescription(const CardPackDefinition& pack);

    // Every occurrence, case exact, one word after the other; "" for an empty text.
    static std::string colorDescription(std::string_view text);
    static std::string addRealmIcons(std::string_view text);
};

}  // namespace qm
