/*
 * Records the opening of one card zoom as text lines and PNG pictures. The options choose the
 * card, the content, the time step and the frame count; content and card templates are installed,
 * the card is looked up, and a zoom is opened from a clicked card placed on a canvas. The engine
 * then moves one fixed step per frame, and each frame adds a line to the result and writes a
 * picture. The setup order matters: catalogue and content come before the card factory, and the
 * factory before the zoom. A failed setup step returns code 1 with a reason, while a failed
 * picture lets the recording go on.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "battle/flow/battle_settings.h"
#include "battle/rules/state/card_instance.h"
#include "core/content/ally.h"
#include "core/content/champion.h"
#include "core/content/equipment.h"
#include "core/content/json_tools.h"
#include "core/content/relic.h"
#include "core/content/spell.h"
#include "core/text/text_environment.h"
#include "core/text/text_manager.h"
#include "engine/assets/asset_catalog.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "platform/command_line.h"
#include "render/offscreen_renderer.h"
#include "sim_setup.h"
#include "ui/abilities_zoom_controller.h"
#include "ui/card_factory.h"
#include "ui/card_view_templates.h"
#include "ui/ui_hooks.h"
#include "ui/cards_zoom_factory.h"
#include "ui/zoom_controller.h"
#include "ui/zoomed_card.h"
#include "tool_stage.h"
#include "widget_commands.h"

namespace qm::tools {

namespace {

// Size of both the canvas and the pictures. ToolBattleView repeats the same numbers for its two
// panels, so a change here has to be made there too.
constexpr int kWidth = 1280, kHeight = 720;

struct ZoomOptions {
    std::string card;
    std::string content;
    std::string out;
    bool battle = false;
    double dt = 1.0 / 60.0;
    int frames = 40;
};

// A battlefield with its zoom container and drag panel, on the tool's canvas.
class ToolBattleView : public ZoomBattleView {
  public:
    // Both panels cover the whole canvas, and the container is created first, following the order
    // of the fields. The view only borrows these pointers and destroys nothing, so it must not be
    // used after the canvas is gone.
    explicit ToolBattleView(engine::GameObject* canvas)
        : container_(engine::UiFactory::object("FieldZoomContainer", canvas, {1280.f, 720.f})),
          drag_(engine::UiFactory::object("DragPanel", canvas, {1280.f, 720.f})),
          canvas_(canvas->getComponent<engine::Canvas>()) {}
    engine::GameObject* fieldZoomContainer() override { return container_; }
    engine::GameObject* zoomDragPanel() override { return drag_; }
    engine::Canvas* battleCanvas() override { return canvas_; }
    std::string skinIdOf(bool) override { return {}; }

  private:
    engine::GameObject* container_;
    engine::GameObject* drag_;
    engine::Canvas* canvas_;
};

}  // namespace

// Returns null when no list has the id. Once a list has given a match the later lists are passed
// over, so an id held by both an ally and a spell gives the ally; within one list the loop runs to
// its end, so the last match wins.
std::shared_ptr<Card> findSampleCard(const std::string& id) {
    std::shared_ptr<Card> found;
    // Generic because each list has its own element type; assigning to `found` converts the match
    // to the common Card pointer.
    auto look = [&](auto list) {
        if (list && !found)
            for (const auto& c : *list)
                if (c && c->idString == id)
                    found = c;
    };
    look(JsonTools::getList<Ally>(false));
    look(JsonTools::getList<Spell>(false));
    look(JsonTools::getList<Champion>(false));
    look(JsonTools::getList<Equipment>(false));
    look(JsonTools::getList<Relic>(false));
    return found;
}

UiToolResult runZoomCommand(const std::vector<std::string>& args) {
    ZoomOptions o;
    CLI::App app("Records a card zoom frame by frame.", "quillmoor-ui zoom");
    app.add_option("--card", o.card, "the card (ID)")->required();
    app.add_option("--content", o.content, "a content folder or archive (SOURCE)");
    app.add_flag("--battle", o.battle, "a zoom of the card in play on the battlefield");
    app.add_option("--dt", o.dt, "seconds per frame (S)")->required()->check(CLI::PositiveNumber);
    app.add_option("--frames", o.frames, "frames to record (N)")->required()->check(CLI::Range(1, 10000));
    app.add_option("--out", o.out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);

    engine::Engine engine;
    // The step calls move the time, so slow rendering between two frames does not stretch the
    // recorded animation.
    engine.useManualClock();
    engine::AssetCatalog catalog(engine::CatalogOptions{.folder = sampleAssetsFolder()});
    plugMainCatalog(&catalog);
    // Clears the global catalogue pointer and the text hook on every way out, the early error
    // returns included. It is declared after `catalog`, so it is destroyed before it and the
    // global never points at a dead catalogue.
    struct Restore {
        ~Restore() {
            plugMainCatalog(nullptr);
            TextEnvironment::archiveEntry = nullptr;
        }
    } restore;
    try {
        sim::installContent(o.content.empty() ? std::filesystem::path(QM_DEFAULT_CONTENT)
                                              : std::filesystem::path(o.content));
    } catch (const std::exception& e) {
        return finished(1, "", std::string("no content: ") + e.what() + "\n");
    }
    sim::useContentTexts();
    registerCardViewTemplates();
    engine::GameObject* factoryObject = engine.instantiate("CardFactory");
    CardFactory* factory = factoryObject ? factoryObject->getComponent<CardFactory>() : nullptr;
    if (!factory)
        return finished(1, "", "the CardFactory template gives no factory\n");
    loadCardFactoryArt(*factory);
    std::shared_ptr<Card> card = findSampleCard(o.card);
    if (!card)
        return finished(1, "", "no card " + o.card + "\n");

    engine::GameObject* canvas = engine::UiFactory::canvas(
        "Canvas", {static_cast<float>(kWidth), static_cast<float>(kHeight)});
    // The clicked card: bottom left, at its book scale.
    engine::GameObject* selected = engine::UiFactory::object("Clicked", canvas, {200.f, 280.f});
    // Taken from the canvas centre, the card spans x -520 to -320 and y -300 to -20, inside the
    // half size of 640 by 360.
    engine::UiFactory::place(*selected, {-420.f, -160.f}, {200.f, 280.f});
    ToolBattleView battle(canvas);
    // The popups' parent laid out before the zoom reads positions in it.
    if (auto& modal = UiHooks::current().modalViews)
        modal();
    // This step counts in the engine's time too, so the `t` printed for frame 1 already includes
    // it.
    engine.step(o.dt);

    engine::GameObject* view = nullptr;
    if (o.battle) {
        auto instance = CardInstance::BuildCardInstance(card->idString, *card, false);
        // Marked as in play before the factory receives it. A null instance leaves `view` null and
        // ends in the "no zoom" error below.
        if (instance)
            instance->inPlay = true;
        ZoomOption options;
        view = instance ? CardsZoomFactory::OnCardSelected(battle, instance, selected, &options)
                        : nullptr;
    } else {
        view = CardsZoomFactory::OnCardSelected(card, selected, nullptr);
    }
    if (!view)
        return finished(1, "", "no zoom of " + o.card + "\n");
    // The zoom may go away while it is being recorded. These handles are asked again in each
    // frame, so a destroyed card is written as "card=gone" instead of being read through a stale
    // pointer.
    engine::Ref<engine::GameObject> zoomView(view);
    auto* zoomed = view->getComponentInChildren<ZoomedCard>(true);
    engine::Ref<engine::GameObject> zoomedCard(zoomed ? &zoomed->gameObject() : nullptr);
    auto* controller = view->getComponent<ZoomController>();
    engine::Ref<ZoomController> zoomController(controller);

    // With an error code passed in, a folder that cannot be made does not throw; trouble with
    // writing is gathered picture by picture below.
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    UiToolResult result;
    for (int i = 1; i <= o.frames; ++i) {
        // Stepping comes first, so the line and the picture of a frame show the same state, and
        // frame 1 is already one step into the zoom.
        engine.step(o.dt);
        std::string line = "frame=" + std::to_string(i) + " t=" + fixed(engine.time());
        if (engine::GameObject* c = zoomedCard.get()) {
            const engine::Vector3 p = c->transform().localPosition();
            line += " pos=(" + fixed(p.x) + "," + fixed(p.y) + "," + fixed(p.z) + ")" +
                    " scale=" + fixed(c->transform().localScale().x);
        } else {
            line += " card=gone";
        }
        // Without a controller the line has no backdrop or details at all; with a controller but
        // no blocker image, the backdrop is written as 0.
        if (ZoomController* z = zoomController.get()) {
            const engine::Image* blocker = z->blockerImage.get();
            const AbilitiesZoomController* details = z->abilitiesZoomController.get();
            line += " backdrop=" + fixed(blocker ? blocker->color().a : 0.f) +
                    " details=" + (details && details->isShowing() ? "1" : "0");
        }
        char name[32];
        // Frame 7 gives zoom-007.png. From frame 1000 on the names grow longer and no longer sort
        // in frame order; the highest, zoom-10000.png, still fits the buffer.
        std::snprintf(name, sizeof name, "zoom-%03d.png", i);
        const auto file = std::filesystem::path(o.out) / name;
        const std::string error = render::renderToPng(engine, kWidth, kHeight, file.string());
        // One failed picture sets the exit code, but the later frames and their lines are still
        // produced.
        if (!error.empty()) {
            result.exitCode = 1;
            result.err += std::string(name) + ": " + error + "\n";
        }
        result.out += line + "\n";
    }
    if (engine::GameObject* z = zoomView.get())
        engine.destroy(z);
    engine.destroy(factoryObject);
    // Runs a frame after both destroy calls while the catalogue is still plugged in.
    engine.step(o.dt);
    return result;
}

}  // namespace qm::tools
