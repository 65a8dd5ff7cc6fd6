#pragma once
// The champions the user owns, and the champion levels (ascensions) the content defines.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/card_reference.h"
#include "core/content/champion.h"
#include "core/user/reward.h"

namespace qm {

class UserChampion {
  public:
    std::shared_ptr<CardReference> championReference;
    int level = 0;     // ascension level; 1 is the first
    std::string lore;  // id of the extra realm the user chose; may be empty
    int xp = 0;
    int rankPoints = 0;
    int winStreak = 0;

    // The definition behind championReference, whatever its kind; null without one.
    std::shared_ptr<Card> card() const;
    std::shared_ptr<Champion> champion() const;
    // The definition's idString; empty without one.
    std::string id() const;
    // Same champion, level, realm and experience; no rank points and no win streak.
    std::shared_ptr<UserChampion> clone() const;
    // The champion's realm names in order, then "Neutral".
    std::vector<std::string> getStandardLoreNames() const;
    bool hasLore(std::string_view loreId) const { return lore == loreId; }
    bool isMaxLevel() const;

    template <class V>
    void fields(V& v) {
        v("championReference", championReference);
        v("level", level);
        v("lore", lore);
        v("xp", xp);
        v("rankPoints", rankPoints);
        v("winStreak", winStreak);
    }
};

// One champion level (content list "ChampionAscension").
class ChampionAscension {
  public:
    std::string idString;
    std::string name;  // the level's display name
    int level = 0;
    int xpRequired = 0;
    int equipments = 0;  // usable blood abilities: the first entries of the champion's list
    int relics = 0;
    bool finalLevel = false;
    bool unlockSphere = false;
    std::shared_ptr<Reward> reward;

    // The level list, read once from the content; every level's reward cache is cleared on each
    // call, so readers consolidate a level's reward with the champion they name. Null when the
    // content has no list.
    static std::shared_ptr<JsonList<ChampionAscension>> getChampionsAscensions();
    static std::shared_ptr<ChampionAscension> getChampionAscension(int level);
    // The first level marked final.
    static std::shared_ptr<ChampionAscension> getLast();
    // The name of the first level whose reward gives the hero card; empty when none does.
    static std::string getLevelWithCard();
    // Whether this level adds a usable blood ability over the previous one.
    bool unlocksAbilitie() const;

    // Forgets the level list (content reload and tests).
    static void reset();

    template <class V>
    void fields(V& v) {
        v("idString", idString);
        v("name", name);
        v("level", level);
        v("xpRequired", xpRequired);
        v("equipments", equipments);
        v("relics", relics);
        v("finalLevel", finalLevel);
        v("unlockSphere", unlockSphere);
        v("reward", reward);
    }

  private:
    static inline std::shared_ptr<JsonList<ChampionAscension>> ascensionList;
};

}  // namespace qm
