#pragma once
// The small records of the game modes besides the campaign: the arena rank ladder, the solo arena
// with its opponents and the user's run, training set-ups, starter decks, and versus seasons
// with their chests.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/card_reference.h"
#include "core/content/json_object_base.h"
#include "core/content/monetization.h"
#include "core/services/format.h"
#include "core/user/card_count.h"
#include "core/user/reward.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"

namespace qm {

class Champion;

// One row of the rank ladder (content list "ArenaRank").
class ArenaRank : public JsonObjectBase {
    QM_RECORD(ArenaRank)
  public:
    std::string nameKey;
    int order = 0;
    int rpFrom = 0;  // both ends included
    int rpTo = 0;
    int streakBonus = 0;
    int enemyBotMinRating = 0;
    int enemyBotMaxRating = 0;
    std::shared_ptr<RankPointsReward> victoryRankPoints;
    std::shared_ptr<RankPointsReward> defeatRankPoints;
    std::shared_ptr<Reward> battleReward;

    std::string nameTranslate() const;
    // The rank for a number of rank points: the first row a negative number, the first row
    // holding it otherwise, else the earliest row of highest order; null without rows.
    static std::shared_ptr<ArenaRank> getChampionRank(int glory);
    static std::shared_ptr<ArenaRank> getChampionRank(const JsonList<ArenaRank>& table, int glory);
    // The row of that order, else the last row; the rows beside one in the list (none past
    // either end, or for a rank not in the list). All null without rows.
    static std::shared_ptr<ArenaRank> getRank(int order);
    static std::shared_ptr<ArenaRank> getPreviousRank(const ArenaRank* rank);
    static std::shared_ptr<ArenaRank> getNextRank(const ArenaRank* rank);

    template <class V>
    void fields(V& v) {
        v("nameKey", nameKey);
        v("order", order);
        v("rpFrom", rpFrom);
        v("rpTo", rpTo);
        v("streakBonus", streakBonus);
        v("enemyBotMinRating", enemyBotMinRating);
        v("enemyBotMaxRating", enemyBotMaxRating);
        v("victoryRankPoints", victoryRankPoints);
        v("defeatRankPoints", defeatRankPoints);
        v("battleReward", battleReward);
        JsonObjectBase::fields(v);
    }
};

struct SoloArena {
    std::string idString;
    std::string name;
    std::optional<Monetization> monetization;  // the price of a run
    std::string titleText;
    std::string titleImage;
    std::string titleBG;

    template <class V>
    void fields(V& v) {
        v("idString", idString);
        v("name", name);
        v("monetization", monetization);
        v("titleText", titleText);
        v("titleImage", titleImage);
        v("titleBG", titleBG);
    }
};

// A training battle set-up, found by `trainId`.
struct Train {
    int trainId = 0;
    std::vector<std::shared_ptr<CardReference>> userCards;
    std::vector<std::shared_ptr<CardReference>> enemyCards;
    std::vector<std::shared_ptr<EquipmentReference>> userEquipments;
    std::vector<std::shared_ptr<EquipmentReference>> enemyEquipments;
    std::shared_ptr<CardReference> enemyChampion;
    int championLevel = 0;
    int enemyChampionLevel = 0;
    int cardsLevel = 0;
    int enemyCardsLevel = 0;

    template <class V>
    void fields(V& v) {
        v("trainId", trainId);
        v("userCards", userCards);
        v("enemyCards", enemyCards);
        v("userEquipments", userEquipments);
        v("enemyEquipments", enemyEquipments);
        v("enemyChampion", enemyChampion);
        v("championLevel", championLevel);
        v("enemyChampionLevel", enemyChampionLevel);
        v("cardsLevel", cardsLevel);
        v("enemyCardsLevel", enemyCardsLevel);
    }
};

class StarterDeck {
  public:
    std::shared_ptr<CardReference> champion;
    std::vector<std::shared_ptr<CardReference>> cards;
    int order = 1;
    std::string image;

    // The Champion record of `champion`'s id, cached once found; a miss warns and asks again next
    // time.
    std::shared_ptr<Champion> referencedChampion() const;

    template <class V>
    void fields(V& v) {
        v("champion", champion);
        v("cards", cards);
        v("order", order);
        v("image", image);
        v.ignored("_referencedChamp");
    }

  private:
    mutable std::shared_ptr<Champion> _referencedChamp;
};

// One chest of a versus season.
class VersusReward {
  public:
    std::string name;
    int chestLevel = 0;
    int starsRequired = 0;
    std::string titleImage;
    bool isFinal = false;
    std::shared_ptr<Reward> reward;

    // The first entry of the content list with that chest level; null (with an error line) when
    // none.
    static std::shared_ptr<VersusReward> getReward(int chestLevel);

    template <class V>
    void fields(V& v) {
        v("name", name);
        v("chestLevel", chestLevel);
        v("starsRequired", starsRequired);
        v("titleImage", titleImage);
        v("isFinal", isFinal);
        v("reward", reward);
    }
};

class VersusSeason {
  public:
    std::string idString;
    std::int64_t startDate = 0;
    std::int64_t endDate = 0;
    bool finished = false;
    std::vector<std::shared_ptr<VersusReward>> chestRewards;

    DateTime validStartDate() const;
    DateTime validEndDate() const;

    template <class V>
    void fields(V& v) {
        v("idString", idString);
        v("startDate", startDate);
        v("endDate", endDate);
        v("finished", finished);
        v("chestRewards", chestRewards);
        v.ignored("_validStartDate");
        v.ignored("_validEndDate");
        v.ignored(
            "hasBeenInitialized");  // a cache: a record read or copied converts its dates anew
    }

  private:
    void InitDates() const;

    mutable DateTime _validStartDate;
    mutable DateTime _validEndDate;
    mutable bool hasBeenInitialized = false;
};

class SoloOpponent {
  public:
    QM_NESTED_ENUM(state, NOT_PLAYED = 0, WON = 1, LOST = 2, PLAYING = 3, LOCKED = 4)

    std::string idString;
    int rating = 0;
    int level = 0;
    int health = 0;
    int strength = 0;
    std::string idChampion;
    std::vector<std::string> realms;
    std::string status;  // a state name, any case
    std::shared_ptr<UserDeck> deck;
    std::optional<std::string> userNickname;  // Base64 until decodeNames

    // The state named by `status`, ignoring case; a name of no state (a server fault) reads as
    // LOCKED, so the opponent cannot be played, with a warning.
    state getState() const;
    void decodeNames();

    template <class V>
    void fields(V& v) {
        v("idString", idString);
        v("rating", rating);
        v("level", level);
        v("health", health);
        v("strength", strength);
        v("idChampion", idChampion);
        v("realms", realms);
        v("status", status);
        v("deck", deck);
        v("userNickname", userNickname);
    }
};

// The current solo arena run of the user.
class UserSoloProgression {
  public:
    std::string idChampion;
    int rating = 0;
    std::int64_t timeStarted = 0;
    std::int64_t adminTimeOffset = 0;
    bool finished = false;
    int loses = 0;
    int currentOpponent = 0;  // index into `opponents`
    std::optional<std::vector<std::shared_ptr<SoloOpponent>>> opponents;
    std::shared_ptr<Reward> reward;

    void decodeNames();

    template <class V>
    void fields(V& v) {
        v("idChampion", idChampion);
        v("rating", rating);
        v("timeStarted", timeStarted);
        v("adminTimeOffset", adminTimeOffset);
        v("finished", finished);
        v("loses", loses);
        v("currentOpponent", currentOpponent);
        v("opponents", opponents);
        v("reward", reward);
    }
};

// The solo opponent the user picked, kept in the battle description.
class SoloMatch {
  public:
    int opponentPos = 0;
    std::shared_ptr<UserChampion> champion;
    std::int64_t userId = 0;
    std::string name;
    std::vector<std::shared_ptr<UserCardInfo>> userCards;

    template <class V>
    void fields(V& v) {
        v("opponentPos", opponentPos);
        v("champion", champion);
        v("userId", userId);
        v("name", name);
        v("userCards", userCards);
    }
};

}  // namespace qm
