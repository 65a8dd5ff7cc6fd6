#pragma once
// The one place screens read champions through: the champion definitions, the user's owned
// champions with level and experience, the ascension level rules, the arena champion preference,
// the global sort order of champion lists and the portrait sprite names (with or without a skin).
// No state of its own beyond the sort mode; every call reads the content lists and the session's
// inventory afresh, so a purchase or an elixir is seen by the next call. Main thread only.
//
// Failure: without an inventory the owned lookups answer nothing ("No userInventory on
// getUserChampions" is logged); without a champion list the lookups find nothing.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

namespace engine {
class Image;
}
class Card;
class Champion;
class ChampionAscension;
class Cosmetic;
class UserChampion;

class ChampionsManager {
  public:
    enum class orderBy { Name = 0, Ascension = 1 };

    static constexpr int MaxLevel = 10;
    static constexpr std::string_view idTutorialChampion = "4fbd7927e4b0886cec4e295c";
    // Never listed in the champion book or grids.
    static constexpr std::string_view idHiddenChampion = "574720568c1d2f1fbf3175e5";
    static constexpr std::string_view VERSUS_CHAMPION_KEY = "versusChampion";

    using Champions = std::vector<std::shared_ptr<Champion>>;
    using OnSprite = std::function<void(engine::Image*)>;

    // The Champion content list; null (with the loader's warning) when it is missing.
    static std::shared_ptr<std::vector<std::shared_ptr<Champion>>> getChampions();
    static std::shared_ptr<Champion> getChampion(std::string_view id);
    // One per starter deck, in starter-deck order, the hidden champion left out.
    static Champions getListedChampions();
    static std::shared_ptr<UserChampion> getUserChampion(std::string_view id);
    static std::vector<std::shared_ptr<UserChampion>> getUserChampions();
    static std::shared_ptr<UserChampion> getTutorialChampion();
    // The row of the owned level; level 1 when the user does not own the champion.
    static std::shared_ptr<ChampionAscension> getChampionAscension(const Champion& champion);
    // 0 when no row has that level.
    static int getXpForLevel(int level);
    static bool isReadyToLevelUp(int level, int xp);
    static bool hasAscendedChampion(const UserChampion& before, const UserChampion& after);
    // The level whose row has exactly `slots` blood-ability slots; without one, the first row
    // with more; -1 when no row has as many.
    static int getLevelUnlocksAbilitie(int slots);
    static std::shared_ptr<Champion> getChampionAcensionCards(const Card& heroCard);
    // The selected deck's champion, else the first owned one; null when none is owned.
    static std::shared_ptr<Champion> getSelectedChampion();
    // The stored "versusChampion" when it names an owned champion, else getSelectedChampion; the
    // stored value is left as it is.
    static std::shared_ptr<Champion> getVersusSelectedChampion();
    // Stores the choice and saves the preferences at once.
    static void selectVersusChampion(const Champion& champion);

    static orderBy sortMode();
    static void setSortMode(orderBy mode);
    static orderBy Next(orderBy mode);
    // A new list: owned first, then by name (mode Name) or by level descending, experience
    // ascending and name (mode Ascension); a stable sort, so full ties keep the input order.
    static Champions sortChampions(const Champions& champions);

    // Sprite names; a null skin or the champion's default skin is the default look.
    static std::string portraitSpriteName(std::string_view championName, const Cosmetic* skin);
    static std::string portraitBigSpriteName(std::string_view championName, const Cosmetic* skin);
    static std::string deckSpriteName(std::string_view championName, const Cosmetic* skin);
    static std::string missionSpriteName(std::string_view cardImageName);

    // Each loads its sprite into the image through the asset manager with the colour override.
    static void setChampionPortraitSprite(std::string_view championName, engine::Image* image,
                                          const Cosmetic* skin, OnSprite onComplete = {});
    static void setChampionPortraitBigSprite(std::string_view championName, engine::Image* image,
                                             const Cosmetic* skin, OnSprite onComplete = {});
    static void setChampionDeckSprite(std::string_view championName, engine::Image* image,
                                      const Cosmetic* skin);
    static void setChampionMissionSprite(std::string_view cardImageName, engine::Image* image,
                                         const Cosmetic* skin);

    // For tests: the sort mode back to Name.
    static void reset();
};

}  // namespace qm
