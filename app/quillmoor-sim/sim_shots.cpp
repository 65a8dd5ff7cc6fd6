/*
 * Turns a list of wanted moments into PNG pictures and text dumps taken while simulated battles
 * run. The parsers check words from the command line; ScreenShots keeps the sorted moments, with
 * next_ as the cursor into them. For each battle screen() rewinds the cursor and hooks take() in
 * after each frame. take() shoots whatever has fallen due, and battleEnded() turns what is left
 * into problems. The asset catalogue and the font metrics are process-wide settings, held from
 * construction to destruction.
 */
#include "sim_shots.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "battle/flow/battle_info.h"
#include "battle/flow/battle_state.h"
#include "battle/rules/state/game_instance.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/effects/battle_effects_manager.h"
#include "battle/view/session/defeat_popup.h"
#include "core/services/data_store.h"
#include "engine/assets/asset_catalog.h"
#include "engine/engine.h"
#include "engine/text/font_metrics.h"
#include "engine/ui/tree_dump.h"
#include "render/free_type_fonts.h"
#include "render/offscreen_renderer.h"
#include "sim_setup.h"
#include "sim_view_check.h"
#include "ui/card_factory.h"
#include "ui/card_view_templates.h"

namespace qm::sim {

namespace {
constexpr int RESULT_FRAMES = 5;
constexpr double RESULT_FRAME_SECONDS = 0.1;
}  // namespace

std::filesystem::path sampleAssetsFolder() {
    // A variable set to an empty string counts as unset, so the built-in folder is used.
    if (const char* dir = std::getenv("QM_ASSETS_DIR"); dir && *dir)
        return dir;
    return QM_DEFAULT_ASSETS_DIR;
}

std::optional<std::vector<ShotMoment>> parseShots(const std::string& list, std::string& error) {
    std::vector<ShotMoment> moments;
    std::size_t at = 0;
    // The test is <= so that an empty list or a trailing comma still yields one empty word, which
    // is refused below: "start," reaches at == 6, its size.
    while (at <= list.size()) {
        const auto comma = std::min(list.find(',', at), list.size());
        const std::string word = list.substr(at, comma - at);
        at = comma + 1;
        if (word == "start" || word == "result") {
            moments.push_back({word == "start" ? 0 : ShotMoment::RESULT, word});
            continue;
        }
        int turn = 0;
        const char* first = word.data() + 5;
        const char* last = word.data() + word.size();
        // The whole word must be used up, so "turn:3x" fails on the pointer. A number too large
        // for int leaves turn at 0 and fails the last test, as "turn:0" does.
        if (word.rfind("turn:", 0) != 0 || std::from_chars(first, last, turn).ptr != last ||
            turn < 1) {
            error = "--shots takes start, turn:N (N from 1) and result, comma separated; not '" +
                    word + "'";
            return std::nullopt;
        }
        // The name comes from the number and not from the text, so "turn:03" is saved as turn-3.
        moments.push_back({turn, "turn-" + std::to_string(turn)});
    }
    // take() walks the moments with a single cursor, so they must be in turn order. start is 0 and
    // RESULT the largest int: "result,turn:4,start" becomes start, turn-4, result.
    std::stable_sort(moments.begin(), moments.end(),
                     [](const ShotMoment& a, const ShotMoment& b) { return a.turn < b.turn; });
    return moments;
}

// Only the first x splits the text, so "1x2x3" fails because the height stops short of the end.
// width and height may already have changed when this returns false; don't use them then.
bool parseScreenSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    const char* end = text.data() + text.size();
    const auto w = std::from_chars(text.data(), text.data() + x, width);
    const auto h = std::from_chars(text.data() + x + 1, end, height);
    return w.ec == std::errc() && h.ec == std::errc() && w.ptr == text.data() + x &&
           h.ptr == end && width > 0 && height > 0 &&
           width <= 8192 && height <= 8192;
}

ScreenShots::ScreenShots(ShotPlan plan)
    : plan_(std::move(plan)),
      catalog_(std::make_unique<engine::AssetCatalog>(
          engine::CatalogOptions{.folder = sampleAssetsFolder()})) {
    engine::AssetCatalog::setMain(catalog_.get());
    useContentTexts();
    // Labels laid out by the glyphs drawn, as in the client.
    engine::FontMetrics::setStandard(&render::FreeTypeFonts::system());
}

// Clears the global pointers before catalog_ is destroyed as a member, so that none is left
// pointing at a dead catalogue. The content texts are not taken back.
ScreenShots::~ScreenShots() {
    engine::FontMetrics::setStandard(nullptr);
    engine::AssetCatalog::setMain(nullptr);
}

namespace {
// An upper limit: art still pending after eight frames no longer holds the battle back.
constexpr int kArtFrames = 8;
}  // namespace

// Called once per battle. Both callbacks capture this, so the ScreenShots must outlive the
// returned screen. The new make wraps the one from battleScreen(): size and card art are set up
// first, then the original builds the views.
SimBattle::Screen ScreenShots::screen(std::uint64_t seed, bool withSeed) {
    SimBattle::Screen screen = battleScreen();
    next_ = 0;
    screen.make = [this, make = screen.make](const std::shared_ptr<GameInstance>& instance) {
        engine::Engine& engine = engine::Engine::current();
        engine.screen().setSize(plan_.width, plan_.height);
        // The card views take their art from the factory; it lives as long as the battle's engine.
        registerCardViewTemplates();
        if (engine::GameObject* object = engine.instantiate("CardFactory"))
            if (auto* factory = object->getComponent<CardFactory>())
                loadCardFactoryArt(*factory);
        // The views made next (the champions at once) take the art the factory holds: let its
        // loads land first, in frames that pass no game time.
        for (int i = 0; i < kArtFrames && catalog_->pendingCount() > 0; ++i)
            engine.frame();
        return make(instance);
    };
    screen.afterFrame = [this, seed, withSeed](SimBattle& battle) { take(battle, seed, withSeed); };
    return screen;
}

void ScreenShots::take(SimBattle& battle, std::uint64_t seed, bool withSeed) {
    if (next_ >= plan_.moments.size())
        return;
    const auto nameOf = [&](const ShotMoment& moment) {
        return (withSeed ? "seed" + std::to_string(seed) + "-" : std::string()) + moment.name;
    };
    // RESULT sorts after the turns, so those are done by now. The cursor moves on before the shot,
    // so a popup that fails to open is reported once and not tried again on later frames.
    if (plan_.moments[next_].turn == ShotMoment::RESULT) {
        if (battle.controller().battleFinished)
            takeResult(battle, nameOf(plan_.moments[next_++]));
        return;
    }
    if (battle.controller().GetBattleState() != BattleState::STATE_PLAY_TURN)
        return;
    // The >= lets one frame serve several moments: if the first playing frame already has
    // actualTurn 1, both start and turn-1 are shot from it.
    while (next_ < plan_.moments.size() && plan_.moments[next_].turn != ShotMoment::RESULT &&
           battle.instance().actualTurn >= plan_.moments[next_].turn)
        shoot(nameOf(plan_.moments[next_++]));
}

void ScreenShots::takeResult(SimBattle& battle, const std::string& name) {
    BattleScreen* screen = BattleScreen::find();
    engine::GameObject* canvas = screen ? screen->gameObject().parent() : nullptr;
    // The popup reads a battle record; the sim's battles leave the session as they found it.
    const bool hadRecord = DataStore::session().ExistData<BattleInfo>();
    if (canvas && openResultPopupOver(*canvas, battle.winner() == "a")) {
        // The popup's entry settles in a few frames.
        engine::Engine& engine = engine::Engine::current();
        for (int i = 0; i < RESULT_FRAMES; ++i)
            engine.step(RESULT_FRAME_SECONDS);
        shoot(name);
    } else {
        problems_.push_back("no shot " + name + ": no result popup over the screen");
    }
    // Done whether or not the popup opened, and only when there was no record before, so one the
    // session already held stays.
    if (!hadRecord)
        DataStore::session().RemoveData<BattleInfo>();
}

// The dump goes first, and a failure there leaves no picture for the moment. A failed render
// leaves the dump without its picture, and only finished pictures reach written_.
void ScreenShots::shoot(const std::string& name) {
    engine::Engine& engine = engine::Engine::current();
    std::error_code ec;
    // The error is not read here: a folder that could not be made shows up as a stream that failed
    // to open, and so as "cannot write".
    std::filesystem::create_directories(plan_.dir, ec);
    const auto png = plan_.dir / (name + ".png");
    const auto txt = plan_.dir / (name + ".txt");
    std::ofstream dump(txt, std::ios::binary);
    dump << engine::TreeDump::dump(engine);
    if (BattleScreen* screen = BattleScreen::find())
        if (BattleViewReferences* refs = screen->refs.get())
            if (BattleEffectsManager* effects = refs->effectsManager.get())
                dump << effects->describePlaying();
    if (!dump) {
        problems_.push_back("cannot write " + txt.string());
        return;
    }
    if (const std::string error = render::renderToPng(engine, plan_.width, plan_.height, png);
        !error.empty()) {
        problems_.push_back(png.string() + ": " + error);
        return;
    }
    written_.push_back(png);
}

void ScreenShots::battleEnded(std::uint64_t seed) {
    // Moves the cursor to the end, so a second call for the same battle adds nothing.
    for (; next_ < plan_.moments.size(); ++next_)
        problems_.push_back("seed " + std::to_string(seed) + ": no shot " +
                            plan_.moments[next_].name + ": the battle ended before it");
}

std::vector<std::string> ScreenShots::takeProblems() {
    // Hands the list over and leaves it empty, so each problem is reported once.
    return std::exchange(problems_, {});
}

}  // namespace qm::sim
