#include "sim_ui.h"

#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "battle/flow/opponent.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/game_instance.h"
#include "core/user/user_services.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "modes/script/script_runner.h"
#include "random_player.h"
#include "shell/audio_manager.h"
#include "render/offscreen_renderer.h"
#include "sim_battle.h"
#include "sim_setup.h"
#include "sim_shots.h"
#include "platform/input_file.h"
#include "platform/json_reader.h"

namespace qm::sim {

namespace {

constexpr int EXIT_USAGE = 2;
// At most this many frames of the battle's start (its starting cards, the first draws, side b's
// turn when it begins) before the first step.
constexpr int START_FRAMES = 600;

OpponentPtr makePlayer(BattleController& controller, const std::string& kind, std::uint64_t seed) {
    if (kind == "ai")
        return std::make_unique<AIPlayer>(controller);
    if (kind == "random")
        return std::make_unique<RandomPlayer>(controller, seed);
    return std::make_unique<Opponent>(controller);
}

}  // namespace

int runUiScript(const std::string& file, const std::string& pngDir, std::ostream& out,
                std::ostream& err) {
    std::string text;
    try {
        text = platform::readInputFile(file);
    } catch (const platform::InputFileError& e) {
        err << "ui: " << e.what() << "\n";
        return EXIT_USAGE;
    }
    // Nesting past the reader's limit is refused here, before the steps are written back.
    const nlohmann::json doc = platform::readJsonOrDiscarded(text);
    const auto usage = [&err, &file](const std::string& why) {
        err << "ui " << file << ": " << why << "\n";
        return EXIT_USAGE;
    };
    if (doc.is_discarded() || !doc.is_object())
        return usage("the script is not a JSON object");
    const nlohmann::json steps = doc.value("steps", nlohmann::json::array());
    const ScriptParse parsed = parseScript(steps.dump());
    if (!parsed.error.empty())
        return usage(parsed.error);
    const std::string opponent = doc.value("opponent", std::string("ai"));
    if (opponent != "ai" && opponent != "random" && opponent != "none")
        return usage("\"opponent\" is ai, random or none");
    const nlohmann::json seedValue = doc.contains("seed") ? doc["seed"] : nlohmann::json(1u);
    if (!seedValue.is_number_integer() || (!seedValue.is_number_unsigned() && seedValue.get<std::int64_t>() < 0))
        return usage("\"seed\" is a whole number, 0 or more");
    const std::uint64_t seed = seedValue.get<std::uint64_t>();
    for (const ScriptStep& step : parsed.steps)
        if (step.kind == ScriptStep::Kind::Shot && pngDir.empty())
            return usage("a \"shot\" needs --png DIR");

    ScreenShots shots(ShotPlan{.dir = pngDir, .moments = {}});
    SimBattle::Screen screen = shots.screen(seed, false);
    UserServices::installCardServices();
    std::uint32_t sides = 0;
    Opponent::computerPlayerFactory = [&sides, &opponent, seed](BattleController& c) -> OpponentPtr {
        // The controller makes side a's player first; side a makes no move of its own.
        return makePlayer(c, sides++ == 0 ? std::string("none") : opponent, seed);
    };
    int code = 0;
    try {
        SimBattle battle(doc.contains("game") ? doc["game"] : gameBody(seed), SIDE_A_USER_ID, true,
                         true, screen);
        // The screen's sounds reach the engine's audio (and its recorder) through the client's
        // audio manager, as in the client.
        engine::Engine::current().createObject("AudioManager")->addComponent<AudioManager>();
        battle.start(false);
        // The steps begin on side a's first turn.
        for (int i = 0; i < START_FRAMES && !(battle.waitsForMove() && battle.instance().IsPlayerTurn());
             ++i)
            battle.frame();
        ScriptRunOptions options;
        options.outDir = pngDir;
        // The window's pace: a drag's moves come as fast as a hand makes them.
        options.dt = 1.0 / 60.0;
        if (!pngDir.empty())
            options.writePng = [](engine::Engine& engine, const std::string& path) {
                return render::renderToPng(engine, 1920, 1080, path);
            };
        std::size_t printed = 0;
        options.reportFirst = [&battle, &printed](std::ostream& o) {
            const std::vector<nlohmann::json> log = battle.moveLog();
            for (; printed < log.size(); ++printed)
                o << log[printed].dump() << "\n";
        };
        const ScriptOperations none;
        ScriptRunner runner(engine::Engine::current(), out, err, std::move(options), none);
        code = runner.run(parsed.steps);
        out << "state: " << hex(battle.signature()) << "\n";
    } catch (const std::exception& e) {
        err << "ui " << file << ": " << e.what() << "\n";
        code = EXIT_USAGE;
    }
    Opponent::computerPlayerFactory = nullptr;
    return code;
}

}  // namespace qm::sim
