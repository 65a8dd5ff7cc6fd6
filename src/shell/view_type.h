#pragma once
// Every screen the client opens, full view or popup, by one 32-bit value numbered from 0 in this
// order. The names are texts too: the view manager logs them and tells the memory manager which
// dialog is entered. NULL_VIEW (94, named "NULL") stands for no view wherever one is returned or
// remembered.
#include <cstdint>
#include <optional>
#include <string_view>

namespace qm {

#define QM_VIEW_TYPES(X)                                                                        \
    X(ADDED_ITEM) X(ADDED_ITEM_COSMETIC) X(ASCENSION_INFO) X(ASCENSION_NOTIFY) X(ASCENSION_REWARD) \
    X(BUNDLE_INFO) X(BADGE) X(GLORY_BONUS_INFO) X(CAMPAIGN_COMPLETE) X(CAMPAIGN_SELECT)          \
    X(CARD_CRAFT) X(CARD_ZOOM) X(CHANGE_USERNAME) X(CREATE_ACCOUNT) X(CARD_BACK_ZOOM)            \
    X(SKIN_ZOOM) X(CREDITS) X(CHAMPION_ZOOM) X(CHANGE_PASSWORD) X(CHALLENGE) X(CHALLENGED)       \
    X(MISSION_COMPLETE) X(CONNECTIVITY) X(DEFEAT) X(FILTER) X(FINISH_SEASON) X(FORGOT_PASSWORD)  \
    X(LOADING_ICON) X(LOCKED_ARENA) X(LOADING_ICON_ON_CLICK) X(MESSAGE) X(MISSION_BRIEF) X(NEWS) \
    X(NOTIFICATION_PERMISSION) X(OPEN_PACK) X(PURCHASED_CHAMPION) X(PURCHASE_SEASON) X(PROFILE)  \
    X(PROFILE_FRIEND) X(QUEST_COMPLETE) X(QUEST_LOGIN) X(LEGAL_NOTICE) X(RANK_INFO) X(REVIEW_US) \
    X(RESET_PASSWORD) X(REWARD_ITEM) X(REWARDS_FLY_ANIM) X(REALMS_INFO) X(RECRUIT_FRIENDS)       \
    X(ROLLOVER_REWARD_CARDS) X(SELECT_CHAMPION_FOR_DECK) X(SUGGEST_CHAMPION) X(SETTINGS_BATTLE)  \
    X(SIGN_IN) X(SIGN_UP) X(VERIFICATION_CODE) X(VERSUS) X(VICTORY) X(YES_OR_NO)                 \
    X(YES_OR_NO_RESOURCES) X(ARENA_SELECTOR) X(ARENA_SOLO) X(ARENA_SOLO_ACTIVATE)                \
    X(CHAMPION_SELECTOR) X(COLLECTION) X(MAINTENANCE) X(MARKET) X(MARKET_PACK) X(MARKET_GOLD)    \
    X(MARKET_COINS) X(MARKET_CHAMPIONS) X(MARKET_SPECIAL_OFFERS) X(PACKS) X(GLORY_PATH)          \
    X(QUEST_ARENA_UNLOCKED) X(SEASONS_UNLOCKED) X(SEASON_PACK_INFO) X(SELECT_DECK) X(SETTINGS)   \
    X(BATTLE) X(MAIN) X(CHAMPION_DECK) X(SEEK_GAME) X(TUTORIAL_HINT) X(QUEST_PROGRESS)           \
    X(TEST_TEXT) X(LOADING) X(DOWNLOAD_ASSETS) X(LOADING_BATTLE) X(GAME_TIPS_TESTER)             \
    X(WELCOME_VIEW) X(TEST_BACKGROUNDS) X(TEST_SAFE_AREA) X(TEST_ASSETS)

#define QM_VIEW_TYPE_ENUMERATOR(name) name,
// NULL itself is the C library's macro, so the last value is spelt NULL_VIEW in code.
enum class ViewType : std::int32_t { QM_VIEW_TYPES(QM_VIEW_TYPE_ENUMERATOR) NULL_VIEW };
#undef QM_VIEW_TYPE_ENUMERATOR

inline constexpr int kViewTypeCount = static_cast<int>(ViewType::NULL_VIEW) + 1;

// "MAIN", "NULL"; "" for a value outside the enumeration.
std::string_view viewTypeName(ViewType type);
// The value of a name (case ignored, the text after the last "." only), none for another text.
std::optional<ViewType> viewTypeFromName(std::string_view name);
// The value of a number, none outside 0..94 (a number from outside never becomes a bad value).
std::optional<ViewType> viewTypeFromInt(long long value);

}  // namespace qm
