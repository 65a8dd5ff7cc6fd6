/*
 * Draws the champion grid with its detail panel, or the champion book, on a headless engine and
 * reports the end state as text, a tree dump and a PNG. Both commands parse their options, make
 * the output folder and then work on a ChampionStage, which loads a status into the market
 * services and replaces portraits with plain colours. Clicks run in the order given, with a few
 * frames after each so that the next one meets a settled screen. Hooks, services and recorder are
 * global state, so the stage must outlive the widgets' use, and its error must be checked before
 * its canvas is touched.
 */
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
#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/tree_dump.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/elixir_panel_ui.h"
#include "market/champions/champion_book_ui.h"
#include "market/champions/champion_grid.h"
#include "market/champions/champion_panel_ui.h"
#include "market/champions/champion_templates.h"
#include "market/champions/champion_zoomn_book_ui.h"
#include "market/champions/sort_champions_button.h"
#include "market/champions_manager.h"
#include "market/market_hooks.h"
#include "market/market_services.h"
#include "platform/command_line.h"
#include "render/offscreen_renderer.h"
#include "shell/menus/pending_actions_manager.h"
#include "ui/ui_hooks.h"
#include "widget_commands.h"

#ifndef QM_GUEST_STATUS
// The default status path of both commands when the build defines none. The parser checks only a
// path given with --status; the default is first tried when ChampionStage reads it.
#define QM_GUEST_STATUS ""
#endif

namespace qm::tools {

namespace {

// The size of the grid command's shot; the book command takes its own from --screen.
constexpr int kWidth = 1280, kHeight = 720;

// An empty sort leaves the global sort off and empty realms add no toggles. An unset selected is
// passed on as no choice, which differs from an empty ID.
struct Options {
    std::string grid = "store";
    std::string status = QM_GUEST_STATUS;
    std::optional<std::string> selected;
    bool hideUnowned = false;
    std::string sort;
    std::string realms;
    std::vector<int> clicks;
    std::string out;
};

// A file that cannot be opened gives an empty string, which ChampionStage reports as no status.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Three decimals per channel, alpha left out: 128/255 prints as 0.502.
std::string colour(const engine::Color& c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f,%.3f,%.3f", c.r, c.g, c.b);
    return buf;
}

// A steady hue per portrait name, dark enough for the white name over it.
engine::Color placeholderColour(const std::string& name) {
    // The hash is split into three digits, of 7, 5 and 3 steps, so there are 105 colours and each
    // channel stays within 0.25 to 0.75. A hash of 38 gives digits 3, 0 and 1, and so the colour
    // 0.5, 0.25, 0.5. The standard promises equal hashes only within one run, so another library
    // may give other colours.
    const auto h = std::hash<std::string>{}(name);
    return {0.25f + 0.5f * static_cast<float>(h % 7) / 6.f,
            0.25f + 0.5f * static_cast<float>(h / 7 % 5) / 4.f,
            0.25f + 0.5f * static_cast<float>(h / 35 % 3) / 2.f, 1.f};
}

// The sample art has no champion portraits yet: a plain placeholder stands in while this lives,
// so the cells and entries still take their looks once a portrait is set.
class PortraitStandIns {
  public:
    // The old hook is saved before the body replaces it. The lambda keeps its own copy of it and
    // does not point back at this object.
    PortraitStandIns() : previous_(UiHooks::current().setSprite) {
        UiHooks::current().setSprite = [previous = previous_](
                                           const std::string& name, engine::Image* image,
                                           std::function<void(engine::Image*)> done, bool log) {
            // The first test is for a prefix; the second finds its text anywhere in the name.
            const bool portrait = name.rfind("champ_portrait_", 0) == 0 ||
                                  name.find("_large[portraitSquare]") != std::string::npos;
            // Other sprites go on to the hook that was there before, callback included.
            if (!portrait) {
                if (previous)
                    previous(name, image, std::move(done), log);
                return;
            }
            // A null image is not drawn on, but the callback below still gets it, within this same
            // call.
            if (image) {
                image->setSprite(engine::Sprite::create(name, 64, 64));
                image->setColor(placeholderColour(name));
            }
            if (done)
                done(image);
        };
    }
    ~PortraitStandIns() { UiHooks::current().setSprite = previous_; }
    PortraitStandIns(const PortraitStandIns&) = delete;
    PortraitStandIns& operator=(const PortraitStandIns&) = delete;

  private:
    decltype(UiHooks::setSprite) previous_;
};

// The market's services over the status FILE, taken out again when this goes.
class ChampionStage {
  public:
    // Failures are kept in error_ rather than thrown, so construction completes and the destructor
    // still takes out whatever was installed.
    ChampionStage(engine::Engine& engine, const std::string& statusFile) : cards_(engine, "") {
        if (!cards_.factory()) {
            error_ = cards_.error();
            return;
        }
        MarketServices::install();
        // Set before the status is read: a bad status still leaves services to uninstall, while a
        // missing card factory leaves none.
        installed_ = true;
        const std::string status = readFile(statusFile);
        if (status.empty() || !UserLoginStatus::processStatusBody(status, true))
            error_ = "no status in " + statusFile;
    }
    // The services go first, while the members still live; then the portrait hook is put back, and
    // the card stage goes last.
    ~ChampionStage() {
        if (installed_)
            MarketServices::uninstall();
    }
    ChampionStage(const ChampionStage&) = delete;
    ChampionStage& operator=(const ChampionStage&) = delete;

    const std::string& error() const { return error_; }
    // Dereferences the card stage's canvas pointer, so call it only once error() is known to be
    // empty.
    engine::GameObject& canvas() const { return *cards_.canvas(); }

  private:
    CardStage cards_;
    bool installed_ = false;
    std::string error_;
    // Declared last, so the hook is replaced after the card stage is built but before the
    // constructor's body loads the status.
    PortraitStandIns portraits_;
};

// Steps the clock by hand in sixtieths: 30 frames are half a second of engine time, 5 are a
// twelfth, with no real waiting.
void settle(engine::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i)
        engine.step(1.0 / 60.0);
}

// The recorder's lines of these events, each as "WORD: PAYLOAD".
std::string heard(std::initializer_list<std::pair<const char*, const char*>> events) {
    // Lines keep the order in which the events were recorded; they are not grouped by word. An
    // event whose name is not in the list is dropped.
    std::string out;
    for (const auto& e : engine::Recorder::current().events())
        for (const auto& [name, word] : events)
            if (e.name == name)
                out += std::string(word) + ": " + e.payload + "\n";
    return out;
}

// The tree dump and the shot, DIR/NAME.txt and DIR/NAME.png; the error text, empty when written.
std::string writeShot(engine::Engine& engine, const std::string& dir, const std::string& name,
                      int width, int height) {
    // The dump is written before the picture is drawn, so it does not depend on the drawing. The
    // returned error is the picture's.
    const auto base = std::filesystem::path(dir) / name;
    std::ofstream(base.string() + ".txt") << engine::TreeDump::dump(engine);
    return render::renderToPng(engine, width, height, base.string() + ".png");
}

// One run of the grid command. The canvas, grid and panel pointers lead into the stage that run()
// holds as a local, so they are of use only inside run().
class ChampionsRun {
  public:
    ChampionsRun(const Options& o, engine::Engine& engine) : o_(o), engine_(engine) {}

    UiToolResult run() {
        ChampionStage stage(engine_, o_.status);
        if (!stage.error().empty())
            return finished(1, "", stage.error() + "\n");
        canvas_ = &stage.canvas();
        build(*canvas_);
        // The parser lets through only Name and Ascension, so the second branch means Name. Order
        // and flag are both set before setup() fills the grid.
        if (!o_.sort.empty())
            ChampionsManager::setSortMode(o_.sort == "Ascension" ? ChampionsManager::orderBy::Ascension
                                                                 : ChampionsManager::orderBy::Name);
        grid_->_useGlobalSortChampions = !o_.sort.empty();
        // Anything but the two named looks is the store's, which is also the default.
        const auto type = o_.grid == "selector"      ? ChampionGridType::SELECTOR
                          : o_.grid == "collections" ? ChampionGridType::COLLECTIONS
                                                     : ChampionGridType::STORE;
        // The callback logs the choice and shows it in the panel, so build() must have made the
        // panel already. Cells with no champion are ignored.
        grid_->setup(o_.selected, o_.hideUnowned,
                     [this](ChampionGridItemRefs& cell) {
                         if (!cell.champion())
                             return;
                         log_ += "selected: " + cell.champion()->idString + "\n";
                         panel_->show(ChampionsManager::getChampion(cell.champion()->idString),
                                      nullptr);
                     },
                     type);
        settle(engine_, 30);
        if (!o_.realms.empty()) {
            // One toggle per named realm, all on, beside the grid.
            engine::GameObject* bar = engine::UiFactory::object("Realms", &canvas(), {520.f, 40.f});
            engine::UiFactory::place(*bar, {-330.f, 340.f}, {520.f, 40.f});
            std::size_t from = 0;
            // Splits at commas without trimming. For "A,B" the first comma is at 1, giving "A";
            // the search goes on from 2, finds none, takes "B" to the end and stops. A trailing
            // comma gives one more toggle with an empty name.
            for (;;) {
                const auto at = o_.realms.find(',', from);
                const std::string realm = o_.realms.substr(from, at == std::string::npos ? at : at - from);
                engine::Toggle* toggle = engine::UiFactory::toggle(realm, bar, realm);
                // Turned on silently, so the filter runs once, below, when the list of toggles is
                // complete.
                toggle->setIsOnWithoutNotify(true);
                grid_->realmFilterToggles.emplace_back(toggle);
                if (at == std::string::npos)
                    break;
                from = at + 1;
            }
            grid_->onRealmFilterSelected();
            settle(engine_, 2);
        }
        for (int i : o_.clicks) {
            // The list's size is read again for each click, as an earlier one may have changed it.
            // A bad index ends the run with the selections logged so far, but without cell lines
            // or a shot.
            if (i < 0 || i >= static_cast<int>(grid_->championItems.size()))
                return finished(1, log_, "no cell " + std::to_string(i) + "\n");
            // A slot that holds no cell is passed over without an error.
            if (auto* cell = grid_->championItems[static_cast<std::size_t>(i)].get())
                cell->onClick();
            settle(engine_, 2);
        }
        UiToolResult result;
        // The cells are described as they stand after the last click, followed by the selections
        // and then the sounds.
        result.out = cells() + log_ + heard({{"sfx", "sound"}});
        if (const std::string error = writeShot(engine_, o_.out, "champions", kWidth, kHeight);
            !error.empty())
            return finished(1, result.out, error + "\n");
        return result;
    }

  private:
    void build(engine::GameObject& canvas) {
        // The grid spans x from -590 to -70 and the panel from 30 to 590, which leaves a gap of
        // 100 between them. The cells use the selector's template whatever --grid says.
        grid_ = buildChampionGrid(&canvas, {520.f, 640.f}, {-330.f, 0.f}, 3,
                                  kChampionSelectorCellTemplate);
        panel_ = buildChampionPanel(&canvas, "Panel", {560.f, 640.f}, {310.f, 0.f});
    }

    // The shown cells in layout order.
    std::string cells() const {
        std::string out;
        // Counts shown cells only, while --click indexes championItems. With cells hidden or in
        // another order, the two numbers can name different champions.
        int i = 0;
        for (engine::GameObject* child : grid_->gameObject().children()) {
            ChampionGridItemRefs* cell = child->getComponent<ChampionGridItemRefs>();
            if (!cell || !cell->champion() || !child->activeSelf() || child->isDestroyed())
                continue;
            // The conditional yields a temporary, which the reference keeps alive to the end of
            // the loop's body.
            const auto& material = cell->avatar ? cell->avatar->material() : nullptr;
            out += "cell " + std::to_string(i++) + " " + cell->champion()->name +
                   " owned=" + (cell->item.ownsChampion() ? "yes" : "no") +
                   " frame=" + (cell->frame ? colour(cell->frame->color()) : "-") +
                   " material=" + (material ? material->name() : "-") +
                   (cell == grid_->selectedItem.get() ? " selected" : "") + "\n";
        }
        // A grid without a scroll rect prints 1.000.
        char scroll[32];
        std::snprintf(scroll, sizeof scroll, "scroll=%.3f\n",
                      grid_->championsScrollRect ? grid_->championsScrollRect->verticalNormalizedPosition()
                                                 : 1.f);
        return out + scroll;
    }

    engine::GameObject& canvas() const { return *canvas_; }

    // Held by reference, so the caller's options must outlive the run.
    const Options& o_;
    engine::Engine& engine_;
    engine::GameObject* canvas_ = nullptr;
    ChampionGrid* grid_ = nullptr;
    ChampionPanelUI* panel_ = nullptr;
    std::string log_;
};

// The screen size here is overwritten from the --screen text, whose own default is the same
// 1920x1080.
struct BookOptions {
    std::string status = QM_GUEST_STATUS;
    float width = 1260.f;
    int screenWidth = 1920, screenHeight = 1080;
    int zoom = 0;  // 0: the normal book
    bool elixirUnlock = false;
    std::vector<std::string> clicks;
    std::string out;
};

// An owned A and an unowned B print as "A,B(buy)". Empty entries are skipped, and a page with none
// prints "-".
std::string names(const ChampionBookUI& book) {
    std::string out;
    for (const auto& ref : book._championsUI)
        if (const ChampionOnBookUI* entry = ref.get(); entry && entry->_champion)
            out += (out.empty() ? "" : ",") + entry->_champion->name +
                   (ChampionsManager::getUserChampion(entry->_champion->idString) ? "" : "(buy)");
    return out.empty() ? "-" : out;
}

// One line of the book's state.
std::string bookLine(const ChampionBookUI& book) {
    // Parts the book lacks print as 0 or as empty text, so the line keeps its fields in normal
    // mode.
    const bool zoom = book.getMode() == ChampionBookUI::Mode::Zoom;
    const auto* grid = book.content.get() ? book.content->getComponent<engine::GridLayoutGroup>() : nullptr;
    const auto* next = book._nextButton.get();
    const auto* back = book._backButton.get();
    std::string line = std::string("mode=") + (zoom ? "Zoom" : "Normal") +
                       " page=" + std::to_string(book.currentPage) + "/" +
                       std::to_string(book.getCountPages()) +
                       " columns=" + std::to_string(grid ? grid->constraintCount : 0) +
                       " per-page=" + std::to_string(book.itemsPerPage) + " entries=" + names(book) +
                       " next=" + (next && next->activeSelf() ? "1" : "0") +
                       " back=" + (back && back->activeSelf() ? "1" : "0") + " text=\"" +
                       (book.pageNumber ? book.pageNumber->text() : std::string()) + "\"";
    // The zoom part is added only in zoom mode and with a page present; a page without a champion
    // prints "-" for the name.
    if (const ChampionZoomnBookUI* page = book.championZoomBook.get(); zoom && page) {
        const auto* elixirs = page->_elixirPanel.get();
        line += " zoom=" + page->gameObject().name() + ":" +
                (page->getChampion() ? page->getChampion()->name : std::string("-")) +
                " elixirs=" + (elixirs && elixirs->gameObject().activeSelf() ? "shown" : "hidden");
    }
    return line + "\n";
}

// Clicks one of the book's buttons; false for a name it has none of.
bool clickBook(ChampionBookUI& book, const std::string& what) {
    ChampionZoomnBookUI* page = book.championZoomBook.get();
    // Calls the handlers directly, so "next" and "back" go through even when their buttons are
    // hidden. "sort" needs its button, and "elixir" and "rewards" need an open zoom page; without
    // these the answer is false and the run ends with code 1.
    if (what == "next")
        book.next();
    else if (what == "back")
        book.back();
    else if (what == "sort" && book._currentSortButton.get())
        book._currentSortButton->onClick();
    else if (what == "escape")
        book.onBackButtonPressed();
    else if (what == "ok")
        MarketHooks::pressMessageButton();
    else if ((what == "elixir" || what == "rewards") && page && book.getMode() == ChampionBookUI::Mode::Zoom)
        what == "elixir" ? page->onClickElixirButton() : page->onClickShowRewards();
    else
        return false;
    return true;
}

UiToolResult runChampionBook(const BookOptions& o) {
    engine::Engine engine;
    engine.useManualClock();
    // Set before the stage is built, so that the canvas is made for this screen size.
    engine::Screen::setSize(o.screenWidth, o.screenHeight);
    ChampionStage stage(engine, o.status);
    if (!stage.error().empty())
        return finished(1, "", stage.error() + "\n");
    engine::GameObject* holder = engine::UiFactory::object("Champions", &stage.canvas(), {o.width, 860.f});
    engine::UiFactory::place(*holder, {0.f, -60.f}, {o.width, 860.f});
    // The book is made under an inactive holder and so does not start yet. The pending unlock is
    // set and the recorder cleared first; otherwise the book would start without the unlock, and
    // events from the setup would mix with its own.
    holder->setActive(false);
    engine::GameObject* made = engine.instantiate(kCollectionChampionBookTemplate, holder);
    auto* book = made ? made->getComponent<ChampionBookUI>() : nullptr;
    if (!book)
        return finished(1, "", "the champion book template gives no book\n");
    if (o.elixirUnlock)
        PendingActionsManager::setPendingAction(PendingAction::ElixirUnlock, nullptr, false);
    engine::Recorder::current().clear();
    holder->setActive(true);
    settle(engine, 5);
    std::string out = bookLine(*book);
    if (o.zoom > 0) {
        // Counted over the book's whole champion list, not the page shown. N starts at 1, so
        // --zoom 3 opens _champions[2].
        if (o.zoom > static_cast<int>(book->_champions.size()))
            return finished(1, out, "no champion " + std::to_string(o.zoom) + "\n");
        book->onClickChampion(book->_champions[static_cast<std::size_t>(o.zoom - 1)]);
        settle(engine, 5);
        out += "zoom " + std::to_string(o.zoom) + ": " + bookLine(*book);
    }
    // Each click adds a state line after its five frames. An impossible one ends the run but
    // returns the lines gathered so far.
    for (const std::string& what : o.clicks) {
        if (!clickBook(*book, what))
            return finished(1, out, "--click " + what + ": not here\n");
        settle(engine, 5);
        out += "click " + what + ": " + bookLine(*book);
    }
    out += heard({{"sfx", "sound"}, {"open", "open"}, {"message popup", "popup"}, {"toast", "toast"},
                  {"ascension info", "ascension info"}});
    if (const std::string error = writeShot(engine, o.out, "champion-book", o.screenWidth, o.screenHeight);
        !error.empty())
        return finished(1, out, error + "\n");
    return finished(0, out, "");
}

}  // namespace

// Nothing is returned for another command's name, so the caller can go on to try others.
std::optional<UiToolResult> runChampionBookCommand(const std::vector<std::string>& args) {
    if (args.empty() || args[0] != "champion-book")
        return std::nullopt;
    BookOptions o;
    std::string screen = "1920x1080";
    CLI::App app("The collection's champion book and its zoom page, with a PNG shot.",
                 "quillmoor-ui champion-book");
    app.add_option("--status", o.status, "a full status record (FILE)")->check(CLI::ExistingFile);
    app.add_option("--width", o.width, "the book's width (W)")->check(CLI::Range(200.f, 4000.f));
    app.add_option("--screen", screen, "the screen size (WxH)");
    // Zero cannot be given, which keeps it free to mean no zoom.
    app.add_option("--zoom", o.zoom, "zoom champion N of the book, from 1 (N)")->check(CLI::PositiveNumber);
    app.add_flag("--elixir-unlock", o.elixirUnlock, "the elixir unlock still pending");
    app.add_option("--click", o.clicks, "click in turn: elixir, rewards, ok, next, back, sort, escape")
        ->check(CLI::IsMember({"elixir", "rewards", "ok", "next", "back", "sort", "escape"}));
    app.add_option("--out", o.out, "write the shot into this folder (DIR)")->required();
    // The command's name is dropped, as the parser expects options alone.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (auto done = platform::parseCommandLine(app, rest))
        return finished(done->code, done->out, done->err);
    // Both numbers must be read and be above zero: "1280x720" passes, "1280" fills one field and
    // fails, and "0x720" fails on its width.
    if (std::sscanf(screen.c_str(), "%dx%d", &o.screenWidth, &o.screenHeight) != 2 ||
        o.screenWidth <= 0 || o.screenHeight <= 0)
        return finished(2, "", "--screen: expected WxH\n");
    std::error_code ec;
    // With an error code the call does not throw. A folder that cannot be made is not reported
    // here but left for the writing of the shot.
    std::filesystem::create_directories(o.out, ec);
    return runChampionBook(o);
}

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
    app.add_option("--realms", o.realms, "the realm filter's toggles on, split at commas (A,B)");
    app.add_option("--click", o.clicks, "click cell I, in turn (I)");
    app.add_option("--out", o.out, "write the shot into this folder (DIR)")->required();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // A result here ends the command before any engine is built.
    if (auto done = platform::parseCommandLine(app, rest))
        return finished(done->code, done->out, done->err);
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    engine::Engine engine;
    engine.useManualClock();
    // Cleared before the stage is built, so sounds made while the grid is being set up are
    // reported too, unlike in the book command.
    engine::Recorder::current().clear();
    // The options and the engine are locals that outlive this temporary run, which holds
    // references to both.
    return ChampionsRun(o, engine).run();
}

}  // namespace qm::tools
