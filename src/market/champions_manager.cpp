/*
 * Answers champion questions by joining the content lists with the session's inventory at the time
 * of the call. Definition lookups go through contentList and ownership lookups through
 * getUserChampion; both can answer null, and the rules built on them turn that into a default such
 * as level 1, 0 experience or an empty list. Sprite setters first derive a name from the champion
 * and skin, then hand it to the UI hook. The sort mode is the one value kept between calls.
 */
#include "market/champions_manager.h"

#include <algorithm>

#include "core/content/champion.h"
#include "core/content/cosmetic.h"
#include "core/content/json_tools.h"
#include "core/content/mode_records.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/services/user_prefs.h"
#include "core/services/utf8.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"
#include "core/user/user_resources.h"
#include "core/user/user_services.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// Shared by the whole process and not tied to the session, so clearing the session leaves the
// chosen order in place.
ChampionsManager::orderBy g_sortMode = ChampionsManager::orderBy::Name;

// A loader exception is logged and becomes null, so callers must check the list before walking it.
template <class T>
std::shared_ptr<JsonList<T>> contentList(bool warn = true) {
    try {
        return JsonTools::getList<T>(warn);
    } catch (const std::exception& e) {
        Logger::error("ChampionsManager", "content list", e);
        return nullptr;
    }
}

// Null counts as default, which is what lets the name builders dereference the skin once this has
// returned false.
bool isDefaultLook(const Cosmetic* skin) {
    return !skin || skin->isDefault();
}

// The asset manager's extension removal, then lower case.
std::string nameLessExtension(std::string_view name) {
    std::string out(name);
    // Cuts four characters from the end, a dot and three letters: "Vessa.png" becomes "Vessa" and
    // then "vessa". A name without a dot stays whole.
    if (out.find('.') != std::string::npos && out.size() >= 4)
        out.resize(out.size() - 4);
    return utf8::toLower(out);
}

// Only the champion's name is lowered; the skin's image keeps its case, so "Vessa" with "Frost"
// gives "vessa_Frost".
std::string skinPrefix(std::string_view championName, const Cosmetic& skin) {
    return utf8::toLower(std::string(championName)) + "_" + skin.image;
}

void loadSprite(const std::string& name, engine::Image* image,
                std::function<void(engine::Image*)> onComplete) {
    // Without a hook nothing is loaded and onComplete is never called, so callers cannot count on
    // the callback.
    if (auto& setSprite = UiHooks::current().setSprite)
        setSprite(name, image, std::move(onComplete), true);
}

// sortChampions compares levels only between two owned or two unowned champions, so the 0 makes
// unowned ones tie and fall through to the name.
int levelOf(const std::shared_ptr<UserChampion>& owned) {
    return owned ? owned->level : 0;
}

int xpOf(const std::shared_ptr<UserChampion>& owned) {
    return owned ? owned->xp : 0;
}

}  // namespace

std::shared_ptr<std::vector<std::shared_ptr<Champion>>> ChampionsManager::getChampions() {
    return contentList<Champion>();
}

std::shared_ptr<Champion> ChampionsManager::getChampion(std::string_view id) {
    if (const auto list = getChampions())
        for (const auto& champion : *list)
            if (champion && champion->idString == id)
                return champion;
    return nullptr;
}

// Follows the decks, not the champion list: a champion with two starter decks appears twice, one
// with none is absent, and a deck whose champion has no definition is skipped.
ChampionsManager::Champions ChampionsManager::getListedChampions() {
    Champions out;
    const auto decks = contentList<StarterDeck>();
    if (!decks)
        return out;
    for (const auto& deck : *decks) {
        if (!deck || !deck->champion || deck->champion->id == idHiddenChampion)
            continue;
        if (auto champion = getChampion(deck->champion->id))
            out.push_back(std::move(champion));
    }
    return out;
}

std::shared_ptr<UserChampion> ChampionsManager::getUserChampion(std::string_view id) {
    if (id.empty())
        return nullptr;
    const auto inventory = DataStore::session().GetData<UserInventory>();
    return inventory ? inventory->GetUserChampion(id) : nullptr;
}

std::vector<std::shared_ptr<UserChampion>> ChampionsManager::getUserChampions() {
    const auto inventory = DataStore::session().GetData<UserInventory>();
    if (!inventory) {
        Logger::error("", "No userInventory on getUserChampions");
        return {};
    }
    return inventory->userChampions;
}

std::shared_ptr<UserChampion> ChampionsManager::getTutorialChampion() {
    return getUserChampion(idTutorialChampion);
}

std::shared_ptr<ChampionAscension> ChampionsManager::getChampionAscension(
    const Champion& champion) {
    const auto owned = getUserChampion(champion.idString);
    return ChampionAscension::getChampionAscension(owned ? owned->level : 1);
}

int ChampionsManager::getXpForLevel(int level) {
    const auto row = ChampionAscension::getChampionAscension(level);
    return row ? row->xpRequired : 0;
}

// The experience is compared whole with the next level's row: at level 3 with a level 4 row of
// 500, 500 is ready and 499 is not. A missing next row counts as 0 and so is met by any xp from 0
// up. At MaxLevel the answer is false before any row is read.
bool ChampionsManager::isReadyToLevelUp(int level, int xp) {
    return level < MaxLevel && xp >= getXpForLevel(level + 1);
}

bool ChampionsManager::hasAscendedChampion(const UserChampion& before, const UserChampion& after) {
    return after.level > before.level;
}

int ChampionsManager::getLevelUnlocksAbilitie(int slots) {
    const auto rows = ChampionAscension::getChampionsAscensions();
    if (!rows)
        return -1;
    // The exact match is tried over all rows before a larger count is accepted; a single pass
    // could stop at a larger row listed earlier. With slot counts 1, 1, 2, 4, 5 a request for 3
    // finds no exact row and takes the one with 4. Both passes return the first hit in list order,
    // which is the lowest level only when the rows are listed by level.
    for (const auto& row : *rows)
        if (row && row->equipments == slots)
            return row->level;
    for (const auto& row : *rows)
        if (row && row->equipments > slots)
            return row->level;
    return -1;
}

std::shared_ptr<Champion> ChampionsManager::getChampionAcensionCards(const Card& heroCard) {
    if (const auto list = getChampions())
        for (const auto& champion : *list)
            if (champion && champion->heroCard && champion->heroCard->id == heroCard.idString)
                return champion;
    return nullptr;
}

std::shared_ptr<Champion> ChampionsManager::getSelectedChampion() {
    // A selected deck settles the answer: if its champion has no definition the result is null,
    // and the owned champions are not tried.
    if (const auto deck = UserServices::collection().getSelectedDeck())
        return getChampion(deck->championId);
    const auto owned = getUserChampions();
    if (owned.empty() || !owned.front())
        return nullptr;
    return getChampion(owned.front()->id());
}

std::shared_ptr<Champion> ChampionsManager::getVersusSelectedChampion() {
    const std::string id = UserPrefs::GetString(VERSUS_CHAMPION_KEY, "");
    // The stored id must have both a definition and an owner's record; failing either falls back
    // to the selected champion.
    if (!id.empty())
        if (auto champion = getChampion(id); champion && getUserChampion(id))
            return champion;
    return getSelectedChampion();
}

void ChampionsManager::selectVersusChampion(const Champion& champion) {
    UserPrefs::SetString(VERSUS_CHAMPION_KEY, champion.idString);
    UserPrefs::Save();
}

ChampionsManager::orderBy ChampionsManager::sortMode() {
    return g_sortMode;
}

void ChampionsManager::setSortMode(orderBy mode) {
    g_sortMode = mode;
}

ChampionsManager::orderBy ChampionsManager::Next(orderBy mode) {
    return mode == orderBy::Name ? orderBy::Ascension : orderBy::Name;
}

void ChampionsManager::reset() {
    g_sortMode = orderBy::Name;
}

ChampionsManager::Champions ChampionsManager::sortChampions(const Champions& champions) {
    struct Keyed {
        std::shared_ptr<Champion> champion;
        std::shared_ptr<UserChampion> owned;
        std::string name;
    };
    // Ownership and translated name are fetched once per champion, so the comparator does no
    // lookups and sees the same keys throughout the sort. A null champion is kept, as unowned with
    // an empty name.
    std::vector<Keyed> keyed;
    keyed.reserve(champions.size());
    for (const auto& champion : champions)
        keyed.push_back({champion, champion ? getUserChampion(champion->idString) : nullptr,
                         champion ? champion->nameTranslated() : std::string()});
    const bool byAscension = g_sortMode == orderBy::Ascension;
    std::stable_sort(keyed.begin(), keyed.end(), [byAscension](const Keyed& a, const Keyed& b) {
        // Ownership is compared ahead of the mode, so it leads in both orders.
        if ((a.owned != nullptr) != (b.owned != nullptr))
            return a.owned != nullptr;
        if (byAscension) {
            if (levelOf(a.owned) != levelOf(b.owned))
                return levelOf(a.owned) > levelOf(b.owned);
            // Less experience goes first: at level 5, a champion with 120 precedes one with 300.
            if (xpOf(a.owned) != xpOf(b.owned))
                return xpOf(a.owned) < xpOf(b.owned);
        }
        return cultureCompare(a.name, b.name) < 0;
    });
    Champions out;
    out.reserve(keyed.size());
    // Moves only the copies held in the keys; the caller's list keeps its pointers and order.
    for (auto& k : keyed)
        out.push_back(std::move(k.champion));
    return out;
}

std::string ChampionsManager::portraitSpriteName(std::string_view championName,
                                                 const Cosmetic* skin) {
    if (isDefaultLook(skin))
        return "champ_portrait_" + nameLessExtension(championName) + "[main]";
    return skinPrefix(championName, *skin) + "_ui_collection_champ_portrait";
}

std::string ChampionsManager::portraitBigSpriteName(std::string_view championName,
                                                    const Cosmetic* skin) {
    if (isDefaultLook(skin))
        return nameLessExtension(championName) + "_large[portraitSquare]";
    return skinPrefix(championName, *skin) + "_large[portraitSquare]";
}

std::string ChampionsManager::deckSpriteName(std::string_view championName,
                                             const Cosmetic* skin) {
    if (isDefaultLook(skin))
        return "champ_portrait_" + nameLessExtension(championName) + "[deck]";
    return skinPrefix(championName, *skin) + "[deck]";
}

std::string ChampionsManager::missionSpriteName(std::string_view cardImageName) {
    std::string name(cardImageName);
    if (name.find('.') != std::string::npos && name.size() >= 4)
        name.resize(name.size() - 4);
    std::string out;
    // Runs after the last four characters are cut, so it meets only dots inside the name:
    // "a.b.png" becomes "a.b" and then "a_large.b_large[missionBrief]". Unlike the portrait names,
    // the case is kept.
    for (char c : name)
        out += c == '.' ? std::string("_large.") : std::string(1, c);
    return out + "_large[missionBrief]";
}

void ChampionsManager::setChampionPortraitSprite(std::string_view championName,
                                                 engine::Image* image, const Cosmetic* skin,
                                                 OnSprite onComplete) {
    loadSprite(portraitSpriteName(championName, skin), image, std::move(onComplete));
}

void ChampionsManager::setChampionPortraitBigSprite(std::string_view championName,
                                                    engine::Image* image, const Cosmetic* skin,
                                                    OnSprite onComplete) {
    loadSprite(portraitBigSpriteName(championName, skin), image, std::move(onComplete));
}

void ChampionsManager::setChampionDeckSprite(std::string_view championName, engine::Image* image,
                                             const Cosmetic* skin) {
    loadSprite(deckSpriteName(championName, skin), image, {});
}

void ChampionsManager::setChampionMissionSprite(std::string_view cardImageName,
                                                engine::Image* image, const Cosmetic*) {
    loadSprite(missionSpriteName(cardImageName), image, {});
}

}  // namespace qm
