#pragma once
// The catalogue of card definitions over the content lists: the collectible cards (allies, then
// sorceries), the realms, and a dictionary from card id to definition over the collectible cards
// and the champions. Equipment, relics and enhancements are reached through their own lists.
// Main thread only; everything fills lazily and stays until clearCachedJsons().
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/content/ally.h"
#include "core/content/champion.h"
#include "core/content/lore.h"
#include "core/content/spell.h"

namespace qm {

class JsonCardsManager {
  public:
    using CardList = std::vector<std::shared_ptr<Card>>;

    // Registers the language callback once; clears the cards' text caches when already built.
    static void init();
    static void onUpdateText(const std::any& param);
    static void clearCachedJsons();

    static std::shared_ptr<JsonList<Ally>> getCardsAlly();
    static std::shared_ptr<JsonList<Spell>> getCardsSpell();
    // Allies then spells; the same list object until clearCachedJsons(). Empty when either list
    // is missing (and built again on a later call).
    static const CardList& getCards();
    static std::shared_ptr<JsonList<Lore>> getLores();
    static std::shared_ptr<JsonList<Enhancement>> getEnhancements();
    static std::shared_ptr<JsonList<Champion>> getChampions();
    static std::shared_ptr<Champion> getChampion(std::string_view id);
    static CardList getCardsWithChampion();
    static CardList getCardsWithChampionAndEnhancements();
    static std::shared_ptr<Card> getAllyOrSpell(std::string_view cardId);
    static std::shared_ptr<Card> getAllyOrSpellByName(std::string_view name);
    static std::shared_ptr<Lore> getLore(std::string_view id);
    static std::shared_ptr<Lore> getLoreByName(std::string_view name);
    static std::shared_ptr<Card> getCard(std::string_view id);
    static std::shared_ptr<Card> getCardByName(std::string_view name);
    static std::shared_ptr<Card> getCardByNameIncludeEnhancements(std::string_view name);
    static void resetCardsSeasons();

  private:
    static void createCardsDictionary();
};

}  // namespace qm
