/*
 * Swaps the market's ascension hooks and the battle result hooks for versions that drive
 * experience bars, and keeps the earlier hooks so that they can be put back. The market hooks
 * start from the panel they are given and build its bar on first use. The battle hooks start from
 * a remembered victory popup: the dressing call without a result builds the bar and the scroll,
 * and later calls find them again by name. Champions are cloned before a bar gets them.
 */
#include "progression/view/ranks/rank_views.h"

#include <optional>

#include "battle/flow/battle_info.h"
#include "battle/rules/state/game_over_notification.h"
#include "battle/view/session/battle_result_popup.h"
#include "battle/view/session/victory_popup.h"
#include "core/content/champion.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/user/reward.h"
#include "core/user/user_champion.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/buying_hooks.h"
#include "market/champions_manager.h"
#include "market/market_hooks.h"
#include "progression/view/ranks/ascension_info_controller.h"
#include "progression/view/ranks/ascension_anim.h"
#include "progression/view/ranks/ascension_level_ui.h"
#include "progression/view/ranks/rank_view_templates.h"
#include "progression/view/ranks/victory_ascension_animator.h"
#include "progression/view/ranks/victory_reward_scroll_ui.h"
#include "ui/show_asc_img.h"

namespace qm {

namespace {

constexpr const char* LOG = "RankViews";
constexpr const char* kVictoryBar = "ChampionLevel";
constexpr const char* kVictoryScroll = "RewardScroll";

// Two hook sets are kept whole but only one field of MarketHooks. Uninstalling therefore
// overwrites whatever was set in the first two meanwhile, while the other MarketHooks fields keep
// their current values.
struct Previous {
    BuyingHooks buying;
    BattleResultPopup::Hooks result;
    decltype(MarketHooks::initAscensionInfo) ascensionInfo;
};
// Holds a value exactly while the hooks are installed, so it also serves as the installed flag.
std::optional<Previous> previous;
// Set when dressVictory builds the parts and read by victoryPart, because the level and ascend
// hooks are not handed the popup.
engine::Ref<engine::GameObject> victoryPopup;

// The panel's bar and its sequence, made under the panel the first time; a panel with a child
// "AscensionSlot" gets it there, scaled to the slot's width.
AscensionAnim* ascensionOf(engine::GameObject* panel) {
    if (!panel)
        return nullptr;
    // A bar made by an earlier call is found here, so repeated hook calls on one panel share a
    // single sequence and its state.
    if (auto found = panel->getComponentsInChildren<AscensionAnim>(true); !found.empty())
        return found.front();
    engine::GameObject* slot = panel->find("AscensionSlot");
    engine::GameObject* made =
        engine::Engine::current().instantiate(kAscensionLevelBarTemplate, slot ? slot : panel);
    if (!made)
        return nullptr;
    const auto* slotRect = slot ? slot->rectTransform() : nullptr;
    const auto* barRect = made->rectTransform();
    // One factor serves both axes: a slot 240 wide and a bar 480 wide give 0.5, and the height is
    // halved too. The width check avoids dividing by zero; without a slot the bar keeps its own
    // scale.
    if (slotRect && barRect && barRect->rect().width > 0.f) {
        const float scale = slotRect->rect().width / barRect->rect().width;
        made->transform().setLocalScale({scale, scale, 1.f});
    }
    auto* anim = made->addComponent<AscensionAnim>();
    // The hooks reach the bar through this link and check it for null, since the template's object
    // may lack the component.
    anim->_ascension = made->getComponent<AscensionLevelUI>();
    return anim;
}

// The popup's body: the child that holds its buttons.
engine::GameObject* bodyOf(engine::GameObject& popup) {
    for (engine::GameObject* child : popup.children())
        if (child->find("Continue"))
            return child;
    // Falling back to the popup itself means the result is never null, which lets callers use it
    // unchecked.
    return &popup;
}

// Searches under the same body that dressVictory builds into, so the names must be the ones set
// there. Gives null when the popup, the part or its component is absent, and the callers here
// check for that.
template <class T>
T* victoryPart(const char* name) {
    engine::GameObject* popup = victoryPopup.get();
    engine::GameObject* part = popup ? bodyOf(*popup)->find(name) : nullptr;
    return part ? part->getComponent<T>() : nullptr;
}

// Runs in two phases. A null result means build the parts; a later call with the result only
// passes on the winner's reward, and does so through the remembered popup. If nothing has been
// built yet, that second phase finds no scroll and does nothing.
void dressVictory(engine::GameObject& popup, const GameOverNotification* result) {
    engine::Engine& engine = engine::Engine::current();
    engine::GameObject* body = bodyOf(popup);
    if (!result) {
        victoryPopup = &popup;
        const auto battle = DataStore::session().GetData<BattleInfo>();
        if (engine::GameObject* bar = engine.instantiate(kAscensionLevelBarTemplate, body)) {
            bar->setName(kVictoryBar);
            engine::UiFactory::place(*bar, {0.f, 100.f}, {480.f, 120.f});
            // The bar starts from a copy of the battle's own champion record; playAnimLevel later
            // fills it towards the user's current record. Without a battle or a champion it starts
            // from null.
            if (auto* level = bar->getComponent<AscensionLevelUI>())
                level->init(battle && battle->userChampion ? battle->userChampion->clone() : nullptr);
            // The animator sits on the bar's object, which is why the ascend hook looks it up
            // under the bar's name.
            bar->addComponent<VictoryAscensionAnimator>();
        }
        if (engine::GameObject* scroll = engine.instantiate(kVictoryRewardScrollTemplate, body)) {
            scroll->setName(kVictoryScroll);
            engine::UiFactory::place(*scroll, {0.f, -80.f}, {900.f, 300.f});
            // The scale applies on top of the placed size, so 900 by 300 shows as 630 by 210.
            scroll->transform().setLocalScale({0.7f, 0.7f, 1.f});
            if (auto* ui = scroll->getComponent<VictoryRewardScrollUI>())
                ui->checkShowRewardScroll();
        }
        return;
    }
    if (auto* scroll = victoryPart<VictoryRewardScrollUI>(kVictoryScroll))
        scroll->setReward(result->winnerReward);
}

// The champion-level reward of the battle: the result's reward keyed so, else the level's own.
std::shared_ptr<Reward> championLevelReward(const GameOverNotification& result, int level) {
    // The winner's reward goes first, so it is preferred when several are keyed to the champion
    // level. It may be null, which the loop skips.
    std::vector<std::shared_ptr<Reward>> all{result.winnerReward};
    if (result.otherWinnerRewards)
        all.insert(all.end(), result.otherWinnerRewards->begin(), result.otherWinnerRewards->end());
    for (const auto& reward : all)
        if (reward && reward->getFromType() == Reward::FromType::CHAMPION_LEVEL)
            return reward;
    // Only the row of the level passed in is used: a rise from 4 to 6 gives the reward of level 6
    // alone.
    const auto row = ChampionAscension::getChampionAscension(level);
    return row ? row->reward : nullptr;
}

void installHooks() {
    auto& buying = BuyingHooks::current();
    buying.ascensionInit = [](engine::GameObject* panel, const std::string& championId) {
        AscensionAnim* anim = ascensionOf(panel);
        const auto record = ChampionsManager::getUserChampion(championId);
        if (!anim) {
            Logger::error(LOG, "ascensionInit: no panel");
            return;
        }
        // No record (an unowned champion): the bar at level 1.
        if (!record && !championId.empty())
            Logger::warn(LOG, "ascensionInit: unknown champion " + championId);
        // Bar and sequence each get their own clone, so neither shares a record with the other or
        // with the user's data.
        if (AscensionLevelUI* bar = anim->_ascension.get())
            bar->init(record ? record->clone() : nullptr);
        anim->init(record ? record->clone() : nullptr);
    };
    buying.ascensionShowBarIncreaseXP = [](engine::GameObject* panel, std::function<void()> onFinish) {
        if (AscensionAnim* anim = ascensionOf(panel))
            anim->showBarIncreaseXPAnim(std::move(onFinish));
        else if (onFinish)
            onFinish();
    };
    buying.ascensionOnClick = [](engine::GameObject* panel) {
        if (AscensionAnim* anim = ascensionOf(panel))
            anim->onClick();
    };
    buying.ascensionIcon = [](engine::GameObject* panel) -> engine::GameObject* {
        AscensionAnim* anim = ascensionOf(panel);
        AscensionLevelUI* bar = anim ? anim->_ascension.get() : nullptr;
        ShowAscImg* icon = bar ? bar->_icon.get() : nullptr;
        return icon ? &icon->gameObject() : nullptr;
    };
    MarketHooks::current().initAscensionInfo = [](engine::GameObject* popup,
                                                  const std::shared_ptr<Champion>& champion) {
        auto* table = popup ? popup->getComponentInChildren<AscensionInfoController>(true) : nullptr;
        // Both the table and the champion are needed; if either is absent the popup is left as it
        // is and an error is logged.
        if (table && champion)
            table->init(champion);
        else
            Logger::error(LOG, "initAscensionInfo: no ascension table");
    };
    auto& result = BattleResultPopup::hooks();
    result.dressVictory = dressVictory;
    result.playAnimLevel = [](const BattleInfo& battle, std::function<void()> onFinish) {
        auto* bar = victoryPart<AscensionLevelUI>(kVictoryBar);
        const std::string id = battle.userChampion ? battle.userChampion->id() : std::string();
        const auto now = id.empty() ? nullptr : ChampionsManager::getUserChampion(id);
        // Returning false means no fill was started and onFinish will not be called from here;
        // true means the bar has taken the callback over.
        if (!bar || !now)
            return false;
        bar->playAnim(now->clone(), std::move(onFinish));
        return true;
    };
    result.stopAnimLevel = [] {
        if (auto* bar = victoryPart<AscensionLevelUI>(kVictoryBar))
            bar->stopAnim();
    };
    result.ascend = [](const BattleInfo& battle, const GameOverNotification& over) {
        auto* animator = victoryPart<VictoryAscensionAnimator>(kVictoryBar);
        const auto& started = battle.userChampion;
        const auto now = started ? ChampionsManager::getUserChampion(started->id()) : nullptr;
        // The order of the checks matters: a null started champion leaves now null, so started is
        // not dereferenced. When levels 4 and 5 are compared as an ascension, the reward is looked
        // up for level 5, the new one.
        if (!animator || !now || !ChampionsManager::hasAscendedChampion(*started, *now))
            return false;
        animator->ascend(started, championLevelReward(over, now->level));
        return true;
    };
}

}  // namespace

void installRankViews() {
    registerRankViewTemplates();
    // Templates are registered on each call but hooks only once. A second pass would save this
    // code's own hooks as the previous ones, and uninstalling would then restore those.
    if (previous)
        return;
    // Must come before installHooks, which overwrites these very values.
    previous = Previous{BuyingHooks::current(), BattleResultPopup::hooks(),
                        MarketHooks::current().initAscensionInfo};
    installHooks();
}

// Does nothing unless installed. The templates stay registered; only the hooks and the remembered
// popup are undone.
void uninstallRankViews() {
    if (!previous)
        return;
    BuyingHooks::current() = previous->buying;
    BattleResultPopup::hooks() = previous->result;
    MarketHooks::current().initAscensionInfo = previous->ascensionInfo;
    previous.reset();
    victoryPopup = nullptr;
}

}  // namespace qm
