/*
 * Answers item lookups for the tools by searching the loaded content lists, the pack and cosmetic
 * managers and the sample cards. It holds no data of its own, so each call reads what is loaded at
 * that moment and the content has to be installed first. Lookups by id try the sources in a fixed
 * order and stop at the first hit; a miss gives null, which callers must expect.
 */
#pragma once
// The item catalogue the tools' reward screens read: the content's currencies, consumables,
// packs, cosmetics and sample cards (the catalogue that serves every kind to the client is not
// there yet).
#include <memory>
#include <string_view>

#include "core/content/card.h"
#include "core/content/cosmetic.h"
#include "core/content/json_tools.h"
#include "core/user/user_services.h"
#include "market/card_pack_manager.h"
#include "market/cosmetic_manager.h"
#include "widget_commands.h"

namespace qm::tools {

class ToolCatalogue final : public ItemCatalogue {
  public:
    // The order decides when two kinds share an id: a resource hides a consumable, which hides a
    // pack, then a cosmetic, then a card. Whatever the card lookup gives is the final answer.
    std::shared_ptr<Item> getItem(std::string_view id) const override {
        auto byId = [id](const Item& item) { return item.idString == id; };
        if (auto item = first<Resource>(byId))
            return item;
        if (auto item = first<Consumable>(byId))
            return item;
        if (auto pack = CardPackManager::getPackDefinition(id))
            return pack;
        if (auto cosmetic = CosmeticManager::getCosmetic(id))
            return cosmetic;
        return findSampleCard(std::string(id));
    }
    // Only the resource list is searched, so a name held by another kind gives null whatever type
    // is asked for.
    std::shared_ptr<Item> getItemByName(std::string_view name, ItemType type) const override {
        return first<Resource>(
            [&](const Item& item) { return item.itemType == type && item.name == name; });
    }
    std::shared_ptr<Item> getPackDefinition(std::string_view id) const override {
        return CardPackManager::getPackDefinition(id);
    }
    std::shared_ptr<Item> getCosmetic(std::string_view id) const override {
        return CosmeticManager::getCosmetic(id);
    }
    std::shared_ptr<Item> getSelectedFavorite(CosmeticKind, std::string_view) const override {
        return nullptr;
    }
    std::shared_ptr<const OfferTerms> getMonetizationPack(std::string_view) const override {
        return nullptr;
    }

  private:
    // A list that is not there counts as empty and null records are skipped, so the match never
    // sees a null. Among duplicates the earliest in the list wins, and the caller shares ownership
    // of the record.
    template <class T, class Match>
    static std::shared_ptr<Item> first(Match match) {
        if (const auto list = JsonTools::getList<T>(false))
            for (const auto& record : *list)
                if (record && match(*record))
                    return record;
        return nullptr;
    }
};

}  // namespace qm::tools
