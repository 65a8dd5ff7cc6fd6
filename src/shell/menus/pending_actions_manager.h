#pragma once
// One-time presentations a screen owes the player (the elixir unlock, pointing at the store or
// the collection, a newly unlocked campaign's animations), each pending or done with an optional
// JSON value, kept across sessions in the preferences under
// "PREF_PENDING_NOTIFICATIONS_<name>" (with UserPrefs' environment suffix).
//
// Contract:
//   - an action is read from the preferences on first use after init(): missing, empty or
//     "done" is done, "none" pending without data, anything else pending with its JSON value (a
//     text that is no JSON: pending without data, logged once)
//   - setPendingAction and a successful donePendingAction post "UPDATE_NOTIFICATION_ACTIONS"
//   - saveAll() writes every entry marked ToSave (they stay marked, so every save writes them
//     again) and then saves the store; the component runs it at quit and when it is destroyed
// Static state, main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"

namespace qm {

enum class PendingAction {
    ElixirUnlock = 1,
    Store = 2,
    Collection = 3,
    UnlockCampaignShowBoss = 4,
    UnlockCampaignShowAnim = 5,
    UnlockCampaignDifficulty = 6
};
std::string_view pendingActionName(PendingAction action);

class PendingActionsManager : public engine::Component {
  public:
    static constexpr std::string_view PREF_PENDING_NOTIFICATIONS = "PREF_PENDING_NOTIFICATIONS";

    struct ActionData {
        enum class State { Idle = 0, ToLoad = 1, ToSave = 2 };
        static constexpr std::string_view DONE = "done";
        static constexpr std::string_view NONE = "none";

        State state = State::ToLoad;
        PendingAction pendingId = PendingAction::ElixirUnlock;
        bool done = false;
        std::shared_ptr<const nlohmann::json> data;  // null: no data

        void load();
        void save() const;
        // The text save() stores.
        std::string savedText() const;
        static std::string getPrefSave(PendingAction action);
    };

    static void init();
    static bool hasPendingAction(PendingAction action);
    template <class Range>
    static bool hasPendingActions(const Range& actions) {
        for (PendingAction action : actions)
            if (hasPendingAction(action))
                return true;
        return false;
    }
    // The data when it holds a T (text, bool, integer or floating number), else `aDefault`.
    template <class T>
    static T getActionData(PendingAction action, T aDefault);
    // `data` null: none.
    static void setPendingAction(PendingAction action,
                                 std::shared_ptr<const nlohmann::json> data = nullptr,
                                 bool persist = true);
    static void setPendingText(PendingAction action, std::string_view text, bool persist = true);
    static bool donePendingAction(PendingAction action);
    static void saveAll();
    // A copy of the entry (loaded when first asked for).
    static ActionData getActionDataInternal(PendingAction action);

    void onApplicationQuit() override { saveAll(); }
    void onDestroy() override;

  private:
    static ActionData& entry(PendingAction action);
    static std::map<PendingAction, ActionData>& table();
};

extern template std::string PendingActionsManager::getActionData(PendingAction, std::string);
extern template int PendingActionsManager::getActionData(PendingAction, int);
extern template std::int64_t PendingActionsManager::getActionData(PendingAction, std::int64_t);
extern template double PendingActionsManager::getActionData(PendingAction, double);
extern template bool PendingActionsManager::getActionData(PendingAction, bool);

}  // namespace qm
