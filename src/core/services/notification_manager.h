#pragma once
// The event bus. A sender posts an event name with one argument; every callback registered for
// that exact name runs at once, in registration order, on the posting thread. Each name keeps an
// immutable callback list that registration replaces, so a post calls the list as it was when the
// post began. Main thread only: the bus takes no lock.
//
// A callback that throws stops the post and the exception reaches the poster; the frame or task
// that posted is the boundary that catches.
#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/services/observer_callback.h"

namespace qm {

struct UserResources;

// One argument of any type; an empty value is the null argument.
using NotificationCallback = ObserverCallback<const std::any&>;
using UserResourcesChanged = ObserverCallback<const UserResources&>;

struct NotificationListener {
    std::shared_ptr<const std::vector<NotificationCallback>> callbacks;
};

class NotificationManager {
  public:
    static constexpr std::string_view QUESTS_CHANGED_NOTIFICATION = "QUESTS_CHANGED";
    static constexpr std::string_view QUEST_CLAIMED_NOTIFICATION = "QUEST_CLAIMED";
    static constexpr std::string_view NEWS_CHANGED_NOTIFICATION = "NEWS_CHANGED";
    static constexpr std::string_view GACHA_PULL = "GACHA_PULL";
    static constexpr std::string_view PACK_OPENED = "PACK_OPENED";
    static constexpr std::string_view PACK_BOUGHT = "PACK_BOUGHT";
    static constexpr std::string_view REROLLED = "REROLLED";
    static constexpr std::string_view FINISH_SHOWING_QUESTS = "FINISH_SHOWING_QUESTS";
    static constexpr std::string_view REMOTE_BATTLE_STARTED_EVENT = "REMOTE_BATTLE_STARTED_EVENT";
    static constexpr std::string_view REMOTE_TIMER_RESET_EVENT = "REMOTE_TIMER_RESET_EVENT";
    static constexpr std::string_view PURCHASE_CHAMPION_EVENT = "PURCHASE_CHAMPION_EVENT";
    static constexpr std::string_view PURCHASE_RESOURCE = "PURCHASE_RESOURCE";
    static constexpr std::string_view NEXT_BATTLE_RESULT_STEP = "NEXT_BATTLE_RESULT_STEP";
    static constexpr std::string_view FINISH_LOGO_VIDEO = "FINISH_LOGO_VIDEO";
    static constexpr std::string_view FINISH_PLAYING_VIDEO = "FINISH_PLAYING_VIDEO";
    static constexpr std::string_view FINISH_EXIT_BATTLE = "FINISH_EXIT_BATTLE";
    static constexpr std::string_view PLAY_ANIM_MAIN_MENU_FINISH_TUTORIAL =
        "PLAY_ANIM_MAIN_MENU_FINISH_TUTORIAL";
    static constexpr std::string_view FINISH_FIRST_PART_TUTORIAL = "FINISH_FIRST_PART_TUTORIAL";
    static constexpr std::string_view CHANGED_FILTER_BOOK = "CHANGED_FILTER_BOOK";
    static constexpr std::string_view CLOSED_FILTER_BOOK_DIALOG = "CLOSED_FILTER_BOOK_DIALOG";
    static constexpr std::string_view FINISH_DOWNLOADING_ASSETS = "FINISH_DOWNLOADING_ASSETS";
    static constexpr std::string_view EXITING_MAINMENU = "EXITING_MAINMENU";
    static constexpr std::string_view ENTER_MAIN_MENU = "ENTER_MAIN_MENU";
    static constexpr std::string_view FINISH_CHECKING_NEW_UPDATE = "FINISH_CHECKING_NEW_UPDATE";
    static constexpr std::string_view UPDATE_BUY_BUTTONS = "UPDATE_MARKET_ITEMS";
    static constexpr std::string_view FINISH_CHECKING_NEW_UPDATE_ACTION =
        "FINISH_CHECKING_NEW_UPDATE_ACTION";
    static constexpr std::string_view SET_STAGE_MODE = "SET_STAGE_MODE";
    static constexpr std::string_view REMOVED_CARDS_FROM_DECK = "REMOVED_CARDS_FROM_DECK";
    static constexpr std::string_view FINISH_CRAFT_BREAK = "FINISH_CRAFT_BREAK";
    static constexpr std::string_view ANIM_ASCENSION = "ANIM_ASCENSION";
    static constexpr std::string_view DISABLE_UI = "DISABLE_UI";
    static constexpr std::string_view PURCHASED_SEASON = "PURCHASED_SEASON";
    static constexpr std::string_view USED_REROLL_QUEST = "USED_REROLL_QUEST";
    static constexpr std::string_view FINISH_DIALOG_ANIM = "FINISH_DIALOG_ANIM";
    static constexpr std::string_view UPDATE_COSMETIC_BOOK_ITEMS_DATA = "UPDATE_COSMETIC_BOOK";
    static constexpr std::string_view SELECTED_COSMETIC_FAVORITE = "SELECTED_COSMETIC_FAVORITE";
    static constexpr std::string_view FRIEND_REQUESTS_UPDATED = "FRIEND_REQUESTS_UPDATED";
    static constexpr std::string_view FRIEND_REMOVED = "FRIEND_REMOVED";
    static constexpr std::string_view CLAIMED_RECRUIT_REWARD = "CLAIMED_RECRUIT_REWARD";
    static constexpr std::string_view FRIEND_STATE_UPDATED = "FRIEND_STATE_UPDATED";
    static constexpr std::string_view ADDED_COSMETIC = "ADDED_COSMETIC";
    static constexpr std::string_view FRIEND_NOTIFICATION = "FRIEND_NOTIFICATION";
    static constexpr std::string_view FRIEND_HIDE_PANEL = "FRIEND_HIDE_PANEL";
    static constexpr std::string_view CREATEAD_CHALLANGE = "CREATEAD_CHALLANGE";
    static constexpr std::string_view CLOSED_STORE = "CLOSED_STORE";
    static constexpr std::string_view FINISHED_UPDATING_FRIENDS_UI = "FINISHED_UPDATING_FRIENDS_UI";
    static constexpr std::string_view DISALBE_UPDATE_HEADER_VALUES = "DISALBE_UPDATE_HEADER_VALUES";
    static constexpr std::string_view ENABLE_UPDATE_HEADER_VALUES = "ENABLE_UPDATE_HEADER_VALUES";
    static constexpr std::string_view ANIM_HEADER_VALUES = "ANIM_HEADER_VALUES";
    static constexpr std::string_view HIDE_FRIENDS_PANEL = "HIDE_FRIENDS_PANEL";
    static constexpr std::string_view STARTED_BATTLE = "STARTED_BATTLE";
    static constexpr std::string_view MENU_TRANSITION = "MENU_TRANSITION";
    static constexpr std::string_view UPDATE_SELECTED_BADGE = "UPDATE_SELECTED_BADGE";
    static constexpr std::string_view UPDATED_TEXT_MANAGER = "UPDATED_TEXT_MANAGER";
    static constexpr std::string_view USED_ELIXIR = "USED_ELIXIR";
    static constexpr std::string_view UPDATE_INVENTORY = "UPDATE_INVENTORY";
    static constexpr std::string_view UPDATED_CHAMPION_ABILITIES = "UPDATED_CHAMPION_ABILITIES";
    static constexpr std::string_view UPDATED_NAME_USER = "UPDATED_NAME_USER";
    static constexpr std::string_view UPDATE_REVIEW_STATE = "UPDATE_REVIEW_STATE";
    static constexpr std::string_view SHOW_SELECT_CAMPAIGN_UNLOCKED =
        "SHOW_SELECT_CAMPAIGN_UNLOCKED";
    static constexpr std::string_view CHECK_SHOW_UNLOCK_CAMPAIGN_ANIM =
        "CHECK_SHOW_UNLOCK_CAMPAIGN_ANIM";
    static constexpr std::string_view FINISH_UNLOCK_CAMPAIGN_ANIM = "FINISH_UNLOCK_CAMPAIGN_ANIM";
    static constexpr std::string_view UPDATE_NOTIFICATION_ACTIONS = "UPDATE_NOTIFICATION_ACTIONS";
    // The session's bus; none while the application quits. Until the session installs its own
    // source, a process-wide bus is used.
    static NotificationManager* Instance();
    // Replaces the source of Instance(); an empty source restores the process-wide bus.
    static void setInstanceSource(std::function<NotificationManager*()> source);
    // postNotification on Instance(); nothing when there is no bus.
    static void post(std::string_view eventName, const std::any& argument = {});

    void addObserver(std::string_view eventName, NotificationCallback callback);
    // Removes the last registration equal to `callback`.
    void removeObserver(std::string_view eventName, const NotificationCallback& callback);
    void postNotification(std::string_view eventName, const std::any& argument = {});

    void listenToUserResourcesChanges(UserResourcesChanged listener);
    void stopListeningToUserResourcesChanges(const UserResourcesChanged& listener);
    void notifyUserResourcesChanged(const UserResources& userResources);

    // Number of callbacks registered for a name.
    std::size_t observerCount(std::string_view eventName) const;

  private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };

    std::unordered_map<std::string, NotificationListener, NameHash, std::equal_to<>> listeners;
    std::shared_ptr<const std::vector<UserResourcesChanged>> userResourcesChangedListeners;
};

}  // namespace qm
