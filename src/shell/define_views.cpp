/*
 * Holds the table that tells, for each view type, which template to open and how: as a full view
 * or a popup, with or without a mobile variant, caching, preloading and a special ratio. The table
 * is built on the first lookup. init() points the file-level building pointer at a new map, the
 * addDefine functions fill it one row at a time, and the finished map is then handed to table().
 * Lookups through find() and getViewData() build it when needed, while getViewsData() returns what
 * is there. The rows belong to the table and last until reset().
 */
#include "shell/define_views.h"

#include "core/services/logger.h"

namespace qm {

namespace {
// A row added under the key it reports, except the market tabs, which report MARKET.
std::map<ViewType, std::unique_ptr<ViewData>>* building = nullptr;
// Overrides the key of the next row only; NULL_VIEW means that the row goes under its own type.
ViewType buildingKey = ViewType::NULL_VIEW;
}  // namespace

// The static lives inside the function, so it is constructed on first use. It holds null until
// init() has finished and again after reset().
std::unique_ptr<DefineViews::Table>& DefineViews::table() {
    static std::unique_ptr<Table> views;
    return views;
}

// Works only while init() runs, because building is null at other times.
void DefineViews::addDefine(std::unique_ptr<ViewData> data) {
    // The key is taken before data is moved into the map, since the row's type cannot be read
    // through the pointer afterwards.
    const ViewType key = buildingKey != ViewType::NULL_VIEW ? buildingKey : data->type();
    // Cleared at once so that the override cannot leak to the following row.
    buildingKey = ViewType::NULL_VIEW;
    // emplace leaves an existing entry alone, so of two rows with one key the first stays, the
    // second is destroyed and the error names the key.
    if (!building->emplace(key, std::move(data)).second)
        Logger::error("DefineViews", "View {0} defined twice", std::string(viewTypeName(key)));
}

void DefineViews::addDefineView(ViewType type, std::string path, bool useMobileVersion, bool cache,
                                bool preload, float useSpecialRatio) {
    // The false marks a full view; addDefineModal passes true in the same place.
    auto row = std::make_unique<ViewData>(type, std::move(path), false, useMobileVersion,
                                          useSpecialRatio);
    row->setCache(cache);
    row->setPreload(preload);
    addDefine(std::move(row));
}

void DefineViews::addDefineModal(ViewType type, std::string path, bool useMobileVersion,
                                 float useSpecialRatio) {
    // Popups take no cache or preload argument and keep the values a new ViewData starts with.
    addDefine(std::make_unique<ViewData>(type, std::move(path), true, useMobileVersion,
                                         useSpecialRatio));
}

// Stores a row that reports MARKET under the tab's own key. For example, a lookup of MARKET_COINS
// gives a row whose type is MARKET and whose tab is MarketCurrency. The plain MARKET row further
// down has its own key, so the two do not collide.
void DefineViews::addDefineMarket(ViewType key, MarketTab tab) {
    buildingKey = key;
    addDefine(std::make_unique<ViewDataMarketPlace>(ViewType::MARKET, tab));
}

// Fills a local map and publishes it at the end, so table() stays null if building throws. Later
// calls return at once until reset() is called.
void DefineViews::init() {
    if (table())
        return;
    auto views = std::make_unique<Table>();
    building = views.get();
    using V = ViewType;
    addDefineMarket(V::MARKET_PACK, MarketTab::MarketPack);
    addDefineMarket(V::MARKET_CHAMPIONS, MarketTab::MarketChampion);
    addDefineMarket(V::MARKET_COINS, MarketTab::MarketCurrency);
    // No key is given here, so the battle row is stored under the type it reports itself.
    addDefine(std::make_unique<ViewDataBattle>());
    addDefineView(V::CHAMPION_SELECTOR, "Select Champion View", false, false, false, 0.f);

    // Full views: (type, template, mobile variant, cache, preload, special ratio).
    addDefineView(V::CHANGE_PASSWORD, "ChangePassword View", false, false, false, 0.f);
    addDefineView(V::FORGOT_PASSWORD, "ForgotPassword View", false, false, false, 0.f);
    // The function called, not the template's name, decides how a view opens: this template is
    // named a popup but is defined as a full view, and so is the maintenance one.
    addDefineView(V::LEGAL_NOTICE, "LegalNotice Popup", false, false, false, 0.f);
    addDefineView(V::RESET_PASSWORD, "ResetPassword View", false, false, false, 0.f);
    addDefineView(V::SIGN_IN, "Sign In View", false, false, false, 0.f);
    addDefineView(V::SIGN_UP, "Sign Up View", false, false, false, 0.f);
    addDefineView(V::VERIFICATION_CODE, "Verification Code View", false, false, false, 0.f);
    // The one full view with a special ratio; the others pass 0.
    addDefineView(V::VERSUS, "Versus View", false, false, false, 1.7f);
    addDefineView(V::ARENA_SOLO, "Arena Solo View", false, false, false, 0.f);
    addDefineView(V::ARENA_SOLO_ACTIVATE, "Arena Solo Activate View", false, false, false, 0.f);
    addDefineView(V::COLLECTION, "Collections View", true, false, false, 0.f);
    addDefineView(V::MAINTENANCE, "Maintenance Popup", false, false, false, 0.f);
    addDefineView(V::MARKET, "Market View", false, false, false, 0.f);
    addDefineView(V::PACKS, "Packs View", true, false, false, 0.f);
    addDefineView(V::GLORY_PATH, "GloryPath View", false, false, false, 0.f);
    addDefineView(V::SELECT_DECK, "Select Deck View", false, false, false, 0.f);
    // The main menu is the only full view that asks to be cached, and none asks to be preloaded.
    addDefineView(V::MAIN, "Main Menu View", false, true, false, 0.f);
    addDefineView(V::SEEK_GAME, "Seeking Game View", false, false, false, 0.f);
    addDefineView(V::WELCOME_VIEW, "Welcome View", false, false, false, 0.f);
    addDefineView(V::TEST_BACKGROUNDS, "TestBackgrounds View", false, false, false, 0.f);

    // Popups: (type, template, mobile variant, special ratio).
    addDefineModal(V::ADDED_ITEM, "AddedItem Popup", false, 0.f);
    addDefineModal(V::ADDED_ITEM_COSMETIC, "AddedCosmetic Popup", false, 0.f);
    addDefineModal(V::ASCENSION_INFO, "Ascension Info Popup", true, 0.f);
    addDefineModal(V::ASCENSION_NOTIFY, "Ascension Notify Popup", false, 0.f);
    addDefineModal(V::ASCENSION_REWARD, "Ascension Reward Popup", false, 0.f);
    addDefineModal(V::BUNDLE_INFO, "BundleInfo Popup", false, 0.f);
    addDefineModal(V::BADGE, "Badge Popup", false, 0.f);
    addDefineModal(V::GLORY_BONUS_INFO, "GloryBonusInfo Popup", false, 0.f);
    addDefineModal(V::CAMPAIGN_COMPLETE, "CampaignCompleted Popup", false, 0.f);
    addDefineModal(V::CAMPAIGN_SELECT, "CampaignSelect Popup", false, 0.f);
    addDefineModal(V::CARD_CRAFT, "CardCraftZoom Popup", false, 0.f);
    addDefineModal(V::CARD_ZOOM, "Card Zoom Popup", false, 0.f);
    addDefineModal(V::CHANGE_USERNAME, "ChangeUserName Popup", false, 0.f);
    addDefineModal(V::CREATE_ACCOUNT, "CreateAccountInfo Popup", false, 0.f);
    addDefineModal(V::CARD_BACK_ZOOM, "CardBackZoom Popup", false, 0.f);
    addDefineModal(V::SKIN_ZOOM, "SkinZoom Popup", false, 0.f);
    addDefineModal(V::CREDITS, "Credits Popup", false, 0.f);
    addDefineModal(V::CHAMPION_ZOOM, "Champion Zoom Popup", false, 0.f);
    addDefineModal(V::CHALLENGE, "Challenge Popup Variant", false, 0.f);
    addDefineModal(V::CHALLENGED, "Challenged Popup", false, 0.f);
    addDefineModal(V::MISSION_COMPLETE, "MissionComplete Popup", false, 0.f);
    addDefineModal(V::CONNECTIVITY, "Connectivity Popup", false, 0.f);
    addDefineModal(V::DEFEAT, "Defeat Popup", true, 0.f);
    addDefineModal(V::FILTER, "Filter Popup", true, 0.f);
    addDefineModal(V::FINISH_SEASON, "FinishSeason Popup", false, 0.f);
    addDefineModal(V::LOADING_ICON, "Loading Icon Popup", false, 0.f);
    addDefineModal(V::LOCKED_ARENA, "Locked Arena Popup", false, 0.f);
    addDefineModal(V::LOADING_ICON_ON_CLICK, "Loading Icon On Click Popup", false, 0.f);
    addDefineModal(V::MESSAGE, "Message Popup", true, 0.f);
    addDefineModal(V::MISSION_BRIEF, "MissionBrief Popup", false, 0.f);
    addDefineModal(V::NEWS, "News Popup", false, 0.f);
    addDefineModal(V::NOTIFICATION_PERMISSION, "NotificationPermission Popup", false, 0.f);
    addDefineModal(V::OPEN_PACK, "Open Pack Popup", false, 0.f);
    addDefineModal(V::PURCHASED_CHAMPION, "PurchasedChampion Popup", false, 0.f);
    addDefineModal(V::PURCHASE_SEASON, "PurchaseSeason Popup", false, 0.f);
    addDefineModal(V::PROFILE, "Profile Popup", false, 0.f);
    // The friend's profile has a type and template of its own, so it can be looked up apart from
    // the player's profile.
    addDefineModal(V::PROFILE_FRIEND, "Profile Popup Variant Friend", false, 0.f);
    addDefineModal(V::QUEST_COMPLETE, "QuestComplete Popup", false, 0.f);
    addDefineModal(V::QUEST_LOGIN, "QuestLogin Popup", true, 0.f);
    addDefineModal(V::RANK_INFO, "RanksInfo Popup", false, 0.f);
    addDefineModal(V::REVIEW_US, "ReviewUs Popup", false, 0.f);
    addDefineModal(V::REWARD_ITEM, "RewardItem Popup", false, 0.f);
    addDefineModal(V::REWARDS_FLY_ANIM, "RewardsFlyAnim Popup", false, 0.f);
    addDefineModal(V::REALMS_INFO, "RealmsInfo Popup", true, 0.f);
    addDefineModal(V::RECRUIT_FRIENDS, "Recruit Friend Popup", false, 0.f);
    addDefineModal(V::ROLLOVER_REWARD_CARDS, "RollOverRewardCards Popup", false, 0.f);
    addDefineModal(V::SELECT_CHAMPION_FOR_DECK, "SelectChampionEditDeck Popup", false, 0.f);
    addDefineModal(V::SUGGEST_CHAMPION, "SuggestChampion Popup", false, 0.f);
    addDefineModal(V::SETTINGS_BATTLE, "Settings Battle Popup", true, 0.f);
    addDefineModal(V::VICTORY, "Victory Popup", false, 0.f);
    addDefineModal(V::YES_OR_NO, "DynamicYesOrNo Popup", true, 0.f);
    addDefineModal(V::YES_OR_NO_RESOURCES, "DynamicYesOrNo Resources Popup", true, 0.f);
    addDefineModal(V::ARENA_SELECTOR, "Arena Popup", false, 0.f);
    addDefineModal(V::QUEST_ARENA_UNLOCKED, "QuestArenaUnlocked Popup", false, 0.f);
    addDefineModal(V::SEASONS_UNLOCKED, "SeasonsUnlocked Popup", false, 0.f);
    addDefineModal(V::SEASON_PACK_INFO, "SeasonsPackInfo Popup", false, 0.f);
    addDefineModal(V::SETTINGS, "Settings Menu Popup", true, 0.f);
    // The only popup here with a special ratio, the same 1.7 as the versus view.
    addDefineModal(V::CHAMPION_DECK, "ChampionDeck Popup", false, 1.7f);
    // Defined as a popup although the template is named a view, like the safe-area and assets test
    // rows below.
    addDefineModal(V::TUTORIAL_HINT, "Tutorial Hint View", false, 0.f);
    addDefineModal(V::QUEST_PROGRESS, "QuestProgress Popup", false, 0.f);
    addDefineModal(V::TEST_TEXT, "TestTexts", false, 0.f);
    addDefineModal(V::LOADING, "Loading Popup", false, 0.f);
    addDefineModal(V::DOWNLOAD_ASSETS, "Downloading Assets Popup", false, 0.f);
    addDefineModal(V::LOADING_BATTLE, "Loading Battle Popup", false, 0.f);
    addDefineModal(V::GAME_TIPS_TESTER, "GameTipsTester", false, 0.f);
    addDefineModal(V::TEST_SAFE_AREA, "TestSafeArea View", false, 0.f);
    addDefineModal(V::TEST_ASSETS, "TestAssets View", false, 0.f);
    // Cleared because the map now belongs to table(), and a later reset() would leave this pointer
    // dangling.
    building = nullptr;
    table() = std::move(views);
}

// Returns null for a type without a row. The pointer is borrowed from the table and must not be
// kept across reset().
ViewData* DefineViews::find(ViewType type) {
    init();
    const auto it = table()->find(type);
    return it == table()->end() ? nullptr : it->second.get();
}

// For callers that cannot go on without the view: a missing row throws. The message gives both the
// type's name and its number, which helps when the name alone does not identify the value.
ViewData& DefineViews::getViewData(ViewType type) {
    if (ViewData* row = find(type))
        return *row;
    throw MissingViewError("No view defined for " + std::string(viewTypeName(type)) + " (" +
                           std::to_string(static_cast<int>(type)) + ")");
}

// Does not build the table, so the result is null before the first lookup and after reset().
const DefineViews::Table* DefineViews::getViewsData() {
    return table().get();
}

// Destroys the rows along with any changes made to them, and invalidates pointers and references
// handed out earlier. The next lookup builds a new table from the definitions above.
void DefineViews::reset() {
    table().reset();
}

}  // namespace qm
