// quillmoor-ui battle: the battle screen over the seed's battle, off-screen.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "battle/flow/battle_settings.h"
#include "battle/flow/opponent.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_hud_widgets.h"
#include "battle/view/battle_screen_template.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/battle_view_user_references.h"
#include "battle/view/session/battle_settings_controller.h"
#include "battle/view/session/defeat_popup.h"
#include "core/content/card_services.h"
#include "core/user/user_services.h"
#include "core/content/json_tools.h"
#include "core/text/text_environment.h"
#include "core/user/user.h"
#include "engine/assets/asset_catalog.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/task.h"
#include "engine/ui/ui_factory.h"
#include "platform/command_line.h"
#include "render/offscreen_renderer.h"
#include "ui/tooltip_core.h"
#include "sim_setup.h"
#include "ui/card_factory.h"
#include "ui/card_view_templates.h"
#include "tool_stage.h"
#include "widget_commands.h"

namespace qm::tools {

namespace {

// The other side's equipment use as the flow plays it on the screen: the panel shows on the
// equipment's icon, zooms, waits, flies to the target and fades out.
std::string startEquipmentUse(BattleScreen& screen, GameInstance& instance) {
    // Gives a message when a piece is missing, or an empty string once the animation has started.
    // Nothing has been played by then: the zoom, the pause, the flight and the fade advance only
    // as the caller steps the engine.
    const GameUser* user = instance.GetOpponent();
    const auto champion = user ? user->champion() : nullptr;
    // Only the first equipment is used, and its entry may be null even when the list is not empty.
    if (!champion || champion->equipmentInstances.empty() || !champion->equipmentInstances[0])
        return "the opponent's champion has no equipment";
    const GameUser* player = instance.GetPlayer();
    // The target is slot 0 of the player's champion side. It is looked up before the panel is
    // shown, so a missing target leaves the screen unchanged.
    const CardSlotPtr target =
        player ? instance.getCardSlot(instance.getSlotSlotType(player), 0) : nullptr;
    if (!target)
        return "the player has no champion slot";
    const CardInstance& equipment = *champion->equipmentInstances[0];
    if (!screen.GetEquipmentImage(equipment, false))
        return "the opponent's equipment has no icon";
    const CardObject tooltip = screen.showEquipmentDetails(*user, equipment, true);
    if (!tooltip)
        return "the equipment panel did not show";
    ZoomOption zoom = BattleSettings::GetScaledEquipmentZoomOptions();
    // Makes the horizontal zoom position positive whatever its sign in the settings, so -300
    // becomes 300; the other zoom options stay as they are.
    zoom.ZoomPos.x = std::fabs(zoom.ZoomPos.x);
    // The callbacks run after this function has returned, so they hold copies of this pointer, the
    // tooltip and the target. The screen itself must stay alive until the last of them has run.
    BattleScreen* s = &screen;
    // Each stage is started from the end of the one before: the zoom's callback starts the task,
    // the task waits and starts the flight, and the flight's callback starts the fade. The flight
    // takes as long as the zoom, because it reuses ZoomTime.
    screen.zoomEquipmentTooltip(tooltip, zoom, [s, tooltip, target, time = zoom.ZoomTime] {
        s->startTask([s, tooltip, target, time]() -> engine::Task {
            co_await engine::seconds(BattleSettings::GetScaledEquipmentZoomPauseTime());
            s->flyEquipmentTooltip(tooltip, *target, time, [s, tooltip] {
                s->fadeOutEquipmentTooltip(tooltip, BattleSettings::GetScaledEquipmentFadeOutTime(),
                                           {});
            });
        });
    });
    return "";
}

// The hover tooltip of the player's first blood ability, due after its delay.
std::string holdEquipmentHover(BattleScreen& screen) {
    BattleViewReferences* refs = screen.refs.get();
    BattleViewUserReferences* player = refs ? refs->getUserRefs(true) : nullptr;
    BattleBloodAbility* widget =
        player && !player->abilities.empty() ? player->abilities[0].get() : nullptr;
    // Each link from the screen to the tooltip may be null or empty, and all such cases end in the
    // same message.
    TooltipCore* tooltip = widget ? widget->tooltip.get() : nullptr;
    if (!tooltip)
        return "the player's first blood ability has no tooltip";
    // This only asks for the tooltip; the caller has to step the engine past its delay before it
    // shows.
    tooltip->setToShow();
    return "";
}

}  // namespace

UiToolResult runBattleCommand(const std::vector<std::string>& args) {
    std::string out;
    std::string content;
    std::string screenSize = "1920x1080";
    std::uint64_t seed = 3;
    int frames = 30;
    double dt = 0.1;
    std::string result;
    // Negative means not asked for. Zero is a valid request, a shot right as the use starts, which
    // is why the later tests are >= 0.0.
    double equipmentUse = -1.0;
    bool equipmentHover = false;
    CLI::App app("Renders the battle screen over a seed's battle.", "quillmoor-ui battle");
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    app.add_option("--seed", seed, "the battle's seed (S)");
    app.add_option("--content", content, "a content folder or archive (SOURCE)");
    app.add_option("--screen", screenSize, "the picture's size (WxH)");
    app.add_option("--frames", frames, "frames played before the shot (N)")
        ->check(CLI::Range(0, 100000));
    app.add_option("--dt", dt, "seconds per frame (S)")->check(CLI::PositiveNumber);
    // The option is kept in a variable because both equipment options below exclude it. They do
    // not exclude each other.
    CLI::Option* resultOption = app.add_option(
           "--result", result,
           "the result popup (victory|defeat) or the settings panel (settings) over the board")
        ->check(CLI::IsMember({"victory", "defeat", "settings"}));
    app.add_option("--equipment-use", equipmentUse,
                   "shot this many seconds into the opponent's use of its first equipment on the "
                   "player's champion (S)")
        ->check(CLI::NonNegativeNumber)
        ->excludes(resultOption);
    app.add_flag("--equipment-hover", equipmentHover,
                 "shot with the pointer held on the player's first blood ability, its equipment "
                 "panel shown")
        ->excludes(resultOption);
    // The arguments are parsed from the first one on, so the caller passes them without the
    // command word.
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    int width = 0, height = 0;
    // Both numbers must be read and be at least 1: "1920" yields only one number and "0x1080" a
    // width of 0, so both are refused.
    if (std::sscanf(screenSize.c_str(), "%dx%d", &width, &height) != 2 || width < 1 || height < 1)
        return finished(2, "", "--screen wants WxH\n");

    engine::Engine engine;
    engine.useManualClock();
    engine.screen().setSize(width, height);
    engine::AssetCatalog catalog(engine::CatalogOptions{.folder = sampleAssetsFolder()});
    plugMainCatalog(&catalog);
    struct Restore {
        // Puts the process-wide settings back on each return below. The guard is declared after
        // the catalog, so it is destroyed first and the main catalog is unplugged while the
        // catalog still exists.
        ~Restore() {
            plugMainCatalog(nullptr);
            TextEnvironment::archiveEntry = nullptr;
            Opponent::computerPlayerFactory = nullptr;
            User::currentUserId = -1;
            CardServices::restoreDefaults();
        }
    } restore;
    if (std::string error = installContentTexts(content); !error.empty())
        return finished(1, "", error + "\n");
    registerCardViewTemplates();
    engine::GameObject* factoryObject = engine.instantiate("CardFactory");
    CardFactory* factory = factoryObject ? factoryObject->getComponent<CardFactory>() : nullptr;
    if (!factory)
        return finished(1, "", "the CardFactory template gives no factory\n");
    loadCardFactoryArt(*factory);

    // The champions' unlocked blood abilities come from the content's levels, as the client
    // and the simulator read them; without, each lookup is a failed assertion.
    UserServices::installCardServices();
    std::shared_ptr<GameInstance> instance;
    try {
        // A battle can fail to start in two ways, by an exception or by a null instance, and both
        // end with exit code 1.
        instance = GameInstance::FromGameBody(sim::gameBody(seed));
    } catch (const std::exception& e) {
        return finished(1, "", std::string("no battle: ") + e.what() + "\n");
    }
    if (!instance)
        return finished(1, "", "the seed's game body makes no battle\n");
    // The battle is seen from side A. This and the computer player's factory are set before the
    // screen is created over the battle.
    User::currentUserId = sim::SIDE_A_USER_ID;
    Opponent::computerPlayerFactory = [](BattleController& controller) -> OpponentPtr {
        return std::make_unique<AIPlayer>(controller);
    };

    registerBattleScreenTemplate();
    // The canvas keeps its 1920x1080 size whatever --screen asks for; only the engine's screen and
    // the picture take the requested size.
    engine::GameObject* canvas = engine::UiFactory::canvas("Canvas", {1920.f, 1080.f});
    engine::GameObject* root = engine.instantiate(BattleScreen::TEMPLATE, canvas);
    BattleScreen* screen = root ? root->getComponent<BattleScreen>() : nullptr;
    if (!screen)
        return finished(1, "", "the battle screen template gives no screen\n");
    screen->create(instance);
    // The defaults play 30 frames of 0.1 s, so 3 s of game time; with --frames 0 the battle is not
    // advanced here.
    for (int i = 0; i < frames; ++i)
        engine.step(dt);
    if (equipmentHover) {
        if (std::string error = holdEquipmentHover(*screen); !error.empty())
            return finished(1, "", error + "\n");
        // Eight fixed steps of 0.1 s give the tooltip 0.8 s to appear. They do not use --dt, so a
        // tiny frame time cannot end the wait before the delay is over.
        for (int i = 0; i < 8; ++i)
            engine.step(0.1);
    }
    if (equipmentUse >= 0.0) {
        if (std::string error = startEquipmentUse(*screen, *instance); !error.empty())
            return finished(1, "", error + "\n");
        // The small tolerance absorbs rounding: eight additions of 0.1 give slightly less than
        // 0.8, and without it 0.8 s would take a ninth step. A time between two frames is rounded
        // up, so 0.25 s at 0.1 s per frame plays three steps.
        for (double t = 0.0; t < equipmentUse - 1e-9; t += dt)
            engine.step(dt);
    }
    if (!result.empty()) {
        engine::GameObject* over = nullptr;
        // The settings panel's template is registered only when it is asked for. The other two
        // words open the result popup, with victory as the flag.
        if (result == "settings") {
            BattleSettingsController::registerTemplate();
            over = engine.instantiate(BattleSettingsController::TEMPLATE, canvas);
        } else {
            over = openResultPopupOver(*canvas, result == "victory");
        }
        if (!over)
            return finished(1, "", "no template for " + result + "\n");
        // Gives the popup or panel five frames on the canvas before the shot; with the default
        // frame time that is half a second.
        for (int i = 0; i < 5; ++i)
            engine.step(dt);
    }

    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    // The first matching case names the files, so a run with both equipment options writes
    // battle_equipment. Separate names let the different shots share one folder.
    const std::string name = equipmentUse >= 0.0 ? "battle_equipment"
                             : equipmentHover    ? "battle_equipment_hover"
                             : result.empty()    ? "battle"
                                                 : "battle_" + result;
    const auto base = std::filesystem::path(out) / name;
    std::string dump;
    // The dump and the picture are taken from the same frame, with no step between them and before
    // the screen is destroyed.
    appendTreeDump(engine, *canvas, dump);
    std::ofstream(base.string() + ".txt") << dump;
    const std::string error = render::renderToPng(engine, width, height, base.string() + ".png");
    // The screen goes before the card factory, and the last step runs while the catalog and the
    // other settings are still in place.
    engine.destroy(root);
    engine.destroy(factoryObject);
    engine.step(dt);
    if (!error.empty())
        return finished(1, "", "battle.png: " + error + "\n");
    return finished(0, base.string() + ".png\n", "");
}

}  // namespace qm::tools
