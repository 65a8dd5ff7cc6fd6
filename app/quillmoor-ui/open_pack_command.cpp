/*
 * Plays the reveal of an opened pack for a fixed number of frames, feeding timed clicks into the
 * popup, with a state line and a picture per frame. Arguments and timed steps are checked first;
 * then the process-wide hooks are reset, and content, pack definition and card data are put in
 * place before the popup is instantiated. In each frame the engine steps first, then the due
 * actions run, then the line and the picture are made, so a frame shows the state its actions
 * left. backState supplies the word for each card back.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/content/open_pack_data.h"
#include "core/content/record_json.h"
#include "core/services/data_store.h"
#include "core/text/text_environment.h"
#include "core/user/user_resources.h"
#include "engine/assets/asset_catalog.h"
#include "engine/engine.h"
#include "engine/recorder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/card_pack_manager.h"
#include "market/packs/card_back_refs.h"
#include "market/packs/next_pack_button.h"
#include "market/packs/open_pack_popup.h"
#include "market/packs/pack_card_break_ui.h"
#include "market/packs/pack_templates.h"
#include "market/market_hooks.h"
#include "platform/command_line.h"
#include "ui/ui_hooks.h"
#include "render/offscreen_renderer.h"
#include "tool_stage.h"
#include "ui/card_factory.h"
#include "ui/card_view_templates.h"
#include "widget_commands.h"

namespace qm::tools {

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// The first matching test wins, and the later stages of a turn are asked first: a back with both
// isCardTurned and cardFinishedTurning set reads "turned". The card id and the break count follow
// when present, so a finished card "wolf" with the count text "2" gives "turned(wolf)[2]".
std::string backState(const CardBackRefs& back) {
    std::string state;
    const auto* content = back.movableContentObject.get();
    if (!content || !content->activeSelf())
        state = "hidden";
    else if (back.cardFinishedTurning)
        state = "turned";
    else if (back.isCardTurned)
        state = "turning";
    else if (back.waitingToTurn)
        state = "waiting";
    else if (!back.presentationReady)
        state = "flying";
    else
        state = "presented";
    state += back.referenceIdCard.empty() ? "" : "(" + back.referenceIdCard + ")";
    // The count is printed only while its content is active, so a hidden one does not show up in
    // the report.
    const auto* part = back.packCardBreak.get();
    if (part && part->_content.get() && part->_content->activeSelf() && part->_countText.get())
        state += "[" + part->_countText->text() + "]";
    return state;
}

}  // namespace

UiToolResult runOpenPackCommand(const std::vector<std::string>& args) {
    std::string pack, dataFile, content, out;
    std::vector<std::string> at;
    double dt = 1.0 / 30.0;
    int frames = 90;
    CLI::App app("Plays the reveal of an opened pack frame by frame.", "quillmoor-ui open-pack");
    app.add_option("--pack", pack, "the pack definition (ID)")->required();
    app.add_option("--data", dataFile, "the opened cards as the status's \"openPackData\" (FILE)")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--at", at, "at T seconds: back:I, background, key:Escape or next (T:ACTION)");
    app.add_option("--content", content, "a content folder or archive (SOURCE)");
    app.add_option("--dt", dt, "seconds per frame (S)")->required()->check(CLI::PositiveNumber);
    app.add_option("--frames", frames, "frames to record (N)")
        ->required()
        ->check(CLI::Range(1, 10000));
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    // Parsed before the stage is built, so a bad --at ends with 2 without loading content.
    const auto steps = parseTimedSteps(at, {"back:", "background", "key:Escape", "next"});
    if (!steps)
        return finished(
            2, "", "--at: expected T:back:I, T:background, T:key:Escape or T:next\n" + app.help());

    // What an earlier command of this process installed must not answer for the screens here.
    UiHooks::restoreDefaults();
    MarketHooks::restoreDefaults();
    ToolStage stage;
    engine::Engine& engine = stage.engine;
    if (const std::string error = stage.installContent(content); !error.empty())
        return finished(1, "", error);
    auto definition = CardPackManager::getPackDefinition(pack);
    if (!definition)
        return finished(1, "", "no pack " + pack + "\n");
    std::ifstream in(dataFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Filled in place by readJsonText; a throw ends the run before anything reaches the session
    // store.
    auto data = std::make_shared<OpenPackData>();
    try {
        readJsonText(text.str(), *data);
    } catch (const std::exception& e) {
        return finished(1, "", dataFile + ": " + e.what() + "\n");
    }
    DataStore::session().UpdateOrAddData(data);
    // The pointer is also kept here, because every frame line prints its crafting essence.
    auto resources = std::make_shared<UserResources>();
    DataStore::session().UpdateOrAddData(resources);

    registerCardViewTemplates();
    registerPackTemplates();
    engine::GameObject* factoryObject = engine.instantiate("CardFactory");
    // Without a factory object or component the art is skipped and the run goes on.
    if (auto* factory = factoryObject ? factoryObject->getComponent<CardFactory>() : nullptr)
        loadCardFactoryArt(*factory);
    engine::GameObject* canvas = engine::UiFactory::canvas(
        "Canvas", {static_cast<float>(kWidth), static_cast<float>(kHeight)});
    engine::GameObject* root = engine.instantiate("Open Pack Popup", canvas);
    // The popup can close during the run, so it is held through a Ref that is asked again at each
    // use; an empty one is what prints "popup=closed".
    engine::Ref<OpenPackPopup> popup(root ? root->getComponent<OpenPackPopup>() : nullptr);
    if (!popup.get())
        return finished(1, "", "the Open Pack Popup template gives no popup\n");
    popup->startOpeningPack(definition);

    // The error code is not looked at here; a picture that cannot be written is reported by
    // shoot() for its frame.
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    UiToolResult result;
    auto& recorder = engine::Recorder::current();
    // The recorder is shared by the process, so it is emptied to keep earlier sounds out of
    // "heard". The cursor seen starts at 0 to match.
    recorder.clear();
    std::size_t seen = 0;
    std::size_t nextStep = 0;
    for (int i = 1; i <= frames; ++i) {
        engine.step(dt);
        std::string acted;
        // Steps are taken from the front and the loop stops at the first one not yet due, so
        // several can run in one frame: with --dt 0.5, steps at 0.6 and 0.9 both run in frame 2.
        // The 1e-9 covers rounding, as adding 0.1 ten times gives 0.9999999999999999 and a step at
        // 1.0 should still run in frame 10.
        while (nextStep < steps->size() && (*steps)[nextStep].at <= engine.time() + 1e-9) {
            const std::string& action = (*steps)[nextStep++].action;
            acted += (acted.empty() ? "" : ",") + action;
            // Asked anew for each action, since the one before may have closed the popup. The step
            // is still used up and named in "did".
            OpenPackPopup* p = popup.get();
            if (!p)
                continue;
            if (action == "background")
                p->onClickBackground();
            else if (action == "key:Escape")
                p->onClickBack();
            else if (action == "next") {
                // Called directly, not through the pointer, so the button's visibility is checked
                // here; a hidden button ignores the action.
                if (auto* next = p->_nextPackButton.get();
                    next && next->gameObject().activeInHierarchy())
                    next->onClick();
            } else {
                // Only the "back:I" form is left, and + 5 skips "back:", so "back:2" gives 2. A
                // negative number becomes huge in the cast and fails the range check, like an
                // index past the last back, and nothing is clicked.
                const auto index = static_cast<std::size_t>(std::atoi(action.c_str() + 5));
                if (index < p->cardBacks.size())
                    if (auto* back = p->cardBacks[index].get())
                        back->onClickBack();
            }
        }
        std::string line = "frame=" + std::to_string(i) + " t=" + fixed(engine.time());
        if (!acted.empty())
            line += " did=" + acted;
        if (OpenPackPopup* p = popup.get()) {
            line += std::string(" popup=") +
                    (p->state == OpenPackPopup::OpenPackState::VIEWING_CARDS ? "cards" : "backs") +
                    " input=" + (p->_enableInput ? "1" : "0") + " backs=";
            for (std::size_t b = 0; b < p->cardBacks.size(); ++b)
                if (auto* back = p->cardBacks[b].get())
                    line += (b ? "," : "") + backState(*back);
            // "waiting" means the button is active but its canvas group is fully transparent; an
            // alpha other than 0, or no group, counts as shown.
            auto* next = p->_nextPackButton.get();
            line += std::string(" next=") +
                    (next && next->gameObject().activeInHierarchy()
                         ? (next->canvasGroup.get() && next->canvasGroup->alpha == 0.f ? "waiting"
                                                                                       : "shown")
                         : "hidden");
        } else {
            line += " popup=closed";
        }
        line += " essence=" + std::to_string(resources->getCraftingEssence());
        const std::string heard = ToolStage::heardSince(
            seen, {"sfx", "loop sfx", "stop loop sfx", "reward flight", "tutorial", "exit"});
        if (!heard.empty())
            line += " heard=" + heard;
        // A failed picture sets the exit code to 1 but does not stop the loop, so the later frames
        // and their lines still come out.
        if (const std::string error = stage.shoot(out, "open-pack", i, kWidth, kHeight);
            !error.empty()) {
            result.exitCode = 1;
            result.err += error + "\n";
        }
        result.out += line + "\n";
    }
    // root is a plain pointer that says nothing about whether its object still exists. The Ref
    // does, so root is destroyed only while the popup is still there.
    if (engine::GameObject* r = root && popup.get() ? root : nullptr)
        engine.destroy(r);
    if (factoryObject)
        engine.destroy(factoryObject);
    // A last step runs after the destroy calls, while the stage and its engine still exist.
    engine.step(dt);
    return result;
}

}  // namespace qm::tools
