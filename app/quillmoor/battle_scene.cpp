/*
 * Makes a local battle out of a game body and brings it to the screen by one of two ways.
 * buildBattle sets up everything itself, from content and card factory to canvas and battle
 * screen, while enterLocalBattle makes only the game instance and its record and hands them to
 * StartBattle, so it counts on a client that is already set up. Both turn exceptions thrown while
 * the body is built or read into a returned reason, and an empty string means success.
 */
#include "battle_scene.h"

#include <exception>
#include <memory>

#include "battle/flow/opponent.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/game_instance.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_screen_template.h"
#include "battle/flow/battle_info.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/session/battle_session.h"
#include "battle/view/session/start_battle.h"
#include "core/content/card.h"
#include "market/champions_manager.h"
#include "core/user/user.h"
#include "core/user/user_champion.h"
#include "engine/assets/asset_catalog.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/ui_factory.h"
#include "sim_setup.h"
#include "sim_tutorial.h"
#include "tutorial/battles/tutorial_battle_starter.h"
#include "tutorial/tutorial_hook_installer.h"
#include "ui/card_factory.h"
#include "ui/card_view_templates.h"

namespace qm::app {

// A failure returns at once and leaves in place what the earlier steps installed. That includes
// the main catalogue pointer, which refers to the caller's `catalog`, so the caller must keep it
// alive while the battle runs.
std::string buildBattle(const std::string& content, std::uint64_t seed,
                        engine::AssetCatalog& catalog, int tutorial) {
    try {
        sim::installContent(content);
    } catch (const std::exception& e) {
        return std::string("no content: ") + e.what();
    }
    sim::useContentTexts();
    engine::AssetCatalog::setMain(&catalog);
    engine::Engine& engine = engine::Engine::current();
    registerCardViewTemplates();
    engine::GameObject* factoryObject = engine.instantiate("CardFactory");
    CardFactory* factory = factoryObject ? factoryObject->getComponent<CardFactory>() : nullptr;
    if (!factory)
        return "the CardFactory template gives no factory";
    loadCardFactoryArt(*factory);

    std::shared_ptr<GameInstance> instance;
    try {
        // A tutorial ignores the seed: tutorial 2 asks for the body with 1002. The hooks are
        // installed and the tutorial enabled before that body is turned into an instance.
        if (tutorial > 0) {
            TutorialHookInstaller::install();
            if (!TutorialBattleStarter::enableForLocalBattle(tutorial))
                return "no tutorial battle " + std::to_string(tutorial);
            instance = GameInstance::FromGameBody(sim::TutorialBattles::body(
                static_cast<std::uint64_t>(1000 + tutorial), sim::SIDE_A_USER_ID));
        } else {
            instance = GameInstance::FromGameBody(sim::gameBody(seed));
        }
    } catch (const std::exception& e) {
        return std::string("no battle: ") + e.what();
    }
    if (!instance)
        return "the seed's game body makes no battle";
    // Set before the screen is created, so that side a is already the local user by then; the
    // tutorial body above is made with the same id.
    User::currentUserId = sim::SIDE_A_USER_ID;
    // Side a is the person's: its computer player plays only under autoplay.
    Opponent::computerPlayerFactory = [](BattleController& controller) -> OpponentPtr {
        return std::make_unique<AIPlayer>(controller);
    };
    registerBattleScreenTemplate();
    // The battle's background, banner, timer and enemy defeat; its result over the board, since
    // no view manager runs here.
    BattleSession::install();
    BattleScreen::sessionHooks.openResultView = BattleSession::openResultOverBoard;
    engine::GameObject* canvas = engine::UiFactory::canvas("Canvas", {1920.f, 1080.f});
    engine::GameObject* root = engine.instantiate(BattleScreen::TEMPLATE, canvas);
    BattleScreen* screen = root ? root->getComponent<BattleScreen>() : nullptr;
    if (!screen)
        return "the battle screen template gives no screen";
    screen->create(instance);
    return {};
}

std::string enterLocalBattle(std::uint64_t seed) {
    const std::int64_t userId = User::getCurrentUserId();
    std::shared_ptr<GameInstance> instance;
    try {
        nlohmann::json body = sim::gameBody(seed);
        // Replaced before the body is parsed, so that the instance is built with the signed-in
        // user as its challenger.
        body["challenger"]["user"]["id"] = userId;
        instance = GameInstance::FromGameBody(body);
    } catch (const std::exception& e) {
        return std::string("no battle: ") + e.what();
    }
    // The challenger is dereferenced below, so an instance without one is refused here as well.
    if (!instance || !instance->challenger)
        return "the seed's game body makes no battle";
    installComputerPlayer();
    auto info = std::make_shared<BattleInfo>();
    info->createdByCommandLine = true;
    // The user's own record of the champion, when owned, gives the victory its level bar.
    const auto champion = instance->challenger->champion();
    // A champion the user does not own leaves the record's `userChampion` unset. An owned one is
    // cloned, so the battle's record does not share the user's object.
    if (champion && champion->card)
        if (const auto owned = ChampionsManager::getUserChampion(champion->card->idString))
            info->userChampion = owned->clone();
    // Both pointers are moved away here, so neither may be used after this call.
    StartBattle::enterBattle(std::move(info), std::move(instance));
    return {};
}

}  // namespace qm::app
