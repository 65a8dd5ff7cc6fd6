// quillmoor-ui cosmetics: the collection's cosmetic books, or with --market the market's cosmetic
// tab, frame by frame; quillmoor-ui cosmetic-zoom: one cosmetic's zoom popup.
#include <cstdlib>
#include <filesystem>

#include "collection/model/decks_manager.h"
#include "core/content/cosmetic.h"
#include "core/services/data_store.h"
#include "core/content/json_enum.h"
#include "core/user/user_deck.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/recorder.h"
#include "engine/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/buy_button_champion.h"
#include "market/buying/buying_hooks.h"
#include "market/cosmetic_manager.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "market/screen/cosmetic/cosmetic_book_ui.h"
#include "market/screen/cosmetic/cosmetic_buttons.h"
#include "market/screen/cosmetic/cosmetic_item_on_book_ui.h"
#include "market/screen/cosmetic/cosmetic_zoom_controller.h"
#include "market/screen/cosmetic/market_cosmetic_page_ui.h"
#include "market/screen/cosmetic/market_panel_cosmetic_ui.h"
#include "market/screen/market_content_ui.h"
#include "market/screen/market_screen_controller.h"
#include "input_script.h"
#include "market_stage.h"
#include "platform/command_line.h"
#include "ui/scroll/paging_scroll_view.h"
#include "widget_commands.h"

namespace qm::tools {

namespace {

using Type = CosmeticManager::Type;

// The recorder names that endFrame passes to heardSince. "drop area" has to stay spelled as
// ToolDeckBar::showDropArea records it, or the two no longer meet.
constexpr const char* kHeard[] = {"open", "message popup", "yes or no", "yes or no resources",
                                  "toast", "skin zoom", "drop area"};

// Compares the whole name, case included, with enumName of the three types, so "Skin" matches and
// "skin" gives none. Callers treat none differently: --type ends the command with exit code 2,
// while a type: step is passed over and the frames go on.
std::optional<Type> typeNamed(const std::string& name) {
    for (Type t : {Type::CardBack, Type::Skin, Type::Badge})
        if (name == enumName(t))
            return t;
    return std::nullopt;
}

const char* on(bool value) { return value ? "1" : "0"; }

// An object that is missing and one that is not active in the hierarchy both count as not shown,
// so the printed 0 does not tell them apart.
bool shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); }

std::string describe(const MarketCosmeticPageUI& page) {
    std::string out = "[";
    for (const auto& ref : page.items) {
        const MarketItemCosmeticUI* item = ref.get();
        if (!item || !item->cosmetic)
            continue;
        // The price is cut to a whole number, and 0 is also what an item without a buy button
        // prints.
        out += item->cosmetic->idString + "{name=" + (item->nameText ? item->nameText->text() : "") +
               " price=" +
               std::to_string(static_cast<long long>(item->getBuyButton() ? item->getBuyButton()->getAmountPrice() : 0)) +
               "}";
    }
    return out + "]";
}

// A panel without a paging view prints page=0, the same as one standing on its first page if that
// is numbered 0. The anim= and items= parts are missing altogether when there is no animator or no
// current page, so a reader of the output must not count on fixed columns.
std::string describe(const MarketSubPanelCosmeticUI& sub) {
    const PagingScrollView* paging = sub.scrollSnap.get();
    std::string line = std::string(" sub=") + std::string(enumName(sub.type)) +
                       " pages=" + std::to_string(sub.pages.size()) +
                       " page=" + std::to_string(paging ? paging->currentPage() : 0) +
                       " arrow=" + on(shown(sub.arrow)) + " nomore=" + on(shown(sub.noMoreSign));
    if (sub.animator)
        line += " anim=" + std::string(sub.animator->currentState().name);
    if (const MarketCosmeticPageUI* page = sub.getCurrentPage())
        line += " items=" + describe(*page);
    return line;
}

// A frame's line ends with what was heard; the frame goes to DIR/cosmetics-NNN.png.
void endFrame(ToolStage& stage, std::size_t& seen, std::string line, const std::string& out,
              int frame, int width, UiToolResult& result) {
    // The caller owns the seen counter and keeps it from frame to frame, which is what lets each
    // line carry only the events that came after the line before.
    const std::string heard = ToolStage::heardSince(
        seen, std::vector<std::string>(std::begin(kHeard), std::end(kHeard)));
    if (!heard.empty())
        line += " heard=" + heard;
    // A picture that could not be written sets the exit code to 1 and adds its error, but does not
    // end the run: this frame's line is still printed and the remaining frames are still played. A
    // later success does not set the code back to 0.
    if (const std::string error = stage.shoot(out, "cosmetics", frame, width, 1080); !error.empty()) {
        result.exitCode = 1;
        result.err += error + "\n";
    }
    result.out += line + "\n";
}

// The deck editor's cosmetic bar as the tool plays it: what is put on the deck is printed.
class ToolDeckBar : public EditDeckCosmeticTarget {
  public:
    // Set by runBooks from the edited deck before the bar is handed to any book, since the books
    // can ask for it through editedChampionId.
    std::string champion;
    std::string put;
    // Adds to the text and never clears it, so deck= shows the whole run's history and not the
    // deck's present state. Putting a, then null, then b gives "a,-,b".
    void setCosmetic(std::shared_ptr<Cosmetic> c) override {
        put += (put.empty() ? "" : ",") + (c ? c->idString : std::string("-"));
    }
    std::string editedChampionId() const override { return champion; }
    void showDropArea(bool on) override {
        engine::Recorder::current().record("drop area", on ? "on" : "off");
    }
};

std::string describe(const CosmeticBookUI& book) {
    std::string line = std::string(" book=") + std::string(enumName(book.getCosmeticType())) +
                       " page=" + std::to_string(book.currentPage) + "/" +
                       std::to_string(book.getCountPages()) + " text=" +
                       (book.pageNumber ? book.pageNumber->text() : "") +
                       " next=" + on(shown(book._nextButton)) + " back=" + on(shown(book._backButton)) +
                       " items=[";
    for (const auto& ref : book._items) {
        const CosmeticItemOnBookUI* item = ref.get();
        if (!item || !item->_cosmetic)
            continue;
        // An item with no canvas group is printed with alpha 1, as nothing fades it.
        line += item->_cosmetic->idString + "{alpha=" +
                fixed(item->_canvasGroup ? item->_canvasGroup->alpha : 1.f) +
                " favorite=" + on(shown(item->_favorite)) + " name=" +
                (item->_nameText ? item->_nameText->text() : "") + "}";
    }
    return line + "]";
}

// The collection's cosmetic books on a canvas, played frame by frame.
UiToolResult runBooks(ToolStage& stage, std::optional<Type> type, const std::string& editDeck,
                      int width, double dt, int frames, const std::vector<TimedStep>& steps,
                      const showcase::InputScript& script, const std::string& out) {
    engine::Engine& engine = stage.engine;
    engine::Screen::setSize(width, 1080);
    engine::GameObject* canvas = engine::UiFactory::canvas("Canvas", {1920.f, 1080.f});
    engine::GameObject* root = engine.instantiate("CosmeticBooks", canvas);
    auto* buttons = root ? root->getComponent<CosmeticButtons>() : nullptr;
    if (!buttons)
        return finished(1, "", "the CosmeticBooks template gives no books\n");
    engine::RectTransform& rect = *root->rectTransform();
    rect.setAnchorMin({0.5f, 0.5f});
    rect.setAnchorMax({0.5f, 0.5f});
    // The books keep 120 units free of the screen width and stop growing at 1800: a width of 1920
    // gives 1800, 1280 gives 1160, and the smallest accepted width, 320, gives 200.
    rect.setSizeDelta({std::min(1800.f, static_cast<float>(width) - 120.f), 760.f});
    ToolDeckBar* bar = nullptr;
    if (!editDeck.empty()) {
        // The status's decks, as the collection managers take them at the start.
        if (auto decks = DataStore::session().GetData<DecksManager::Decks>())
            DecksManager::updateDecks(decks);
        // The lookup comes after updateDecks, which hands the manager the status's decks. An
        // unknown ID ends the command with exit code 1 before any frame is played.
        const auto deck = DecksManager::getDeck(editDeck);
        if (!deck)
            return finished(1, "", "--edit-deck: no deck " + editDeck + "\n");
        bar = engine::UiFactory::object("DeckBar", canvas)->addComponent<ToolDeckBar>();
        bar->champion = deck->championId;
    }
    buttons->activateBook(type.value_or(Type::CardBack));
    // All three books get the bar, not just the one shown, because a type: step can bring up
    // another book in the middle of the run and it must already be in edit mode.
    if (bar)
        for (Type t : {Type::CardBack, Type::Skin, Type::Badge})
            if (engine::GameObject* g = buttons->getCosmeticBook(t))
                if (auto* book = g->getComponent<CosmeticBookUI>())
                    book->startEditDeckMode(*bar);
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    UiToolResult result;
    // Cleared after the setup and together with seen starting at 0, so that what the templates
    // recorded while being built is not reported as heard in frame 1.
    engine::Recorder::current().clear();
    std::size_t seen = 0, nextStep = 0;
    engine::UiDriver driver(engine, dt);
    // Within a frame the scripted input comes first, then the engine step, then the timed steps,
    // then the line and the picture. Input is therefore handled by the step of its own frame,
    // while whatever a timed step leaves for the engine to do is seen from the next frame on.
    for (int i = 1; i <= frames; ++i) {
        script.feed(i, driver);
        engine.step(dt);
        std::string acted;
        // Looked up once a frame, before the timed steps. The page, click and right steps of this
        // frame and its printed line all use this book; a switch made by a type: step is picked up
        // at the next frame.
        engine::GameObject* shownBook = buttons->getCosmeticBook(buttons->getCosmeticMode());
        auto* book = shownBook ? shownBook->getComponent<CosmeticBookUI>() : nullptr;
        // Several steps can fall due in one frame and run in list order; one that is not due yet
        // holds back those behind it. The small margin absorbs rounding: ten times 0.1 added up is
        // 0.9999999999999999, and a step set at 1 must still run then.
        while (nextStep < steps.size() && steps[nextStep].at <= engine.time() + 1e-9) {
            const TimedStep& step = steps[nextStep++];
            acted += (acted.empty() ? "" : ",") + step.action;
            const auto colon = step.action.find(':');
            // "page:2" splits at the first colon into "page" and "2".
            const std::string action = step.action.substr(0, colon);
            const std::string argument = step.action.substr(colon + 1);
            if (action == "type") {
                if (auto t = typeNamed(argument))
                    buttons->onClick(*t);
            } else if (action == "page") {
                if (book)
                    book->showPage(std::atoi(argument.c_str()));
            } else if (book) {
                // Text that is not a number becomes 0, the first item. A negative number becomes a
                // huge unsigned one, so the bounds check below turns it away too.
                const auto index = static_cast<std::size_t>(std::atoi(argument.c_str()));
                if (index < book->_items.size() && book->_items[index]) {
                    engine::PointerEventData e;
                    // Only click and right get this far, because parseTimedSteps is given no other
                    // prefixes for the books besides type and page.
                    e.button = action == "right" ? engine::InputButton::Right : engine::InputButton::Left;
                    book->_items[index]->onPointerClick(e);
                }
            }
        }
        std::string line = "frame=" + std::to_string(i) + " t=" + fixed(engine.time());
        if (!acted.empty())
            line += " did=" + acted;
        for (const auto& ref : buttons->_cosmeticButtons)
            if (ref && ref->isSelected())
                line += " selected=" + ref->gameObject().name();
        if (book)
            line += describe(*book);
        if (bar && !bar->put.empty())
            line += " deck=" + bar->put;
        endFrame(stage, seen, std::move(line), out, i, width, result);
    }
    engine.destroy(root);
    engine.step(dt);
    return result;
}

}  // namespace

// Arguments are checked in full before the stage is built, so exit code 2 means that no engine was
// started. From there on, a status, content or template that does not serve gives 1.
UiToolResult runCosmeticsCommand(const std::vector<std::string>& args) {
    std::string statusFile, content, out, typeName, editDeck, input;
    std::vector<std::string> at;
    bool market = false;
    int width = 1920;
    double dt = 1.0 / 30.0;
    int frames = 60;
    CLI::App app("Plays the collection's cosmetic books, or the market's cosmetic tab, frame by frame.",
                 "quillmoor-ui cosmetics");
    app.add_option("--status", statusFile, "a full status (FILE)")->required()->check(CLI::ExistingFile);
    app.add_option("--type", typeName, "the type shown: CardBack, Skin, Badge");
    app.add_flag("--market", market, "the market's cosmetic tab instead of the books");
    app.add_option("--edit-deck", editDeck, "the books in deck-edit mode for that deck (ID)");
    app.add_option("--width", width, "the screen width, 1080 high (W)")->check(CLI::Range(320, 8000));
    app.add_option("--at", at,
                   "at T seconds: type:NAME, page:N, and buy:I (market) or click:I, right:I (books) "
                   "of item I of the page shown (T:ACTION)");
    app.add_option("--input", input, "pointer and key events, one JSON object a line (FILE)")
        ->check(CLI::ExistingFile);
    app.add_option("--content", content, "a content folder or archive (SOURCE)");
    app.add_option("--dt", dt, "seconds per frame (S)")->required()->check(CLI::PositiveNumber);
    app.add_option("--frames", frames, "frames to record (N)")->required()->check(CLI::Range(1, 10000));
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    showcase::InputScript script;
    if (const std::string errors = readInputScript(input, script); !errors.empty())
        return finished(2, "", errors);
    // The accepted actions depend on the mode, so click: with --market, or buy: without it, is
    // refused here. The loops rely on this and take whatever is neither type nor page for an item
    // action.
    const auto steps = parseTimedSteps(at, market ? std::vector<std::string>{"type:", "page:", "buy:"}
                                                  : std::vector<std::string>{"type:", "page:", "click:", "right:"});
    if (!steps)
        return finished(2, "", "--at: expected T:type:NAME, T:page:N, T:buy:I (market) or T:click:I, "
                               "T:right:I (books)\n" + app.help());
    if (market && !editDeck.empty())
        return finished(2, "", "--edit-deck: the books only\n");
    std::optional<Type> type;
    // Assigns and tests in one go. Without --type the optional stays empty, which the books read
    // as CardBack and the market as leaving its own first choice alone.
    if (!typeName.empty() && !(type = typeNamed(typeName)))
        return finished(2, "", "--type: no type " + typeName + "\n");

    ToolStage stage;
    engine::Engine& engine = stage.engine;
    // Declared after the stage and so destroyed before it, while the engine still exists.
    InstalledServices installed;
    if (const std::string error = prepare(stage, content, statusFile); !error.empty())
        return finished(1, "", error);
    if (!market)
        return runBooks(stage, type, editDeck, width, dt, frames, *steps, script, out);
    engine::Screen::setSize(width, 1080);
    engine::GameObject* canvas = engine::UiFactory::canvas("Canvas", {1920.f, 1080.f});
    engine::Ref<MarketScreenController> screen;
    // The hook holds a reference to the variable, not its value: it gives null while the template
    // is being instantiated and the screen once the assignment below has run.
    BuyingHooks::current().currentMarket = [&screen]() -> MarketController* { return screen.get(); };
    MarketScreenController::init(MarketTab::MarketCosmetic);
    engine::GameObject* root = engine.instantiate("Market View", canvas);
    screen = root ? root->getComponent<MarketScreenController>() : nullptr;
    if (!screen.get())
        return finished(1, "", "the Market View template gives no screen\n");
    auto* tab = root->getComponentInChildren<MarketPanelCosmeticUI>(true);
    if (!tab)
        return finished(1, "", "the Market View has no cosmetic tab\n");

    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    UiToolResult result;
    engine::Recorder::current().clear();
    std::size_t seen = 0, nextStep = 0;
    bool typeAsked = false;
    engine::UiDriver driver(engine, dt);
    for (int i = 1; i <= frames; ++i) {
        script.feed(i, driver);
        engine.step(dt);
        std::string acted;
        // The type is asked for once, in the first frame where the tab reports that its cosmetics
        // have started. Timed steps do not wait for that; those due in the same frame run
        // afterwards and are listed behind it in did=.
        if (type && !typeAsked && tab->startedCosmetics) {
            typeAsked = true;
            if (CosmeticsMarketHeaderButtons* header = tab->headerButtons.get())
                header->onClick(*type);
            acted = "type:" + typeName;
        }
        while (nextStep < steps->size() && (*steps)[nextStep].at <= engine.time() + 1e-9) {
            const TimedStep& step = (*steps)[nextStep++];
            acted += (acted.empty() ? "" : ",") + step.action;
            const auto colon = step.action.find(':');
            const std::string action = step.action.substr(0, colon);
            const std::string argument = step.action.substr(colon + 1);
            // Read anew for each step, unlike the book in runBooks, so a page: or buy: step acts
            // on whatever panel is selected after the steps before it.
            MarketSubPanelCosmeticUI* sub = tab->currentSelected.get();
            if (action == "type") {
                if (auto t = typeNamed(argument); t && tab->headerButtons)
                    tab->headerButtons->onClick(*t);
            } else if (action == "page") {
                if (sub && sub->scrollSnap)
                    sub->scrollSnap->goToPage(std::atoi(argument.c_str()));
            } else if (MarketCosmeticPageUI* page = sub ? sub->getCurrentPage() : nullptr) {
                // The index counts from 0 within the page now shown, not through the whole panel.
                // The conversion turns away negative numbers just as for the books.
                const auto index = static_cast<std::size_t>(std::atoi(argument.c_str()));
                if (index < page->items.size() && page->items[index])
                    if (BuyButton* button = page->items[index]->getBuyButton())
                        button->onClickPurchase();
            }
        }
        std::string line = "frame=" + std::to_string(i) + " t=" + fixed(engine.time());
        if (!acted.empty())
            line += " did=" + acted;
        // The screen is asked again each frame, and a frame without a screen or content simply has
        // no layout= and tab= in its line.
        MarketContentUI* layout = screen ? screen->currentContent.get() : nullptr;
        if (layout)
            line += std::string(" layout=") + layout->gameObject().name() + " tab=" +
                    marketTabName(layout->getSelectedTab());
        if (tab->headerButtons)
            for (const auto& ref : tab->headerButtons->_cosmeticButtons)
                if (ref && ref->isSelected())
                    line += " selected=" + ref->gameObject().name();
        // Each active panel adds its own part, so a line can hold more than one sub= when several
        // are active at once.
        for (const auto& ref : tab->cosmeticPanels)
            if (ref && ref->gameObject().activeInHierarchy())
                line += describe(*ref);
        endFrame(stage, seen, std::move(line), out, i, width, result);
    }
    engine.destroy(root);
    engine.step(dt);
    return result;
}

// Unlike the cosmetics command, the status is optional here, and prepare is then given an empty
// file name. One line and one picture come out, with no frame by frame record.
UiToolResult runCosmeticZoomCommand(const std::vector<std::string>& args) {
    std::string id, statusFile, content, out;
    bool noPurchase = false;
    CLI::App app("Renders a cosmetic's zoom popup.", "quillmoor-ui cosmetic-zoom");
    app.add_option("--cosmetic", id, "the cosmetic (ID)")->required();
    app.add_flag("--no-purchase", noPurchase, "open it with purchases off");
    app.add_option("--status", statusFile, "a full status (FILE)");
    app.add_option("--content", content, "a content folder or archive (SOURCE)");
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    ToolStage stage;
    InstalledServices installed;
    if (const std::string error = prepare(stage, content, statusFile); !error.empty())
        return finished(1, "", error);
    const auto cosmetic = CosmeticManager::getCosmetic(id);
    if (!cosmetic)
        return finished(1, "", "no cosmetic " + id + "\n");
    // Only skins have a popup template of their own; every other type is shown in the card back's.
    const bool skin = cosmetic->isCosmeticType(Type::Skin);
    engine::GameObject* canvas = engine::UiFactory::canvas("Canvas", {1920.f, 1080.f});
    engine::GameObject* root =
        stage.engine.instantiate(skin ? "SkinZoom Popup" : "CardBackZoom Popup", canvas);
    auto* zoom = root ? root->getComponent<CosmeticZoomController>() : nullptr;
    if (!zoom)
        return finished(1, "", "no zoom template\n");
    zoom->init(cosmetic, {}, noPurchase);
    // Ten steps of 0.05 give the popup half a second of engine time after init, before its texts
    // are read and the picture is taken.
    for (int i = 0; i < 10; ++i)
        stage.engine.step(0.05);
    // The unlock text is judged by its own active flag and not by its parents', unlike the
    // favorite and purchase parts, which go through shown(). A "-" means that the text is missing
    // or switched off.
    std::string line = "cosmetic=" + id + " title=" + (zoom->_title ? zoom->_title->text() : "") +
                       " favorite=" + on(shown(zoom->_favoriteButton)) +
                       " purchase=" + on(shown(zoom->_purchaseButtons)) + " unlock=" +
                       (zoom->_unlockText && zoom->_unlockText->gameObject().activeSelf()
                            ? zoom->_unlockText->text()
                            : "-") +
                       " prices=";
    // Tracks the first button printed, not the first in the list, so inactive buttons leave no
    // stray commas: with the middle one of three off, two prices and one comma come out.
    bool first = true;
    for (const auto& b : zoom->_buyButtons)
        if (b && b->gameObject().activeSelf()) {
            // A button without a monetization prints its price followed by a space and no type.
            line += (first ? "" : ",") + std::to_string(static_cast<long long>(b->getAmountPrice())) +
                    " " + std::string(b->_monetization ? enumName(b->_monetization->type) : "");
            first = false;
        }
    // The cast gives null for a popup that is not a skin's, so banner= is absent there instead of
    // 0.
    if (auto* s = dynamic_cast<SkinZoomController*>(zoom))
        line += std::string(" banner=") + on(shown(s->_bannerContainer));
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    // When the picture fails, the line already built is still returned as output, beside the error
    // and exit code 1.
    if (const std::string error = stage.shoot(out, "cosmetic-zoom", 1, 1920, 1080); !error.empty())
        return finished(1, line + "\n", error + "\n");
    return finished(0, line + "\n", "");
}

}  // namespace qm::tools
