#include "champions_command.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/content/champion.h"
#include "core/services/data_store.h"
#include "core/user/user_login_status.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/recorder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/tree_dump.h"
#include "engine/ui/ui_factory.h"
#include "market/champions/champion_grid.h"
#include "market/champions/champion_panel_ui.h"
#include "market/champions_manager.h"
#include "market/market_services.h"
#include "platform/command_line.h"
#include "render/offscreen_renderer.h"
#include "ui/ui_hooks.h"
#include "widget_commands.h"

#ifndef QM_GUEST_STATUS
#define QM_GUEST_STATUS ""
#endif

namespace qm::tools {

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr const char* kCellTemplate = "quillmoor-ui Champion Cell";

struct Options {
    std::string grid = "store";
    std::string status = QM_GUEST_STATUS;
    std::optional<std::string> selected;
    bool hideUnowned = false;
    std::string sort;
    std::vector<int> clicks;
    std::string out;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string colour(const engine::Color& c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f,%.3f,%.3f", c.r, c.g, c.b);
    return buf;
}

// A steady hue per portrait name, dark enough for the white name over it.
engine::Color placeholderColour(const std::string& name) {
    const auto h = std::hash<std::string>{}(name);
    return {0.25f + 0.5f * static_cast<float>(h % 7) / 6.f,
            0.25f + 0.5f * static_cast<float>(h / 7 % 5) / 4.f,
            0.25f + 0.5f * static_cast<float>(h / 35 % 3) / 2.f, 1.f};
}

void registerCell(engine::Engine& engine, std::shared_ptr<engine::Material> grey) {
    auto frame = engine::Sprite::create("champion_frame", 4, 4);
    auto selectedFrame = engine::Sprite::create("champion_frame_selected", 4, 4);
    engine.registerTemplate(kCellTemplate, [=](engine::GameObject& g) {
        g.ensureRectTransform();
        auto* cell = g.addComponent<ChampionGridItemRefs>();
        cell->frame = engine::UiFactory::image("Frame", &g, engine::Color::white(), {150.f, 150.f});
        cell->avatar = engine::UiFactory::image("Avatar", &g, engine::Color::white(), {130.f, 130.f});
        cell->button = engine::UiFactory::button("Button", &g, "");
        if (auto* hit = cell->button->gameObject().getComponent<engine::Image>())
            hit->setColor({1.f, 1.f, 1.f, 0.f});
        engine::UiFactory::place(cell->button->gameObject(), {0.f, 0.f}, {150.f, 150.f});
        cell->textName = engine::UiFactory::text("Name", &g, "", 16, {150.f, 24.f});
        cell->textName->setColor(engine::Color::white());
        engine::UiFactory::place(cell->textName->gameObject(), {0.f, -62.f}, {150.f, 24.f});
        cell->cardZoomDetails = engine::UiFactory::object("Tip", &g);
        cell->cardZoomDetails->setActive(false);
        cell->defaultFrame = frame;
        cell->selectedFrame = selectedFrame;
        cell->frame->setSprite(frame);
        cell->greyMaterial = grey;
    });
}

class ChampionsRun {
  public:
    ChampionsRun(const Options& o, engine::Engine& engine) : o_(o), engine_(engine) {}

    UiToolResult run() {
        CardStage cards(engine_, "");
        if (!cards.factory())
            return finished(1, "", cards.error() + "\n");
        MarketServices::install();
        struct Uninstall {
            ~Uninstall() { MarketServices::uninstall(); }
        } uninstall;
        const std::string status = readFile(o_.status);
        if (status.empty() || !UserLoginStatus::processStatusBody(status, true))
            return finished(1, "", "no status in " + o_.status + "\n");
        registerCell(engine_, std::make_shared<engine::Material>("Grey"));
        // The sample art has no champion portraits yet: a plain placeholder stands in, so the
        // cells still take their looks once a portrait is set.
        auto& setSprite = UiHooks::current().setSprite;
        const decltype(UiHooks::setSprite) previousSprite = setSprite;
        struct Restore {
            decltype(UiHooks::setSprite)& hook;
            decltype(UiHooks::setSprite) previous;
            ~Restore() { hook = previous; }
        } restore{setSprite, previousSprite};
        setSprite = [previousSprite](const std::string& name, engine::Image* image,
                                     std::function<void(engine::Image*)> done, bool log) {
            if (name.rfind("champ_portrait_", 0) != 0) {
                if (previousSprite)
                    previousSprite(name, image, std::move(done), log);
                return;
            }
            if (image) {
                image->setSprite(engine::Sprite::create(name, 64, 64));
                image->setColor(placeholderColour(name));
            }
            if (done)
                done(image);
        };
        build(*cards.canvas());
        if (!o_.sort.empty())
            ChampionsManager::setSortMode(o_.sort == "Ascension" ? ChampionsManager::orderBy::Ascension
                                                                 : ChampionsManager::orderBy::Name);
        grid_->_useGlobalSortChampions = !o_.sort.empty();
        const auto type = o_.grid == "selector"      ? ChampionGridType::SELECTOR
                          : o_.grid == "collections" ? ChampionGridType::COLLECTIONS
                                                     : ChampionGridType::STORE;
        grid_->setup(o_.selected, o_.hideUnowned,
                     [this](ChampionGridItemRefs& cell) {
                         if (!cell.champion())
                             return;
                         log_ += "selected: " + cell.champion()->idString + "\n";
                         panel_->show(ChampionsManager::getChampion(cell.champion()->idString),
                                      nullptr);
                     },
                     type);
        settle(30);
        for (int i : o_.clicks) {
            if (i < 0 || i >= static_cast<int>(grid_->championItems.size()))
                return finished(1, log_, "no cell " + std::to_string(i) + "\n");
            if (auto* cell = grid_->championItems[static_cast<std::size_t>(i)].get())
                cell->onClick();
            settle(2);
        }
        UiToolResult result;
        result.out = cells() + log_ + sounds();
        const auto base = std::filesystem::path(o_.out) / "champions";
        std::ofstream(base.string() + ".txt") << engine::TreeDump::dump(engine_);
        if (const std::string error =
                render::renderToPng(engine_, kWidth, kHeight, base.string() + ".png");
            !error.empty())
            return finished(1, result.out, error + "\n");
        return result;
    }

  private:
    void settle(int frames) {
        for (int i = 0; i < frames; ++i)
            engine_.step(1.0 / 60.0);
    }

    void build(engine::GameObject& canvas) {
        engine::ScrollRect* scroll = engine::UiFactory::scrollView("Grid", &canvas, {520.f, 640.f});
        engine::UiFactory::place(scroll->gameObject(), {-330.f, 0.f}, {520.f, 640.f});
        if (auto* back = scroll->gameObject().getComponent<engine::Image>())
            back->setColor({0.1f, 0.1f, 0.12f, 1.f});
        engine::GameObject* content = scroll->content.get();
        grid_ = content->addComponent<ChampionGrid>();
        grid_->championGridLayout = content->addComponent<engine::GridLayoutGroup>();
        grid_->championGridLayout->constraintCount = 3;
        grid_->championGridLayout->cellSize = {160.f, 170.f};
        grid_->championsScrollRect = scroll;
        grid_->cellTemplate = kCellTemplate;

        engine::GameObject* panel =
            &engine::UiFactory::image("Panel", &canvas, {0.15f, 0.15f, 0.2f, 1.f}, {560.f, 640.f})
                 ->gameObject();
        engine::UiFactory::place(*panel, {310.f, 0.f}, {560.f, 640.f});
        panel_ = panel->addComponent<ChampionPanelUI>();
        panel_->_nameText = engine::UiFactory::text("Name", panel, "", 32, {500.f, 44.f});
        engine::UiFactory::place(panel_->_nameText->gameObject(), {0.f, 270.f}, {500.f, 44.f});
        panel_->_nameText->setColor(engine::Color::white());
        panel_->_descriptionText = engine::UiFactory::text("Description", panel, "", 18, {500.f, 200.f});
        panel_->_descriptionText->setColor({0.85f, 0.85f, 0.85f, 1.f});
        engine::UiFactory::place(panel_->_descriptionText->gameObject(), {0.f, 100.f}, {500.f, 200.f});
        auto* buy = engine::UiFactory::button("Buy", panel, "Buy");
        engine::UiFactory::place(buy->gameObject(), {0.f, -260.f}, {200.f, 50.f});
        panel_->_buyButton = &buy->gameObject();
    }

    std::string cells() const {
        std::string out;
        int i = 0;
        for (const auto& ref : grid_->championItems) {
            ChampionGridItemRefs* cell = ref.get();
            if (!cell || !cell->champion())
                continue;
            const auto& material = cell->avatar ? cell->avatar->material() : nullptr;
            out += "cell " + std::to_string(i++) + " " + cell->champion()->name +
                   " owned=" + (cell->item.ownsChampion() ? "yes" : "no") +
                   " frame=" + (cell->frame ? colour(cell->frame->color()) : "-") +
                   " material=" + (material ? material->name() : "-") +
                   (cell == grid_->selectedItem.get() ? " selected" : "") + "\n";
        }
        char scroll[32];
        std::snprintf(scroll, sizeof scroll, "scroll=%.3f\n",
                      grid_->championsScrollRect ? grid_->championsScrollRect->verticalNormalizedPosition()
                                                 : 1.f);
        return out + scroll;
    }

    static std::string sounds() {
        std::string out;
        for (const auto& e : engine::Recorder::current().events())
            if (e.name == "sfx")
                out += "sound: " + e.payload + "\n";
        return out;
    }

    const Options& o_;
    engine::Engine& engine_;
    ChampionGrid* grid_ = nullptr;
    ChampionPanelUI* panel_ = nullptr;
    std::string log_;
};

}  // namespace

std::optional<UiToolResult> runChampionsCommand(const std::vector<std::string>& args) {
    if (args.empty() || args[0] != "champions")
        return std::nullopt;
    Options o;
    CLI::App app("The champion grid and the champion panel, with a PNG shot.",
                 "quillmoor-ui champions");
    app.add_option("--grid", o.grid, "the grid's look")
        ->check(CLI::IsMember({"store", "selector", "collections"}));
    app.add_option("--status", o.status, "a full status record (FILE)")->check(CLI::ExistingFile);
    app.add_option("--selected", o.selected, "the champion selected first (ID)");
    app.add_flag("--hide-unowned", o.hideUnowned, "list owned champions only");
    app.add_option("--sort", o.sort, "the global sort (Name|Ascension)")
        ->check(CLI::IsMember({"Name", "Ascension"}));
    app.add_option("--click", o.clicks, "click cell I, in turn (I)");
    app.add_option("--out", o.out, "write the shot into this folder (DIR)")->required();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (auto done = platform::parseCommandLine(app, rest))
        return finished(done->code, done->out, done->err);
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    engine::Engine engine;
    engine.useManualClock();
    engine::Recorder::current().clear();
    return ChampionsRun(o, engine).run();
}

}  // namespace qm::tools
