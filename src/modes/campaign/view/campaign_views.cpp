/*
 * Connects the campaign views to the menus, the shop and the battle exit by filling hook slots
 * with lambdas. Installing builds no screen. The highlight, the campaign screen and the unlock
 * animation are made when the menu calls its placing hooks. Later menu requests arrive as an
 * operation name with one bool and are routed to whichever view is current at that moment, so each
 * handler copes with its view being absent.
 */
#include "modes/campaign/view/campaign_views.h"

#include "battle/flow/battle_info.h"
#include "battle/view/session/exit_battle.h"
#include "modes/campaign/campaign_manager.h"
#include "market/buying/buying_hooks.h"
#include "modes/campaign/view/missile_vfx.h"
#include <string>

#include "collection/view/collection_view_hooks.h"
#include "engine/game_object.h"
#include "market/buying/buying_hooks.h"
#include "modes/campaign/view/campaign_select_controller.h"
#include "modes/campaign/view/campaign_select_scroll_ui.h"
#include "modes/campaign/view/campaign_ui.h"
#include "modes/campaign/view/campaign_view_templates.h"
#include "modes/campaign/view/map_ui.h"
#include "modes/campaign/view/unlock_campaign_anim.h"
#include "shell/menu_manager.h"
#include "shell/menus/menu_hooks.h"

namespace qm {

namespace {

// Looks the popup up afresh on each call and gives null when the menu manager, the popup or its
// controller is missing, so callers must test the result.
CampaignSelectController* openSelection() {
    MenuManager* menus = MenuManager::Instance();
    engine::GameObject* popup = menus ? menus->getPopup(ViewType::CAMPAIGN_SELECT) : nullptr;
    return popup ? popup->getComponent<CampaignSelectController>() : nullptr;
}

}  // namespace

void CampaignViews::install() {
    registerCampaignViewTemplates();
    // Back from a campaign battle the mission brief shows its enemy at once.
    ExitBattle::hooks().preloadMissionBriefImage = [] {
        // Without an active battle, or with one that has no mission, nothing is preloaded.
        const auto battle = BattleInfo::getActive();
        if (battle && battle->mission)
            CampaignManager::preloadMissionBriefImage(*battle->mission);
    };
    // The elixir's use flies its effect to the champion it feeds, as the map's missiles fly.
    BuyingHooks::current().shotMissile = [](engine::GameObject* source, engine::GameObject* container,
                                            engine::GameObject* from, engine::GameObject* to,
                                            double seconds) {
        if (!source || !container)
            return;
        // The source joins the container before the flight starts, and an existing MissileVFX on
        // it is reused rather than doubled.
        source->setParent(container);
        source->getOrAddComponent<MissileVFX>()->shotMissile(from, to, static_cast<float>(seconds),
                                                            {});
    };
    MenuHooks& menu = MenuHooks::current();
    menu.placeCampaignButtonParts = [](engine::GameObject& button) {
        buildCampaignButtonHighlight(button);
    };
    menu.placeCampaignScreen = [](engine::GameObject& root) {
        buildCampaignScreen(root);
        buildUnlockCampaignAnim(root);
    };
    // The init-capture copies the earlier handler before the assignment replaces it. Reading
    // menu.campaign inside the lambda instead would make it call itself without end.
    menu.campaign = [fallback = menu.campaign](const std::string& operation, bool argument) {
        // These two are settled before the screen is looked up, so the unlock animation works even
        // when no CampaignUI is current.
        if (operation == "UnlockCampaignAnim.init" ||
            operation == "UnlockCampaignAnim.checkShowAnims") {
            if (UnlockCampaignAnim* unlock = UnlockCampaignAnim::current())
                operation == "UnlockCampaignAnim.init" ? unlock->init() : unlock->checkShowAnims();
            else if (fallback)
                fallback(operation, argument);
            return;
        }
        // With the popup not open the request is dropped, and the fallback is not asked.
        if (operation == "CampaignSelect.init") {
            if (CampaignSelectController* select = openSelection())
                select->init();
            return;
        }
        CampaignUI* screen = CampaignUI::current();
        if (!screen) {
            if (fallback)
                fallback(operation, argument);
            return;
        }
        // The map is looked up only for "showMapEffects": true shows its effects, false hides
        // them. If the screen has no map or the map has no MapUI, the pointer is null and the
        // request goes to the fallback, as an unknown name does.
        if (operation == "startShowCampaign")
            screen->startShowCampaign(argument);
        else if (operation == "startHideCampaign")
            screen->startHideCampaign(argument);
        else if (operation == "startTransitionExit")
            screen->startTransitionExit();
        else if (operation == "setMouseScroll")
            screen->setEnableMouseScroll(argument);
        else if (operation == "onOutOfFocus")
            screen->onOutOfFocus();
        else if (MapUI* map = operation == "showMapEffects" && screen->_map
                                  ? screen->_map->getComponent<MapUI>()
                                  : nullptr)
            argument ? map->showVFX() : map->hideVFX();
        else if (fallback)
            fallback(operation, argument);
    };
    CollectionViewHooks::current().showMissionBriefCurrentSelected = [] {
        CampaignUI::showMissionBriefCurrentSelected();
    };
    // A purchase made while the selection popup is absent refreshes nothing here.
    BuyingHooks::current().campaignUpdateOnPurchase = [] {
        CampaignSelectController* select = openSelection();
        if (CampaignSelectScrollUI* scroll = select ? select->_campaignScroll.get() : nullptr)
            scroll->updateOnPurchase();
    };
}

}  // namespace qm
