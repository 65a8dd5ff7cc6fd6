/*
 * Draws one picture of the UI helpers on a headless engine: gradients, art tiles, a spread grid,
 * currency icons and the language list. buildHelpers lays everything out under a single Helpers
 * panel, using the small builders above it, and hands back the tiles so that the command can
 * select one. The command then alternates between changing the UI and stepping the engine, since a
 * change may need later steps to play out, and last writes the tree dump and the picture from the
 * same final state.
 */
#include <filesystem>
#include <fstream>

#include "core/content/ally.h"
#include "core/content/json_tools.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "platform/command_line.h"
#include "render/offscreen_renderer.h"
#include "ui/card_art_previewer_ui.h"
#include "ui/helpers/grid_space_ui.h"
#include "ui/helpers/resource_image_ui.h"
#include "ui/helpers/vertex_gradient.h"
#include "ui/localization/language_select.h"
#include "widget_commands.h"

namespace qm::tools {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

constexpr int kWidth = 1280, kHeight = 720;
const Color kPanel{0.14f, 0.15f, 0.2f, 1.f};
const Color kCell{0.3f, 0.55f, 0.85f, 1.f};

// A plain blend: one key at each end of the 0 to 1 range, with no alpha keys given.
engine::Gradient twoKeys(Color a, Color b) {
    engine::Gradient g;
    g.setKeys({{.color = a, .time = 0.f}, {.color = b, .time = 1.f}}, {});
    return g;
}

VertexGradient* gradientOn(GameObject& object) {
    auto* g = object.addComponent<VertexGradient>();
    g->HorizontalGradient = twoKeys({1.f, 0.85f, 0.2f, 1.f}, {0.9f, 0.2f, 0.3f, 1.f});
    g->VerticalGradient = twoKeys({0.2f, 0.4f, 1.f, 1.f}, {1.f, 1.f, 1.f, 1.f});
    // A starting value; callers change it through the returned component, as the swatch does with
    // 0.35.
    g->Influence = 0.5f;
    return g;
}

engine::Text* caption(GameObject* parent, const std::string& text, Vector2 centre) {
    engine::Text* t = UiFactory::text("Caption", parent, text, 20, {360.f, 28.f});
    t->setColor(Color::white());
    UiFactory::place(t->gameObject(), centre, {360.f, 28.f});
    return t;
}

// A tile as the lobby's template builds it: a canvas of its own, the animator, a frame and
// the art.
CardArtPreviewerUI* artTile(GameObject* parent, const std::string& name, Vector2 centre) {
    GameObject* tile = UiFactory::object(name, parent);
    UiFactory::place(*tile, centre, {180.f, 130.f});
    auto* canvas = tile->addComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    tile->addComponent<engine::anim::Animator>(artTileController());
    engine::Image* frame = UiFactory::image("Frame", tile, {0.85f, 0.75f, 0.5f, 1.f});
    UiFactory::stretch(frame->gameObject());
    auto* previewer = tile->addComponent<CardArtPreviewerUI>();
    previewer->art = UiFactory::image("Art", &frame->gameObject());
    // The art is a child of the frame and set in by 6 on each side, so the frame shows round it as
    // a border.
    UiFactory::stretch(previewer->art->gameObject(), 6.f, 6.f, 6.f, 6.f);
    return previewer;
}

// tiles only borrows the components, which live in the engine's tree; it gains at most three, and
// none when no ally has an image.
void buildHelpers(GameObject* canvas, std::vector<CardArtPreviewerUI*>& tiles) {
    GameObject* root = &UiFactory::image("Helpers", canvas, kPanel)->gameObject();
    UiFactory::stretch(*root);

    caption(root, "Vertex gradients", {-420.f, 320.f});
    engine::Text* title = UiFactory::text("GradientText", root, "Quillmoor", 64, {420.f, 90.f});
    UiFactory::place(title->gameObject(), {-420.f, 250.f}, {420.f, 90.f});
    gradientOn(title->gameObject());
    engine::Image* swatch = UiFactory::image("GradientImage", root);
    UiFactory::place(swatch->gameObject(), {-420.f, 140.f}, {360.f, 100.f});
    gradientOn(swatch->gameObject())->Influence = 0.35f;

    caption(root, "Art tiles (the second selected)", {180.f, 320.f});
    const auto allies = JsonTools::getList<Ally>(false);
    int made = 0;
    if (allies)
        for (const auto& ally : *allies) {
            // made counts tiles and not allies, so skipped allies leave no gap in names or places:
            // the centres are at -20, 180 and 380.
            if (made == 3)
                break;
            if (!ally || !ally->image() || ally->image()->empty())
                continue;
            CardArtPreviewerUI* tile =
                artTile(root, "ArtTile" + std::to_string(made), {-20.f + 200.f * static_cast<float>(made), 220.f});
            tile->setup(ally, {});
            tiles.push_back(tile);
            ++made;
        }

    caption(root, "Grid spread by GridSpaceUI", {-420.f, 40.f});
    GameObject* grid = UiFactory::object("Grid", root);
    UiFactory::place(*grid, {-370.f, -40.f}, {500.f, 100.f});
    auto* layout = grid->addComponent<engine::GridLayoutGroup>();
    layout->cellSize = {70.f, 70.f};
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    layout->constraintCount = 1;
    for (int i = 0; i < 5; ++i)
        UiFactory::image("Cell" + std::to_string(i), grid, kCell);
    // The five cells take 350 of the grid's 500, which leaves 150 for four gaps, 37.5 each if
    // shared evenly, well over the 10 given here.
    grid->addComponent<GridSpaceUI>()->_minSpaceX = 10.f;

    caption(root, "Currency icons", {-420.f, -140.f});
    const MonetizationType currencies[] = {MonetizationType::Gold, MonetizationType::Emeralds,
                                           MonetizationType::Shards,
                                           MonetizationType::CraftingEssence};
    // Steps of 80 under icons 64 wide leave 16 between them: -540, -460, -380, -300.
    float x = -540.f;
    for (MonetizationType type : currencies) {
        engine::Image* icon = UiFactory::image(Monetization::mTypeToResource(type), root);
        UiFactory::place(icon->gameObject(), {x, -210.f}, {64.f, 64.f});
        auto* resource = icon->gameObject().addComponent<ResourceImageUI>();
        resource->_size = SizeImage::big;
        resource->setMonetizationType(type);
        x += 80.f;
    }

    caption(root, "Settings: language", {180.f, 40.f});
    engine::Dropdown* languages = UiFactory::dropdown("LanguageList", root, {});
    UiFactory::place(languages->gameObject(), {180.f, -10.f}, {300.f, 40.f});
    languages->gameObject().addComponent<LanguageSelect>();
}

}  // namespace

UiToolResult runHelpersCommand(const std::vector<std::string>& args) {
    std::string out;
    std::string content;
    CLI::App app("Renders the layout and image helpers, art tiles and the language list.",
                 "quillmoor-ui helpers");
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    app.add_option("--content", content, "a content folder or archive (SOURCE)");
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);

    // The language list's own names (Hangul among them) need their real widths.
    DrawnFontMetrics metrics;
    // Declared after metrics and so destroyed before it, which keeps the metrics there for as long
    // as the engine is.
    engine::Engine engine;
    // Time moves with step() and not with the real clock, so the thirty steps below play one
    // second of the selection however slow the machine is.
    engine.useManualClock();
    engine::Screen::setSize(kWidth, kHeight);
    CardStage stage(engine, content);
    if (!stage.error().empty())
        return finished(1, "", stage.error() + "\n");
    std::vector<CardArtPreviewerUI*> tiles;
    buildHelpers(stage.canvas(), tiles);
    // Starts, the art's loads, then the second tile's selection played out.
    CardStage::settle(engine);
    // Content with fewer than two pictured allies gives no second tile; the picture is then made
    // without a selection.
    if (tiles.size() > 1)
        tiles[1]->select();
    for (int i = 0; i < 30; ++i)
        engine.step(1.0 / 30.0);
    // The path has to match the names given in buildHelpers; if they part, the list just stays
    // closed. It is opened after the selection has played, and the engine settles once more before
    // the picture is taken.
    if (auto* list = stage.canvas()->find("Helpers/LanguageList"))
        if (auto* dropDown = list->getComponent<engine::Dropdown>())
            dropDown->show();
    CardStage::settle(engine);

    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    const auto base = std::filesystem::path(out) / "helpers";
    std::string dump;
    appendTreeDump(engine, *stage.canvas(), dump);
    // Written before the picture, so the tree can still be read when rendering fails.
    std::ofstream(base.string() + ".txt") << dump;
    const std::string error = render::renderToPng(engine, kWidth, kHeight, base.string() + ".png");
    if (!error.empty())
        return finished(1, "", "helpers.png: " + error + "\n");
    return finished(0, base.string() + ".png\n", "");
}

}  // namespace qm::tools
