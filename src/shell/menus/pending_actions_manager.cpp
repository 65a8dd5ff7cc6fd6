/*
 * Keeps a lazily filled in-memory table of pending entries in front of the text preferences.
 * Queries and changes reach the table through entry(), which reads an action's preference on its
 * first use and answers from memory afterwards. A change touches only the table and marks the
 * entry; saveAll() later writes the marked ones, so a change made after the last save is lost with
 * the process. init() empties the table, and the next access then reads the preferences again.
 */
#include "shell/menus/pending_actions_manager.h"

#include <nlohmann/json.hpp>

#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/services/user_prefs.h"

namespace qm {

// The name becomes part of the preference key, so changing one of these texts cuts off the values
// already stored under the old name.
std::string_view pendingActionName(PendingAction action) {
    switch (action) {
        case PendingAction::ElixirUnlock:
            return "ElixirUnlock";
        case PendingAction::Store:
            return "Store";
        case PendingAction::Collection:
            return "Collection";
        case PendingAction::UnlockCampaignShowBoss:
            return "UnlockCampaignShowBoss";
        case PendingAction::UnlockCampaignShowAnim:
            return "UnlockCampaignShowAnim";
        case PendingAction::UnlockCampaignDifficulty:
            return "UnlockCampaignDifficulty";
    }
    return "Unknown";
}

std::string PendingActionsManager::ActionData::getPrefSave(PendingAction action) {
    std::string key(PREF_PENDING_NOTIFICATIONS);
    key += '_';
    key += pendingActionName(action);
    return key;
}

// DONE and NONE are compared as bare words before any parsing. They can't collide with stored text
// data, because JSON text carries quotes: the data "done" is stored as "\"done\"" and is read back
// as data.
void PendingActionsManager::ActionData::load() {
    std::string text = UserPrefs::GetString(getPrefSave(pendingId), "");
    data.reset();
    if (text.empty() || text == DONE) {
        done = true;
    } else if (text == NONE) {
        done = false;
    } else {
        done = false;
        // The last argument turns exceptions off, so malformed text comes back as a discarded
        // value instead of throwing.
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_discarded())
            Logger::warn("PendingActionsManager",
                         "the stored value of {0} is no JSON; pending without data",
                         getPrefSave(pendingId));
        else
            data = std::make_shared<const nlohmann::json>(std::move(parsed));
    }
    // A value just read needs no writing back; saveAll() passes over the entry until a change
    // marks it ToSave.
    state = State::Idle;
}

std::string PendingActionsManager::ActionData::savedText() const {
    // Tested first, because a finished entry may still hold its data, and that must not be stored
    // as pending.
    if (done)
        return std::string(DONE);
    if (!data)
        return std::string(NONE);
    return data->dump();
}

void PendingActionsManager::ActionData::save() const {
    if (state == State::ToSave)
        UserPrefs::SetString(getPrefSave(pendingId), savedText());
}

std::map<PendingAction, PendingActionsManager::ActionData>& PendingActionsManager::table() {
    static std::map<PendingAction, ActionData> entries;
    return entries;
}

void PendingActionsManager::init() {
    table().clear();
}

PendingActionsManager::ActionData& PendingActionsManager::entry(PendingAction action) {
    auto& entries = table();
    auto it = entries.find(action);
    if (it != entries.end())
        return it->second;
    ActionData loaded;
    loaded.pendingId = action;
    loaded.load();
    // Map nodes don't move on insertion, so the returned reference stays valid while other actions
    // are loaded. Only init() invalidates it.
    return entries.emplace(action, std::move(loaded)).first->second;
}

PendingActionsManager::ActionData PendingActionsManager::getActionDataInternal(
    PendingAction action) {
    return entry(action);
}

bool PendingActionsManager::hasPendingAction(PendingAction action) {
    return !entry(action).done;
}

template <class T>
T PendingActionsManager::getActionData(PendingAction action, T aDefault) {
    const auto& data = entry(action).data;
    if (!data)
        return aDefault;
    const nlohmann::json& value = *data;
    if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string())
            return value.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        // This branch must stay ahead of the integral one: bool counts as an integral type, but a
        // JSON true is no number and would give the default there.
        if (value.is_boolean())
            return value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        // Fractions are refused rather than cut: a stored 12.5 asked for as int gives the default,
        // while asked for as double it gives 12.5.
        if (value.is_number_integer())
            return value.get<T>();
    } else {
        if (value.is_number())
            return value.get<T>();
    }
    return aDefault;
}

// The template's body is visible only here, so another T needs a line here and an extern one in
// the header, or its callers won't link.
template std::string PendingActionsManager::getActionData(PendingAction, std::string);
template int PendingActionsManager::getActionData(PendingAction, int);
template std::int64_t PendingActionsManager::getActionData(PendingAction, std::int64_t);
template double PendingActionsManager::getActionData(PendingAction, double);
template bool PendingActionsManager::getActionData(PendingAction, bool);

void PendingActionsManager::setPendingAction(PendingAction action,
                                             std::shared_ptr<const nlohmann::json> data,
                                             bool persist) {
    ActionData& e = entry(action);
    e.done = false;
    e.data = std::move(data);
    // Without persist the entry is Idle, and saveAll() leaves whatever the preferences hold for
    // this action untouched.
    e.state = persist ? ActionData::State::ToSave : ActionData::State::Idle;
    NotificationManager::post(NotificationManager::UPDATE_NOTIFICATION_ACTIONS);
}

void PendingActionsManager::setPendingText(PendingAction action, std::string_view text,
                                           bool persist) {
    setPendingAction(action, std::make_shared<const nlohmann::json>(std::string(text)), persist);
}

bool PendingActionsManager::donePendingAction(PendingAction action) {
    ActionData& e = entry(action);
    if (e.done)
        return false;
    e.done = true;
    // Marked even if the action was set without persist, so finishing it is stored in either case.
    e.state = ActionData::State::ToSave;
    NotificationManager::post(NotificationManager::UPDATE_NOTIFICATION_ACTIONS);
    return true;
}

void PendingActionsManager::saveAll() {
    // Copies: the entries stay ToSave and are written again at the next save.
    for (const auto& [action, e] : table()) {
        ActionData copy = e;
        copy.save();
    }
    UserPrefs::Save();
}

void PendingActionsManager::onDestroy() {
    saveAll();
}

}  // namespace qm
