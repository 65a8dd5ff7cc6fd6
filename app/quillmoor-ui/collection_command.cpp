/*
 * Opens the collection, the craft zoom or the deck choice from a status record, drives it by a
 * script of steps, and writes each shot as a PNG with a text dump beside it. The command functions
 * fill a CollectionOptions and pass it to runParsed, which makes the engine and a CollectionRun;
 * that in turn opens a CollectionStage and plays the steps on it. Time is manual: the screens move
 * on when a frame is stepped, so most actions are followed by a few settling frames. Managers and
 * services are global, and the stage installs them and takes them down again, so it must outlive
 * the steps and the final report. The craft and select-deck commands reuse this path through two
 * hooks, prepare and block.
 */
#include "collection_command.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "collection/collection_managers.h"
#include "collection/model/cards_book.h"
#include "collection/model/deck_for_edit.h"
#include "collection/model/decks_manager.h"
#include "collection/view/book_marks_ui.h"
#include "collection/view/card_book_edit_deck_ui.h"
#include "collection/view/card_deck_ui.h"
#include "collection/view/card_fx.h"
#include "collection/view/card_on_book_ui.h"
#include "collection/view/cards_book_ui.h"
#include "collection/view/collection_templates.h"
#include "collection/view/craft/card_craft_zoom.h"
#include "collection/view/craft/card_description_zoom_ui.h"
#include "collection/view/craft/craft_ui.h"
#include "collection/view/craft/crafting_controller.h"
#include "collection/view/deck_choice/select_deck_controller.h"
#include "collection/view/deck_choice/select_deck_grid_ui.h"
#include "collection/view/deck_editor/edit_deck_cosmetic_ui.h"
#include "collection/view/edit_bar_ui.h"
#include "collection/view/edit_deck_ui.h"
#include "core/content/json_enum.h"
#include "collection/view/edit_decks_ui.h"
#include "collection/model/card_filter.h"
#include "collection/model/card_filter_multi.h"
#include "collection/model/card_filter_name.h"
#include "collection/model/cards_filters.h"
#include "collection/view/deck_editor/edit_deck_title_ui.h"
#include "collection/view/filters/filter_button.h"
#include "collection/view/filters/filter_popup_controller.h"
#include "collection/view/filters/filter_toggles_ui.h"
#include "engine/type_name.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "battle/flow/battle_info.h"
#include "core/content/campaign.h"
#include "core/content/card.h"
#include "core/content/card_reference.h"
#include "core/content/card_services.h"
#include "core/content/json_cards_manager.h"
#include "core/content/mode_records.h"
#include "core/services/data_store.h"
#include "core/user/user_champion.h"
#include "core/services/notification_manager.h"
#include "core/user/user_deck.h"
#include "core/user/user_login_status.h"
#include "engine/assets/asset.h"
#include "engine/engine.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/recorder.h"
#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite_effect.h"
#include "engine/ui/text.h"
#include "engine/ui/tree_dump.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_factory.h"
#include "market/market_services.h"
#include "market/screen/market_screen_services.h"
#include "net/node_connector.h"
#include "net/ws_controller.h"
#include "platform/command_line.h"
#include "platform/device_info.h"
#include "render/offscreen_renderer.h"
#include "shell/define_views.h"
#include "shell/game_platform.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "shell/menu_scene.h"
#include "shell/menus/menu_services.h"
#include "shell/popup_templates.h"
#include "shell/view_hooks.h"
#include "shell/view_services.h"
#include "ui/card_info_refs.h"
#include "ui/tooltip_templates.h"

#ifndef QM_GUEST_STATUS
// A build can define the path of the default status record; this fallback lets the file compile
// without one. --status replaces it either way.
#define QM_GUEST_STATUS ""
#endif

namespace qm::tools {

namespace {

// The command line parser writes straight into these fields and CollectionRun keeps a reference,
// so the object has to live until the run is over.
struct CollectionOptions {
    std::string status = QM_GUEST_STATUS;
    std::string screen = "1920x1080";
    // Forces the small-screen layout. It is separate from handheld, which changes what the device
    // reports about itself.
    bool mobile = false;
    bool handheld = false;
    // Path of the step file. Without one the run takes a single shot and ends.
    std::string script;
    std::string out;
    std::string deck;  // start in the deck editor on this deck
    std::string newDeck;  // or on a new deck of this champion
    // craft and select-deck: what opens once the collection is up (an error, empty on success),
    // the screen's own summary block, and the view its shots dump.
    std::function<std::string()> prepare;
    // When set, it replaces the whole collection summary in the text dump.
    std::function<std::string()> block;
};

// The bus events the craft and deck screens post, written as "event: NAME".
constexpr std::string_view kReportedEvents[] = {
    NotificationManager::ENABLE_UPDATE_HEADER_VALUES,
    NotificationManager::DISALBE_UPDATE_HEADER_VALUES, NotificationManager::ANIM_HEADER_VALUES,
    NotificationManager::FINISH_CRAFT_BREAK, NotificationManager::REMOVED_CARDS_FROM_DECK,
    NotificationManager::STARTED_BATTLE};

// Declared early because CollectionRun::summary calls it. The definition stands in a later unnamed
// namespace block, which is the same namespace within this source.
std::string filtersBlock(CardsBookUI* book);

// Gives an empty string when the file cannot be opened, so callers cannot tell that from an empty
// file. Binary mode keeps carriage returns, which step() strips from script lines.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Plays one run: opens the stage, performs the start options, then the script, and collects output
// and errors in the caller's result. The private methods use stage_, so they may be called from
// within run() and not after it.
class CollectionRun {
  public:
    // The driver gets the same sixtieth of a second that CollectionStage::frame steps, so pointer
    // actions and plain frames share one pace.
    CollectionRun(const CollectionOptions& o, UiToolResult& result, engine::Engine& engine)
        : o_(o), result_(result), engine_(engine), driver_(engine, 1.0 / 60.0) {}

    int run(int width, int height) {
        // The stage is local, so each return from here on closes the menus and takes the services
        // down. stage_ points at it and holds just as long.
        CollectionStage stage(engine_, width, height);
        stage_ = &stage;
        if (const std::string error = stage.open(o_.status, o_.mobile, o_.handheld);
            !error.empty()) {
            result_.err += error + "\n";
            return 1;
        }
        // A failed step is counted but does not stop the script: the later steps still run and the
        // exit code becomes 1.
        int failures = 0;
        if (!o_.deck.empty() && !openDeck(o_.deck)) {
            result_.err += "no deck " + o_.deck + "\n";
            return 1;
        }
        if (!o_.newDeck.empty() && !openNewDeck(o_.newDeck)) {
            result_.err += "no owned champion " + o_.newDeck + "\n";
            return 1;
        }
        // Listening starts after a deck has been opened, so events from that are not reported, and
        // before prepare, so events from there are. The list keeps each callback because the same
        // one is needed again for its removal.
        std::vector<std::pair<std::string, NotificationCallback>> listeners;
        for (std::string_view name : kReportedEvents) {
            std::string event(name);
            listeners.emplace_back(event, NotificationCallback([this, event](const std::any&) {
                                       result_.out += "event: " + event + "\n";
                                   }));
            if (NotificationManager* bus = NotificationManager::Instance())
                bus->addObserver(event, listeners.back().second);
        }
        // The callbacks capture this run and its result, so they must be off the bus before run()
        // returns. Each return below this point has to call unlisten first.
        const auto unlisten = [&listeners] {
            if (NotificationManager* bus = NotificationManager::Instance())
                for (auto& [event, callback] : listeners)
                    bus->removeObserver(event, callback);
        };
        // The hook hands back an error text, empty on success. The frames after it let the opened
        // screen load and come to rest before the first shot or step.
        if (o_.prepare) {
            if (const std::string error = o_.prepare(); !error.empty()) {
                result_.err += error + "\n";
                unlisten();
                return 1;
            }
            settle(20);
        }
        if (o_.script.empty()) {
            // With no script there is one shot, named "screen" for the commands that prepare
            // something and "collection" otherwise.
            failures += shot(o_.prepare ? "screen" : "collection") ? 0 : 1;
        } else {
            // The script is read whole before its first step runs.
            std::istringstream script(readFile(o_.script));
            for (std::string line; std::getline(script, line);)
                failures += step(line) ? 0 : 1;
        }
        // Done before the stage closes, so events posted while the menus are torn down do not
        // reach the output.
        unlisten();
        // Needs the stage alive, since it reads the messages queued in the stage's connector.
        report();
        return failures ? 1 : 0;
    }

  private:
    void frame() { stage_->frame(); }
    void settle(int frames) { stage_->settle(frames); }

    // Performs one script line and tells whether it worked, with the reason for a failure in the
    // errors. The verb ends at the first space and the rest is one argument, so object names may
    // hold spaces. Blank lines and lines starting with # count as done.
    bool step(const std::string& raw) {
        std::string line = raw;
        // Removes the carriage return of a file with Windows line ends, and trailing spaces, so
        // the text of a type step cannot end in a space.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.empty() || line[0] == '#')
            return true;
        const auto space = line.find(' ');
        const std::string verb = line.substr(0, space);
        const std::string arg = space == std::string::npos ? "" : line.substr(space + 1);
        if (verb == "click" || verb == "right-click") {
            // A click does not change at_; press and release with a name, and move, are the steps
            // that do.
            const auto at = driver_.centreOf(arg);
            if (!at) {
                result_.err += "no object " + arg + "\n";
                return false;
            }
            driver_.clickAt(*at, verb == "click" ? 0 : 1);
            settle(2);
            return true;
        }
        if (verb == "press" || verb == "release") {
            // With a name the pointer first goes to that object; without one the button acts where
            // the pointer is. So "press Card", "move 40 0", "release" drags the object Card 40
            // pixels along x and lets go there.
            if (!arg.empty()) {
                const auto at = driver_.centreOf(arg);
                if (!at) {
                    result_.err += "no object " + arg + "\n";
                    return false;
                }
                at_ = *at;
                driver_.moveTo(at_);
            }
            if (verb == "press")
                driver_.press();
            else
                driver_.release();
            settle(2);
            return true;
        }
        if (verb == "move") {
            engine::Vector2 by;
            // Both numbers have to be read; "move 40" yields one and is refused.
            if (std::sscanf(arg.c_str(), "%f %f", &by.x, &by.y) != 2) {
                result_.err += "move takes DX DY in pixels\n";
                return false;
            }
            // In four steps, as a hand would, so that the drag's rules see the way.
            const engine::Vector2 from = at_;
            // For "move 40 0" from (100, 50) the pointer passes x = 110, 120 and 130 and ends at
            // 140.
            for (int i = 1; i <= 4; ++i)
                driver_.moveTo(from + by * (static_cast<float>(i) / 4.f));
            // Remembered so that the next move goes on from here.
            at_ = from + by;
            settle(1);
            return true;
        }
        if (verb == "key" || verb == "hold") {
            std::istringstream words(arg);
            std::string name;
            int frames = 1;
            // Without a number frames stays 1, and a word that is not a number leaves 0, which the
            // max below raises to 1.
            words >> name >> frames;
            const engine::KeyCode key = engine::keyCodeFromName(name);
            if (key == engine::KeyCode::None) {
                result_.err += "no key " + name + "\n";
                return false;
            }
            engine_.keyboard().press(key);
            // key holds for one frame whatever number follows; hold uses the number. The press
            // needs at least one frame before the release for the screens to see the key down.
            settle(verb == "key" ? 1 : std::max(frames, 1));
            engine_.keyboard().release(key);
            settle(2);
            return true;
        }
        if (verb == "type") {
            engine_.keyboard().type(arg);
            settle(2);
            return true;
        }
        if (verb == "wait") {
            // Text that is not a number reads as 0, and the step then passes no frames.
            const double seconds = std::atof(arg.c_str());
            // The small margin absorbs rounding in the repeated sum: "wait 0.5" takes 30 frames,
            // where a sum just below 0.5 would otherwise add a 31st.
            for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60.0)
                frame();
            return true;
        }
        if (verb == "until") {
            // An unknown view name gives no type, so the loop is skipped and the step fails at
            // once.
            const auto type = viewTypeFromName(arg);
            // Waits up to 600 frames, ten seconds of manual time. The view is tested before each
            // frame, so one that is already current costs none.
            for (int i = 0;
                 i < 600 && type && MenuManager::Instance()->getCurrentViewType() != *type; ++i)
                frame();
            // The loop also ends when the frames run out, so the view is tested once more to tell
            // the two apart.
            if (type && MenuManager::Instance()->getCurrentViewType() == *type)
                return true;
            result_.err += "not reached: " + arg + "\n";
            return false;
        }
        if (verb == "shot")
            return shot(arg);
        result_.err += "unknown step: " + line + "\n";
        return false;
    }

    // Puts the editor bar up in place of the deck list and hands it the deck. It gives false when
    // the deck, the list, its bars or the editor is missing, and run() reports each of these as
    // "no deck".
    bool openDeck(const std::string& id) {
        auto deck = DecksManager::getDeck(id);
        auto* list = view() ? view()->getComponentInChildren<EditDecksUI>(true) : nullptr;
        if (!deck || !list || !list->editBars)
            return false;
        EditDeckUI* editor = list->editBars->showBar<EditDeckUI>();
        if (!editor)
            return false;
        editor->setDeck(std::make_shared<DeckForEdit>(deck, deck->championId));
        settle(20);
        return true;
    }

    // Starts a new deck through the list's own handler for a chosen champion. Ownership is checked
    // first, so a champion the user does not own ends the run with an error instead of reaching
    // the handler.
    bool openNewDeck(const std::string& championId) {
        const auto inventory = DataStore::session().GetData<UserInventory>();
        auto* list = view() ? view()->getComponentInChildren<EditDecksUI>(true) : nullptr;
        if (!inventory || !inventory->GetUserChampion(championId) || !list)
            return false;
        list->onSelectedChampion(championId, "");
        settle(20);
        return true;
    }

    // Looked up on each call and not kept, so the answer follows the view as it opens and closes;
    // null when there is none.
    engine::GameObject* view() const {
        ViewData* row = DefineViews::find(ViewType::COLLECTION);
        return row ? row->getView() : nullptr;
    }

    // Builds the text written after the tree dump of a shot: bracketed headings with one item a
    // line and tabs between its fields. The parts that may be absent are tested for null, so a
    // shot can be taken in the middle of a change.
    std::string summary() const {
        if (o_.block)
            return o_.block();
        std::string out;
        engine::GameObject* screen = view();
        if (!screen)
            return "[screen]\nclosed\n";
        out += "[tabs]\n";
        if (auto* marks = screen->getComponentInChildren<BookMarksUI>(true))
            for (BookMarkButtonUI* tab : marks->bookMarks)
                out += tab->gameObject().name() + (tab == marks->currentTab ? " selected" : "") +
                       (tab->gameObject().activeSelf() ? "" : " hidden") + "\n";
        auto* book = screen->getComponentInChildren<CardsBookUI>(true);
        out += "[page]\n";
        if (book) {
            // A page with nothing to show prints its message in place of the page number.
            const bool empty =
                book->nothingToDisplayText && book->nothingToDisplayText->gameObject().activeSelf();
            out += empty ? book->nothingToDisplayText->text() + "\n"
                         : (book->pageNumber ? book->pageNumber->text() : std::string()) + "\n";
        }
        out += "[cards]\n";
        if (book)
            for (const auto& ref : book->currentCardsUI) {
                // Slots without a card, or with a card that has no data yet, are passed over.
                CardInfoRefs* card = ref.get();
                if (!card || !card->cardDataInfo)
                    continue;
                auto* counter = card->gameObject().getComponentInChildren<CardCounterUI>(true);
                auto* craft = card->gameObject().getComponent<CardFXCraft>();
                auto* sepia = card->gameObject().getComponent<CardFXSepia>();
                auto* isNew = card->gameObject().getComponent<CardIsNewUI>();
                // The count prints as 0 while its counter is hidden, whatever number it still
                // holds. When both effects are applied, craft is printed over sepia.
                out += card->cardDataInfo->name + "\tcount=" +
                       (counter && counter->gameObject().activeSelf()
                            ? std::to_string(counter->countCards)
                            : "0") +
                       "\tlook=" +
                       (craft && craft->_isApplied   ? "craft"
                        : sepia && sepia->_isApplied ? "sepia"
                                                     : "none") +
                       "\tmark=" + (isNew && isNew->isNew ? "new" : "-") + "\n";
            }
        out += "[decks]\n";
        auto* list = screen->getComponentInChildren<EditDecksUI>(true);
        if (list)
            for (const auto& ref : list->_decks)
                if (DeckUI* row = ref.get(); row && row->_textName)
                    out +=
                        row->_textName->text() +
                        (row->deckForEdit && row->deckForEdit->isComplete() ? "" : "\tincomplete") +
                        (row->isActiveDelete() ? "\tdelete shown" : "") + "\n";
        // The search can return an editor that is not on show, so the deck sections are written
        // just while it is active in the hierarchy.
        if (auto* editor = screen->getComponentInChildren<EditDeckUI>(true);
            editor && editor->gameObject().activeInHierarchy()) {
            out += "[deck]\n";
            out += "count\t" + (editor->_textCount ? editor->_textCount->text() : "") + "\n";
            // The title prints the typed text while it is being edited, and the placeholder's text
            // otherwise.
            if (EditDeckTitleUI* title = editor->_title.get())
                out += "title\t" +
                       (title->isEditing() ? "editing \"" + title->_inputTitle->text() + "\""
                                           : "\"" + title->_placeholderText->text() + "\"") +
                       "\n";
            out += std::string("mode\t") +
                   (editor->_mode == EditDeckUI::Mode::Cosmetic ? "cosmetic" : "cards") + "\n";
            for (const auto& ref : editor->_cosmeticBars)
                if (EditDeckCosmeticUI* bar = ref.get(); bar && bar->isActive())
                    out += "bar\t" + std::string(enumName(bar->type)) + "\n";
            for (CardDeckUI* row : editor->rows())
                if (auto card = row->getCard())
                    out += card->name + "\tmana=" + std::to_string(card->mana) +
                           "\tcount=" + std::to_string(row->getCountCards()) + "\n";
            out += "[book edit]\n";
            if (book)
                for (const auto& ref : book->currentCardsUI) {
                    CardInfoRefs* card = ref.get();
                    auto* edit =
                        card ? card->gameObject().getComponent<CardOnBookEditDeckUI>() : nullptr;
                    // Cards whose deck editing part is absent or disabled are left out of this
                    // section.
                    if (!edit || !edit->enabled() || !card->cardDataInfo)
                        continue;
                    const bool locked = edit->_lockObject && edit->_lockObject->activeSelf();
                    // Takes the count of whichever limit counter is on show; if both are, the
                    // second one's stands, and 0 means neither is.
                    int pips = 0;
                    if (CardCounterUI* counter = edit->_cardCounterUI.get())
                        for (auto* c : {counter->editDeckMax1.get(), counter->editDeckMax2.get()})
                            if (c && c->gameObject().activeInHierarchy())
                                pips = c->countOnDeck;
                    out += card->cardDataInfo->name +
                           "\tlock=" + (locked ? "\"" + edit->_textLock->text() + "\"" : "-") +
                           "\tpips=" + std::to_string(pips) + "\n";
                }
        }
        // Called even without a book, because the filter button and popup are read from their own
        // views.
        out += filtersBlock(book);
        out += "[bars]\n";
        if (list && list->editBars)
            for (const auto& ref : list->editBars->_stackShowBar)
                if (EditBarUI* bar = ref.get())
                    out += bar->gameObject().name() + "\n";
        return out;
    }

    // Writes NAME.txt and NAME.png into the output folder. The text goes first, so it is there to
    // read even when the picture fails to render.
    bool shot(const std::string& name) {
        if (name.empty()) {
            result_.err += "a shot needs a name\n";
            return false;
        }
        // Two frames let queued loads and the last step's changes show up in the shot.
        settle(2);
        const auto base = std::filesystem::path(o_.out) / name;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the rendering starts.
        std::ofstream(base.string() + ".txt") << engine::TreeDump::dump(engine_) << summary();
        const std::string error = render::renderToPng(
            engine_, engine::Screen::width(), engine::Screen::height(), base.string() + ".png");
        if (!error.empty()) {
            result_.err += name + ": " + error + "\n";
            return false;
        }
        result_.out += "shot: " + name + "\n";
        return true;
    }

    // Adds what was recorded to the output, in recorded order: the three kinds of sound under one
    // word, then toasts, and the templates noted by the stage's load hook as "open".
    void report() {
        for (const auto& e : engine::Recorder::current().events()) {
            if (e.name == "sfx" || e.name == "music" || e.name == "loop sfx")
                result_.out += "sound: " + e.payload + "\n";
            else if (e.name == "toast")
                result_.out += "toast: " + e.payload + "\n";
            else if (e.name == "template")
                result_.out += "open: " + e.payload + "\n";
        }
        // Goes through a copy of the queue, which holds the messages the connector has kept back.
        for (const auto& msg : std::vector<WSMessagePtr>(stage_->connector().queued())) {
            const std::string& text = msg->message;
            // The JSON stands in front of the separator; without one, substr takes the whole text.
            // The last argument turns parse exceptions off, so text that is not JSON gives a value
            // that fails is_object() and is skipped.
            const auto frame = nlohmann::json::parse(text.substr(0, text.find("#BODY_SEPARATOR#")),
                                                     nullptr, false);
            if (frame.is_object() && frame.contains("content"))
                result_.out += "frame: " + frame["content"].dump() + " (not sent)\n";
        }
    }

    const CollectionOptions& o_;
    UiToolResult& result_;
    engine::Engine& engine_;
    engine::UiDriver driver_;
    // Set at the start of run() to its local stage; null before that.
    CollectionStage* stage_ = nullptr;
    engine::Vector2 at_;  // where the pointer is, for drag steps
};

}  // namespace

// The clock and the screen size are set before any menu is built, so layouts start from the
// requested size and time moves by frame() from the outset.
CollectionStage::CollectionStage(engine::Engine& engine, int width, int height) : engine_(engine) {
    engine_.useManualClock();
    engine::Screen::setSize(width, height);
}

// Views and popups go first, with two frames to finish closing while the services they use are
// still there. The services are then removed in the reverse of the order in which openMenus
// installs them.
CollectionStage::~CollectionStage() {
    if (MenuManager* manager = MenuManager::Instance())
        manager->removeAllPopupsAndViews();
    settle(2);
    // False when openMenus gave up before its first install, and then there is nothing to take
    // down.
    if (installed_) {
        ViewServices::uninstall();
        // The source set in openMenus captures this stage, so it is replaced by an empty one
        // before the stage is gone.
        WSController::setInstanceSource({});
        MarketScreenServices::uninstall();
        MarketServices::uninstall();
        CollectionManagers::uninstall();
    }
}

// Brings the menus up as far as the main view and returns an error text, empty on success. The
// order matters: the services come before the status is processed, and the templates and the load
// hook before the menus are built.
std::string CollectionStage::openMenus(const std::string& statusText,
                                       const MenusOptions& options) {
    // The later steps are not tried unless the card stage has its factory; otherwise its own error
    // is passed on.
    cards_ = std::make_unique<CardStage>(engine_, std::string());
    if (!cards_->factory())
        return cards_->error();
    if (options.handheld) {
        // The whole record is read, changed in one field and set again, so the other device facts
        // stay as they were.
        platform::DeviceInfo info = platform::Device::info();
        info.handheld = true;
        platform::Device::set(info);
    }
    // Set in both cases, so a plain run turns off what an earlier one in the same process may have
    // forced.
    GamePlatform::setForceMobile(options.mobile);
    CollectionManagers::install();
    // The champion and cosmetic parts of the screen are the market's, as in the client.
    MarketServices::install();
    MarketScreenServices::install();
    // Set before the steps that can fail, so the destructor also cleans up after a status that
    // cannot be read.
    installed_ = true;
    connector_.setMessageLevel(WSMessageLevel::USER);
    controller_.setup(connector_);
    WSController::setInstanceSource([this] { return &controller_; });
    // open() compares this error text word for word to name the file instead, so the two have to
    // change together. Empty text is refused here without being processed.
    if (statusText.empty() || !UserLoginStatus::processStatusBody(statusText, true))
        return "the status could not be read";
    registerPopupTemplates();
    registerTooltipTemplates();
    registerCollectionTemplates();
    // Registered just once per engine. The header choice is copied into the builder, since options
    // belongs to the caller and the builder can run later.
    if (!engine_.hasTemplate("Main Menu View"))
        engine_.registerTemplate(
            "Main Menu View", [header = options.header](engine::GameObject& root) {
                root.ensureRectTransform();
                engine::UiFactory::stretch(root);
                root.addComponent<MenuController>()->showHeader = header;
            });
    // Answers a template request on the next frame instead of inside the call, so the screens go
    // through their waiting state as with a real load. A name without a template gets a null
    // pointer.
    ShellViewHooks::current().loadTemplate =
        [this](const std::string& name, const std::string&,
               std::function<void(ShellViewHooks::TemplatePtr)> done) {
            engine::Recorder::current().record("template", name);
            pending_.push_back([this, name, done] {
                done(engine_.hasTemplate(name) ? std::make_shared<engine::TemplateAsset>(name, name)
                                               : nullptr);
            });
        };
    // The caller's chance to act once services, status and templates are ready but no menu exists
    // yet.
    if (options.beforeMenus)
        options.beforeMenus();
    engine::GameObject* menus = MenuScene::build();
    ViewServices::install();
    settle(2);
    // MenuScene::build may give no root, which matters here just when a header was asked for.
    if (options.header && (!menus || !MenuServices::addHeader(*menus)))
        return "no header";
    MenuManager* manager = MenuManager::Instance();
    if (!manager)
        return "no view manager";
    manager->goToDialog(ViewType::MAIN);
    // Loads finish a frame after they are requested, so the main view needs some frames to come
    // up; two more are allowed with the header.
    settle(options.header ? 6 : 4);
    return {};
}

// Opens the menus without a header and goes on to the collection. It returns an error text, empty
// on success.
std::string CollectionStage::open(const std::string& statusFile, bool mobile, bool handheld) {
    const MenusOptions options{
        .mobile = mobile, .handheld = handheld, .header = false, .beforeMenus = {}};
    // The plain status error is turned into one that names the file; other errors pass unchanged.
    if (std::string error = openMenus(readFile(statusFile), options); !error.empty())
        return error == "the status could not be read" ? "no status in " + statusFile : error;
    // Not null here, because openMenus has already returned an error when there is no manager.
    MenuManager* manager = MenuManager::Instance();
    manager->goToDialog(ViewType::COLLECTION);
    settle(20);
    // The request itself reports nothing, so success is judged by which view is current after the
    // frames.
    if (manager->getCurrentViewType() != ViewType::COLLECTION)
        return "the collection did not open";
    return {};
}

// Finishes the loads requested before this frame, then steps the engine, so a view that has just
// loaded takes part in the same step.
void CollectionStage::frame() {
    // The queue is moved out first because a finished load may request another. That one lands in
    // pending_ and waits for the next frame, and the loop never walks a list that is growing.
    auto loads = std::move(pending_);
    // A moved-from vector is valid but its content is not specified, so it is emptied before new
    // loads are added.
    pending_.clear();
    for (auto& load : loads)
        load();
    engine_.step(1.0 / 60.0);
}

void CollectionStage::settle(int frames) {
    for (int i = 0; i < frames; ++i)
        frame();
}

namespace {

// Like CollectionRun::view, but for any view type and usable outside the class.
engine::GameObject* viewOf(ViewType type) {
    ViewData* row = DefineViews::find(type);
    return row ? row->getView() : nullptr;
}

std::string onOff(bool on) {
    return on ? "on" : "off";
}

// A missing object reads as hidden, so callers can pass a null pointer. An active object under an
// inactive parent is hidden as well.
std::string shownText(const engine::GameObject* object) {
    return object && object->activeInHierarchy() ? "shown" : "hidden";
}

std::string stateOf(const engine::anim::Animator* animator) {
    return animator ? std::string(animator->currentState().name) : std::string("-");
}

// The book's filter set (each filter off its default, in set order), the filter button's state
// and, while it is open, the filter popup's toggles.
std::string filtersBlock(CardsBookUI* book) {
    std::string out = "[filters]\n";
    if (book && book->cardsBook)
        for (const auto& filter : book->cardsBook->currentFilters()->filters) {
            // Filters at their default are left out, so an empty section means the book is not
            // narrowed.
            if (!filter || filter->isOnDefault())
                continue;
            const CardFilter& f = *filter;
            // Taken through a reference to the base, so the name printed is that of the actual
            // filter class.
            std::string line = std::string(engine::typeName(typeid(f)));
            if (const auto* multi = dynamic_cast<const CardFilterMulti*>(&f)) {
                line += "\ton=";
                std::string keys;
                // Joins the keys that are on with commas; a set with none on prints a dash.
                for (const auto& [key, on] : multi->filters)
                    if (on)
                        keys += (keys.empty() ? "" : ",") + key;
                line += keys.empty() ? "-" : keys;
            } else if (const auto* mana = dynamic_cast<const CardFilterMana*>(&f)) {
                line += "\tbuckets=";
                // Prints the places of the buckets that are on, so buckets 2 and 3 give "buckets=2
                // 3 " with a space after each.
                for (std::size_t i = 0; i < mana->mana.size(); ++i)
                    if (mana->mana[i])
                        line += std::to_string(i) + " ";
            } else if (const auto* name = dynamic_cast<const CardFilterName*>(&f)) {
                line += "\ttext=\"" + name->name() + "\"";
            }
            out += line + "\n";
        }
    if (engine::GameObject* screen = viewOf(ViewType::COLLECTION))
        if (auto* button = screen->getComponentInChildren<FilterButton>(true))
            out += std::string("button\t") + (button->active ? "active" : "inactive") + "\n";
    engine::GameObject* popup = viewOf(ViewType::FILTER);
    // The popup sections appear just while the filter view exists and carries its controller.
    if (auto* filters = popup ? popup->getComponent<FilterPopupController>() : nullptr) {
        out += "[filter popup]\n";
        for (const auto& ref : filters->toggless)
            if (FilterTogglesUI* group = ref.get()) {
                out += group->gameObject().name() + "\t";
                for (const auto& toggle : group->toggles)
                    if (toggle)
                        out += toggle->gameObject().name() + (toggle->isOn() ? "=on " : "=off ");
                out += "\n";
            }
        out += std::string("default\t") +
               shownText(filters->defaultButton ? &filters->defaultButton->gameObject() : nullptr) +
               "\n";
    }
    return out;
}

// Lists the children of the modal layer. Those already marked destroyed can still be among them
// and are skipped; inactive ones are listed and marked.
std::string popupsBlock() {
    std::string out = "[popups]\n";
    if (MenuManager* menus = MenuManager::Instance(); menus && menus->ModalViews)
        for (auto* popup : menus->ModalViews->children())
            if (!popup->isDestroyed())
                out += popup->name() + (popup->activeSelf() ? "" : " inactive") + "\n";
    return out;
}

// One line for the craft or break panel. A missing or inactive panel prints as hidden, which lets
// craftBlock pass its pointers unchecked.
std::string panelLine(const char* name, const CraftUI* panel) {
    std::string out = std::string("panel ") + name + "\t";
    if (!panel || !panel->gameObject().activeSelf())
        return out + "hidden\n";
    const auto* button = panel->_button.get();
    const auto* grey = button ? button->gameObject().getComponent<engine::SpriteEffect>() : nullptr;
    // Whether the button can be clicked and whether it looks grey are read from different places
    // and printed apart, so a shot shows when they disagree.
    return out + "cost=" + (panel->_essenceGivesText ? panel->_essenceGivesText->text() : "") +
           "\tbutton=" + onOff(button && button->interactable) +
           "\tlook=" + (grey && grey->enabled() ? "grey" : "normal") +
           "\twaiting=" + (panel->_waitingServer ? "yes" : "no") +
           "\tindicator=" + shownText(panel->_loading.get()) + "\n";
}

// The summary block of the craft command. The popups are listed even when the zoom is closed,
// because a message may be what is left on the screen.
std::string craftBlock() {
    std::string out = "[craft]\n";
    engine::GameObject* popup = viewOf(ViewType::CARD_CRAFT);
    auto* zoom = popup ? popup->getComponent<CardCraftZoom>() : nullptr;
    if (!zoom)
        return out + "closed\n" + popupsBlock();
    out += "card\t" + (zoom->_card ? zoom->_card->idString : std::string("-")) + "\n";
    out += "essence\t" + (zoom->_essenceTotal ? zoom->_essenceTotal->text() : "") + "\t" +
           shownText(zoom->_essence.get()) + "\n";
    out += "copies\t" +
           (zoom->_cardAmountUI && zoom->_cardAmountUI->gameObject().activeSelf()
                ? zoom->_cardAmountUI->text->text()
                : std::string("hidden")) +
           "\n";
    out += "second card\t" + shownText(zoom->_cardBack.get()) + "\n";
    out += std::string("description\t") +
           (zoom->_descriptionCraftUI && zoom->_descriptionCraftUI->gameObject().activeSelf()
                ? "craft"
                : "plain") +
           "\n";
    CraftingController* controller = zoom->_craftingController.get();
    // Without a controller the blocked and panel lines are missing, not printed as hidden.
    if (controller) {
        out += "blocked\t" +
               (controller->_blockedCraft && controller->_blockedCraft->activeSelf()
                    ? "\"" + controller->_blockedCraftText->text() + "\""
                    : std::string("-")) +
               "\n";
        out += panelLine("craft", controller->_craftUI.get());
        out += panelLine("break", controller->_breakUI.get());
    }
    out += "animator\t" + stateOf(zoom->getComponent<engine::anim::Animator>()) + "\n";
    out += "second card animator\t" + stateOf(zoom->_cardBackAnim.get()) + "\n";
    return out + popupsBlock();
}

// The prepare step of the craft command: asks for the zoom over the open collection. The one error
// it reports is an unknown card; the zoom itself comes up during the frames that run() settles
// afterwards.
std::string craftPrepare(const std::string& cardId) {
    const auto card = JsonCardsManager::getCard(cardId);
    if (!card)
        return "no card " + cardId;
    MenuManager* menus = MenuManager::Instance();
    engine::GameObject* collection = viewOf(ViewType::COLLECTION);
    CardsBookUI* book = collection ? collection->getComponentInChildren<CardsBookUI>(true) : nullptr;
    // The view's template arrives on a later frame, so the callback can run after this function
    // has returned. It therefore holds the card and the book by value.
    menus->goToDialog<CardCraftZoom>(ViewType::CARD_CRAFT, [card, book](CardCraftZoom* zoom) {
        if (zoom)
            zoom->init(card, book);
    });
    return {};
}

// Makes the battle the deck choice prepares for, or null for an unknown kind. The kinds here must
// match the list that --battle accepts. The champion is used for solo and versus and has no effect
// on the others.
std::shared_ptr<BattleInfo> battleOfKind(const std::string& kind, const std::string& champion) {
    std::shared_ptr<BattleInfo> info;
    const auto inventory = DataStore::session().GetData<UserInventory>();
    // Null when no champion was named, when there is no inventory, or when the inventory has no
    // such champion; the caller separates the first case from the others.
    const auto owned =
        champion.empty() || !inventory ? nullptr : inventory->GetUserChampion(champion);
    if (kind == "campaign") {
        info = std::make_shared<BattleInfo>();
        // The campaign and mission are bare objects with a mission id of 1, not taken from the
        // content.
        info->campaign = std::make_shared<Campaign>();
        info->mission = std::make_shared<Mission>();
        info->mission->id = 1;
    } else if (kind == "solo") {
        info = BattleInfo::createSoloBattleInfo(owned, nullptr, std::make_shared<SoloMatch>());
    } else if (kind == "versus") {
        info = BattleInfo::createVersusBattleInfo();
        info->userChampion = owned;
    } else if (kind == "challenge") {
        info = BattleInfo::createChallengeBattleInfo();
    } else if (kind == "practice") {
        info = BattleInfo::createPvPTrainBattleInfo();
    }
    return info;
}

// The summary block of the select-deck command. The battle section is written even after the
// screen has closed, so a shot taken later still shows which decks and champion were set.
std::string selectDeckBlock() {
    std::string out = "[select deck]\n";
    engine::GameObject* view = viewOf(ViewType::SELECT_DECK);
    auto* choice = view ? view->getComponent<SelectDeckController>() : nullptr;
    if (!choice || !view->activeInHierarchy())
        out += "closed\n";
    if (choice && view->activeInHierarchy()) {
        out += "title\t" + (choice->_screenTitle ? choice->_screenTitle->text() : "") + "\n";
        if (SelectDeckGridUI* grid = choice->_selectDeckGrid.get())
            for (auto* child : grid->_content->children()) {
                auto* item = child->getComponent<SelectDeckItemUI>();
                // Children that are no deck item, have no deck or are being destroyed are skipped;
                // hidden ones are listed with a mark.
                if (!item || !item->deck || child->isDestroyed())
                    continue;
                out += item->deck->getName() + (item == grid->_currentSelected.get() ? "\tselected" : "") +
                       (item->deck->isComplete() ? "" : "\tincomplete") +
                       (child->activeSelf() ? "" : "\thidden") + "\n";
            }
        const auto* play = choice->_startBattleButton.get();
        out += "play\t" + shownText(play ? &play->gameObject() : nullptr) + "\t" +
               onOff(play && play->interactable) + "\n";
        out += "edit\t" + shownText(choice->_editButton.get()) + "\t" +
               (choice->_editText ? choice->_editText->text() : "") + "\n";
        out += "selected deck\t" + (choice->_textSelectedDeck ? choice->_textSelectedDeck->text() : "") +
               "\n";
        out += "incomplete tip\t" + shownText(choice->_incompleteDeckTip.get()) + "\n";
        out += "no decks\t" + shownText(choice->_textEmptyDeck.get()) + "\n";
    }
    out += "[battle]\n";
    // Read from the session, where the prepare step stored the battle, and not from the screen.
    if (const auto battle = DataStore::session().GetData<BattleInfo>()) {
        out += "deck\t" + (battle->deck ? battle->deck->idString : std::string("-")) + "\n";
        out += "enemy deck\t" + (battle->enemyDeck ? battle->enemyDeck->idString : std::string("-")) +
               "\n";
        out += "champion\t" +
               (battle->userChampion && battle->userChampion->championReference
                    ? battle->userChampion->championReference->id
                    : std::string("-")) +
               "\n";
    }
    return out + popupsBlock();
}

// Declared here for runCollectionCommand and defined after it.
UiToolResult runParsed(CLI::App& app, const std::vector<std::string>& args, CollectionOptions& o);

}  // namespace

// Takes the three subcommands served here and returns nothing for other names, so a caller can
// tell "not mine" from a run that failed.
std::optional<UiToolResult> runCollectionCommand(const std::vector<std::string>& args) {
    if (args.empty() || (args[0] != "collection" && args[0] != "craft" && args[0] != "select-deck"))
        return std::nullopt;
    // Those two have options of their own, so they are parsed elsewhere and meet this path again
    // in runParsed.
    if (args[0] != "collection")
        return runCraftOrSelectDeck(args);
    CollectionOptions o;
    CLI::App app("The collection screen over the sample content, with PNG shots.",
                 "quillmoor-ui collection");
    // Each option is bound to a field of o, which keeps its default when the option is not given.
    // ExistingFile checks a path during parsing, before an engine is made.
    app.add_option("--status", o.status, "a full status record (FILE)")->check(CLI::ExistingFile);
    app.add_option("--screen", o.screen, "screen size (WxH)");
    app.add_flag("--mobile", o.mobile, "the small-screen layout");
    app.add_flag("--handheld", o.handheld, "a handheld device (a press opens the craft zoom)");
    app.add_option("--script", o.script, "steps, one a line (FILE)")->check(CLI::ExistingFile);
    app.add_option("--out", o.out, "write the shots into this folder (DIR)")->required();
    app.add_option("--deck", o.deck, "start in the deck editor on this deck (ID)");
    app.add_option("--new", o.newDeck, "start in the deck editor on a new deck of this champion (ID)");
    return runParsed(app, args, o);
}

namespace {

// The shared end of the three commands: parse, check the screen size, make the folder and run. The
// callers have checked that args is not empty, which the skip of its first element needs.
UiToolResult runParsed(CLI::App& app, const std::vector<std::string>& args, CollectionOptions& o) {
    UiToolResult result;
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // A value here means parsing has settled the outcome, such as help or a wrong option, and its
    // code and texts become the result.
    if (auto done = platform::parseCommandLine(app, rest)) {
        result.exitCode = done->code;
        result.out = done->out;
        result.err = done->err;
        return result;
    }
    int width = 0, height = 0;
    // Both numbers must be read: "1280x720" gives 2 and passes, "wide" gives 0. The limits
    // themselves are allowed, so 320x240 and 8192x8192 pass.
    if (std::sscanf(o.screen.c_str(), "%dx%d", &width, &height) != 2 || width < 320 ||
        height < 240 || width > 8192 || height > 8192) {
        result.exitCode = platform::EXIT_USAGE;
        result.err = "--screen takes WxH, from 320x240 to 8192x8192\n";
        return result;
    }
    std::error_code ec;
    // A folder that already exists is no error, and the error_code form does not throw.
    std::filesystem::create_directories(o.out, ec);
    // Made after the arguments have passed, and declared before the run that refers to it, so it
    // is destroyed later than the run.
    engine::Engine engine;
    CollectionRun run(o, result, engine);
    result.exitCode = run.run(width, height);
    return result;
}

}  // namespace

// Parses and runs craft or select-deck. args must hold the subcommand; a name other than "craft"
// is taken as select-deck, which is right because the caller lets just these through. The mobile
// and handheld options are not offered and stay off.
std::optional<UiToolResult> runCraftOrSelectDeck(const std::vector<std::string>& args) {
    CollectionOptions o;
    const bool craft = args[0] == "craft";
    CLI::App app(craft ? "The craft zoom of one card over the collection, with PNG shots."
                       : "The deck choice before a battle, with PNG shots.",
                 "quillmoor-ui " + args[0]);
    // The prepare hooks capture these by reference, because they are made before parsing fills the
    // values in. That holds since runParsed finishes the whole run before this function returns.
    std::string card, battle, champion;
    if (craft) {
        app.add_option("--card", card, "the card zoomed (ID)")->required();
    } else {
        // The same five names that battleOfKind knows; a new kind has to be added in both places.
        app.add_option("--battle", battle, "the battle prepared")
            ->required()
            ->check(CLI::IsMember({"campaign", "solo", "versus", "challenge", "practice"}));
        app.add_option("--champion", champion, "the champion a solo or versus battle fixes (ID)");
    }
    app.add_option("--status", o.status, "a full status record (FILE)")->check(CLI::ExistingFile);
    app.add_option("--screen", o.screen, "screen size (WxH)");
    app.add_option("--script", o.script, "steps, one a line (FILE)")->check(CLI::ExistingFile);
    app.add_option("--out", o.out, "write the shots into this folder (DIR)")->required();
    if (craft) {
        o.prepare = [&card] { return craftPrepare(card); };
        o.block = craftBlock;
    } else {
        o.prepare = [&battle, &champion]() -> std::string {
            auto info = battleOfKind(battle, champion);
            if (!info)
                return "no battle " + battle;
            // A champion that was named but not found among the user's is an error for solo and
            // versus. The other kinds take no champion, so the option is ignored there.
            if (!champion.empty() && !info->userChampion && (info->isSolo() || info->isVersus()))
                return "no owned champion " + champion;
            // Stored before the screen is opened, so the battle is already in the session when the
            // view comes up; selectDeckBlock reads it from there.
            DataStore::session().UpdateOrAddData(info);
            MenuManager::Instance()->goToDialog(ViewType::SELECT_DECK, {}, true);
            return {};
        };
        o.block = selectDeckBlock;
    }
    // Called while o and the captured strings are still in scope, and both hooks run within it.
    return runParsed(app, args, o);
}

}  // namespace qm::tools
