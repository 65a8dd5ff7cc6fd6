/*
 * Plays the market screen frame by frame, and renders the offer and season pack popups, as
 * pictures with a line of text for what they show. The commands parse their options, build a
 * ToolStage, and let prepare() install content, status and services in a fixed order;
 * InstalledServices takes them down again on whichever return is taken. The market run then
 * repeats the same round for each frame: input, engine step, timed actions, trace line, picture.
 * The two popups share one runner and differ in the function that fills them. Bad arguments end
 * with exit code 2, and failures in content, templates or pictures with 1.
 */
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/content/record_json.h"
#include "core/services/data_store.h"
#include "core/services/date_utils.h"
#include "core/user/user.h"
#include "core/user/user_login_status.h"
#include "core/user/user_resources.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/recorder.h"
#include "engine/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/buy_button.h"
#include "market/buying/buying_hooks.h"
#include "market/market_hooks.h"
#include "market/market_services.h"
#include "market/monetization_pack_manager.h"
#include "market/screen/bundle_info_controller.h"
#include "market/screen/item_bundle_timer_ui.h"
#include "market/screen/market_content_ui.h"
#include "market/screen/market_item_ui.h"
#include "market/screen/market_panel_ui.h"
#include "market/screen/market_screen_controller.h"
#include "market/screen/market_screen_services.h"
#include "market/screen/seasons_pack_info_controller.h"
#include "input_script.h"
#include "platform/command_line.h"
#include "market_stage.h"
#include "tool_stage.h"
#include "ui/card_factory.h"
#include "ui/card_view_templates.h"
#include "ui/ui_hooks.h"
#include "widget_commands.h"

namespace qm::tools {

namespace {

// Returns an error text, empty on success. An empty file name means that no status was asked for,
// and leaves the session as it is.
std::string readStatus(const std::string& file) {
    if (file.empty())
        return {};
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    UserLoginStatus status;
    // The reader throws on bad data. The message gets the file's name in front, and the session is
    // not touched, since the status is added to it after a complete read.
    try {
        readJsonText(text.str(), status);
    } catch (const std::exception& e) {
        return file + ": " + e.what() + "\n";
    }
    status.addToGameSession(true);
    return {};
}

// A dash stands for a text that is missing or hidden, also when it is hidden through an inactive
// parent. A shown but empty text prints as nothing, so the two can be told apart.
std::string visible(const engine::Ref<engine::Text>& t) {
    return t && t->gameObject().activeInHierarchy() ? t->text() : "-";
}

// One tile as the trace prints it.
std::string describe(MarketItemUI& item) {
    // The icon, bonus and timer parts share three answers: "-" when the part is missing or
    // switched off, "?" when it is on but has no sprite or label, and otherwise the sprite's name
    // or the text. They look at the part's own switch, not at its parents.
    std::string icon = "-";
    if (engine::Image* image = item.icon.get(); image && image->gameObject().activeSelf())
        icon = image->sprite() ? image->sprite()->name : "?";
    // Pack tiles have a second image for a single pack. When it is switched on, its sprite
    // replaces the icon found above; for other kinds of tile the cast gives null.
    if (auto* pack = dynamic_cast<MarketItemPackUI*>(&item))
        if (engine::Image* single = pack->iconPackSingle.get(); single && single->gameObject().activeSelf())
            icon = single->sprite() ? single->sprite()->name : "?";
    std::string bonus = "-";
    if (MarketBonusItemUI* b = item.bonusItem.get(); b && b->gameObject().activeSelf())
        bonus = b->text ? b->text->text() : "?";
    std::string timer = "-";
    if (ItemBundleTimerUI* t = item.itemTimerUI.get(); t && t->gameObject().activeSelf())
        timer = t->_timeText ? t->_timeText->text() : "?";
    std::string line = item.gameObject().name() + "{icon=" + icon + " amount=" +
                       visible(item.amountText) + " left=" + visible(item.amountLeftText) +
                       " bonus=" + bonus + " new=" +
                       (item.newVfx && item.newVfx->gameObject().activeSelf() ? "1" : "0") +
                       " timer=" + timer + " suggested=" +
                       (item.suggestVFX && item.suggestVFX->activeSelf() ? "1" : "0");
    // A tile without a buy button has no price part at all. The cast drops the fraction of an
    // amount, so 4.99 would print as 4.
    if (BuyButton* button = item.getBuyButton())
        line += " price=" + std::to_string(static_cast<long long>(button->getAmountPrice()));
    return line + "}";
}

std::optional<MarketTab> tabNamed(const std::string& name) {
    return MarketTabsUI::tabByName(name);
}

// The kinds of recorded events that the trace asks for in its heard= part.
constexpr const char* kHeard[] = {"sfx", "open", "tutorial", "tutorial widget", "message popup",
                                  "yes or no", "yes or no resources", "skin zoom",
                                  "market badge", "analytics event"};

}  // namespace

// The screen services go first and the market services after them, the reverse of prepare(). The
// commands declare this object before they call prepare(), so it also runs when the setup stops
// halfway.
InstalledServices::~InstalledServices() {
    MarketScreenServices::uninstall();
    MarketServices::uninstall();
    // The hooks set here name the command's screen and locals, which a later command outlives.
    UiHooks::restoreDefaults();
    MarketHooks::restoreDefaults();
    BuyingHooks::restoreDefaults();
}

// Gives back the script's errors joined into one text, a line for each with --input in front, or
// an empty text when there are none. An empty path leaves the script as the caller made it, so a
// run without --input plays no events.
std::string readInputScript(const std::string& path, showcase::InputScript& script) {
    if (path.empty())
        return "";
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    script = showcase::InputScript::parse(text.str());
    std::string errors;
    for (const std::string& e : script.errors)
        errors += "--input " + e + "\n";
    return errors;
}

// Stops at the first error and returns its text; the steps after it are then not done. Hooks left
// by an earlier command are cleared before anything is installed. The status goes into the session
// after the market services and before the screen services, and the caller must already hold an
// InstalledServices to undo what was done.
std::string prepare(ToolStage& stage, const std::string& content, const std::string& status) {
    UiHooks::restoreDefaults();
    MarketHooks::restoreDefaults();
    BuyingHooks::restoreDefaults();
    if (std::string error = stage.installContent(content); !error.empty())
        return error;
    MarketServices::install();
    if (std::string error = readStatus(status); !error.empty())
        return error;
    MarketScreenServices::install();
    return {};
}

UiToolResult runMarketCommand(const std::vector<std::string>& args) {
    std::string statusFile, content, out, tab, screenSize = "1920x1080", input;
    std::vector<std::string> at;
    int needed = 0;
    // A negative value means that the option was not given. Zero is a real answer: a guest
    // installed just now.
    double guestDays = -1.0;
    double dt = 1.0 / 30.0;
    int frames = 60;
    CLI::App app("Plays the market screen frame by frame.", "quillmoor-ui market");
    app.add_option("--status", statusFile, "a full status with the offer records (FILE)")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--tab", tab, "the start tab: MarketOffer, MarketPack, MarketChampion, MarketCurrency");
    app.add_option("--screen", screenSize, "the screen size (WxH)");
    app.add_option("--needed", needed, "emeralds the user is short of (N)");
    app.add_option("--guest-installed", guestDays, "play a guest installed DAYS ago (DAYS)");
    app.add_option("--at", at, "at T seconds: tab:NAME, buy:I or info:I of the shown page (T:ACTION)");
    app.add_option("--input", input, "pointer and key events, one JSON object a line (FILE)")
        ->check(CLI::ExistingFile);
    app.add_option("--content", content, "a content folder or archive (SOURCE)");
    app.add_option("--dt", dt, "seconds per frame (S)")->required()->check(CLI::PositiveNumber);
    app.add_option("--frames", frames, "frames to record (N)")->required()->check(CLI::Range(1, 10000));
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    // An entry without a time or with another action stops the run here. The name after tab: is
    // not checked at this point; an unknown one is passed over when its time comes.
    const auto steps = parseTimedSteps(at, {"tab:", "buy:", "info:"});
    if (!steps)
        return finished(2, "", "--at: expected T:tab:NAME, T:buy:I or T:info:I\n" + app.help());
    // Both numbers must be read, so "1920" alone fails, and so does a zero or negative side.
    int width = 0, height = 0;
    if (std::sscanf(screenSize.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
        return finished(2, "", "--screen: expected WxH\n");
    std::optional<MarketTab> startTab;
    if (!tab.empty() && !(startTab = tabNamed(tab)))
        return finished(2, "", "--tab: no tab " + tab + "\n");

    showcase::InputScript script;
    // Read before the stage is built, so a bad script is reported without content having been
    // loaded.
    if (const std::string errors = readInputScript(input, script); !errors.empty())
        return finished(2, "", errors);

    // The stage is declared before installed, so the services and hooks are taken down while its
    // engine still exists.
    ToolStage stage;
    engine::Engine& engine = stage.engine;
    InstalledServices installed;
    if (const std::string error = prepare(stage, content, statusFile); !error.empty())
        return finished(1, "", error);
    // Has to follow prepare(), because the status may have put a user into the session; that user
    // is then changed in place. Without one a new user is added.
    if (guestDays >= 0.0) {
        auto user = DataStore::session().GetData<User>();
        if (!user) {
            user = std::make_shared<User>();
            DataStore::session().UpdateOrAddData(user);
        }
        user->mail.clear();
        // The install time is kept in milliseconds: 2 days are 2*24*3600*1000 = 172800000. The
        // product stays a double until the cast, so half a day works too and gives 43200000.
        user->installed = DateUtils::toUnixMilliseconds(DateUtils::localNow()) -
                          static_cast<std::int64_t>(guestDays * 24 * 3600 * 1000);
    }
    engine::Screen::setSize(width, height);
    // The canvas keeps its 1920x1080 design size whatever --screen says.
    engine::GameObject* canvas = engine::UiFactory::canvas("Canvas", {1920.f, 1080.f});
    engine::Ref<MarketScreenController> screen;
    // The hook holds the reference itself, not the controller, so it can be set before the screen
    // exists: it gives null until the assignment below and the live controller after it.
    BuyingHooks::current().currentMarket = [&screen]() -> MarketController* { return screen.get(); };
    // The start tab must be handed over before the template is instantiated, since the screen is
    // made with it.
    MarketScreenController::init(startTab.value_or(MarketTab::MarketOffer));
    engine::GameObject* root = engine.instantiate("Market View", canvas);
    screen = root ? root->getComponent<MarketScreenController>() : nullptr;
    if (!screen.get())
        return finished(1, "", "the Market View template gives no screen\n");
    screen->setItemResourcesNeeded(needed);

    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    UiToolResult result;
    // What the setup recorded is thrown away, so the first frame's heard= part starts with what
    // happens from here on; seen starts at 0 to match the emptied record.
    engine::Recorder::current().clear();
    std::size_t seen = 0, nextStep = 0;
    engine::UiDriver driver(engine, dt);
    for (int i = 1; i <= frames; ++i) {
        // The events of frame i go in before its step, so the same frame already reacts to them.
        // Frames count from 1.
        script.feed(i, driver);
        engine.step(dt);
        // Looked up again in each frame, because the screen can close and its content or page can
        // change while it plays. A null at one level passes down to the next.
        MarketScreenController* c = screen.get();
        MarketContentUI* layout = c ? c->currentContent.get() : nullptr;
        MarketTabsUI* tabs = layout ? layout->tabs.get() : nullptr;
        auto* page = tabs ? dynamic_cast<MarketPanelUI*>(tabs->_currentPanel.get()) : nullptr;
        std::string acted;
        // The small margin absorbs rounding: summing 0.1 eight times gives 0.7999999999999999, and
        // an action set for 0.8 would otherwise slip by a frame. Several actions may fall due in
        // one frame. They are taken in list order, and nextStep moves past each one, so none runs
        // twice.
        while (nextStep < steps->size() && (*steps)[nextStep].at <= engine.time() + 1e-9) {
            const TimedStep& step = (*steps)[nextStep++];
            // Noted before the action is tried, so did= also names an action that found no tab or
            // item.
            acted += (acted.empty() ? "" : ",") + step.action;
            // Cut at the first colon: "buy:2" gives the action "buy" and the argument "2". The
            // colon is there because parseTimedSteps was given prefixes that contain it.
            const auto colon = step.action.find(':');
            const std::string action = step.action.substr(0, colon);
            const std::string argument = step.action.substr(colon + 1);
            if (action == "tab") {
                // The shortage the screen already has is handed on, so changing the tab does not
                // reset it.
                if (auto t = tabNamed(argument); t && c)
                    c->selectTab(*t, c->resourcesNeeded);
                continue;
            }
            // Asked for again at each action, since the one before may have changed the items on
            // the page. Without a page the list is empty and the action is passed over.
            const auto live = page ? page->liveItems() : std::vector<MarketItemUI*>{};
            // A negative number becomes a huge unsigned one and fails the range check that
            // follows.
            const auto index = static_cast<std::size_t>(std::atoi(argument.c_str()));
            if (index >= live.size())
                continue;
            if (action == "buy") {
                if (BuyButton* button = live[index]->getBuyButton())
                    button->onClickPurchase();
            } else {
                live[index]->onClickInfo();
            }
        }
        std::string line = "frame=" + std::to_string(i) + " t=" + fixed(engine.time());
        if (!acted.empty())
            line += " did=" + acted;
        // With the screen closed or not yet built, the line keeps just its time, the actions and
        // what was heard.
        if (layout && tabs) {
            line += " layout=" + layout->gameObject().name() + " tabs=";
            bool first = true;
            for (const auto& ref : tabs->tabButtons)
                if (ref && ref->gameObject().activeSelf()) {
                    line += (first ? "" : ",") + ref->gameObject().name();
                    first = false;
                }
            line += std::string(" page=") + marketTabName(tabs->getSelectedTab());
            if (page) {
                line += " items=";
                // The tiles follow each other without a separator; the braces from describe() mark
                // where one ends.
                for (MarketItemUI* item : page->liveItems())
                    line += describe(*item);
                if (page->animator)
                    line += " anim=" + std::string(page->animator->currentState().name);
            }
        }
        const std::string heard = ToolStage::heardSince(
            seen, std::vector<std::string>(std::begin(kHeard), std::end(kHeard)));
        if (!heard.empty())
            line += " heard=" + heard;
        // A picture that fails sets the exit code and adds its reason, but the run goes on, so the
        // trace lines are still complete.
        if (const std::string error = stage.shoot(out, "market", i, width, height); !error.empty()) {
            result.exitCode = 1;
            result.err += error + "\n";
        }
        result.out += line + "\n";
    }
    // If the screen has closed itself during the run, the controller is gone and the root is left
    // alone. The last step runs the engine once more while the services and hooks are still
    // installed.
    if (root && screen.get())
        engine.destroy(root);
    engine.step(dt);
    return result;
}

namespace {

// One popup command: `--ID` names what the popup shows; `fill` fills the made popup and gives
// its summary line, or an error text starting with "!".
UiToolResult runPopupCommand(
    const std::vector<std::string>& args, const char* name, const char* summary,
    const char* idOption, const char* idHelp, const char* templateName,
    const std::function<std::string(ToolStage&, engine::GameObject&, const std::string&)>& fill) {
    std::string id, statusFile, content, out;
    CLI::App app(summary, std::string("quillmoor-ui ") + name);
    app.add_option(idOption, id, idHelp)->required();
    app.add_option("--status", statusFile, "a full status (FILE)");
    app.add_option("--content", content, "a content folder or archive (SOURCE)");
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    // Same order as in the market run: the services come down before the stage.
    ToolStage stage;
    InstalledServices installed;
    if (const std::string error = prepare(stage, content, statusFile); !error.empty())
        return finished(1, "", error);
    engine::GameObject* canvas = engine::UiFactory::canvas("Canvas", {1920.f, 1080.f});
    engine::GameObject* root = stage.engine.instantiate(templateName, canvas);
    if (!root)
        return finished(1, "", std::string("no template ") + templateName + "\n");
    // The summary is taken right after filling, before the frames below, so it tells the state the
    // popup was given. A leading "!" marks an error and is cut off for the message: "!no offer x"
    // is reported as "no offer x".
    const std::string line = fill(stage, *root, id);
    if (line.starts_with("!"))
        return finished(1, "", line.substr(1) + "\n");
    // Ten frames of 0.05 s, half a second in all, pass before the single picture is taken.
    for (int i = 0; i < 10; ++i)
        stage.engine.step(0.05);
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    // The summary is returned even when the picture fails, with exit code 1 and the reason beside
    // it.
    if (const std::string error = stage.shoot(out, name, 1, 1920, 1080); !error.empty())
        return finished(1, line + "\n", error + "\n");
    return finished(0, line + "\n", "");
}

}  // namespace

// The offer must exist in the loaded content. Whether the user has a record of it does not matter,
// since one is made when it is missing.
UiToolResult runBundleInfoCommand(const std::vector<std::string>& args) {
    return runPopupCommand(
        args, "bundle-info", "Renders the offer info popup.", "--offer", "the offer (ID)",
        "BundleInfo Popup", [](ToolStage&, engine::GameObject& root, const std::string& offerId) {
            auto* popup = root.getComponent<BundleInfoController>();
            if (!popup || !MonetizationPackManager::getMonetizationPack(offerId))
                return "!no offer " + offerId;
            auto record = MonetizationPackManager::getUserMonetizationPack(offerId);
            // The made record carries just the offer's id; its other fields keep their defaults.
            if (!record) {
                record = std::make_shared<UserMonetizationPack>();
                record->monetizationPackId = offerId;
            }
            // Switched on before init(), and the packs are set after it, from the same record.
            popup->setTest(true);
            popup->init(record, nullptr);
            popup->setPacks(*record);
            return "name=" + visible(popup->nameText) + " description=" +
                   visible(popup->description) + " discount=" + visible(popup->discountText) +
                   " left=" + visible(popup->amountLeftText) + " more-info=" +
                   (popup->buttonMoreInfo->activeSelf() ? "1" : "0") + " timer=" +
                   (popup->timerSection->activeSelf() ? "1" : "0");
        });
}

// The popup shows card views, so this command also needs a card factory with its art loaded, which
// the offer popup does without.
UiToolResult runSeasonPackInfoCommand(const std::vector<std::string>& args) {
    return runPopupCommand(
        args, "season-pack-info", "Renders the season pack info popup.", "--pack",
        "the card pack (ID)", "SeasonsPackInfo Popup",
        [](ToolStage& stage, engine::GameObject& root, const std::string& packId) -> std::string {
            auto* popup = root.getComponent<SeasonsPackInfoController>();
            // Registered before the factory and the popup's cards are made, since both are built
            // from templates.
            registerCardViewTemplates();
            engine::GameObject* factoryObject = stage.engine.instantiate("CardFactory");
            auto* factory = factoryObject ? factoryObject->getComponent<CardFactory>() : nullptr;
            if (!popup || !factory)
                return "!no card factory";
            // Without the frames and art the card views draw as blank white cards; the art
            // arrives over the next frames, before the views are made.
            loadCardFactoryArt(*factory);
            // A quarter of a second of frames for the art to arrive. With init() called earlier,
            // the cards would be made without it.
            for (int i = 0; i < 5; ++i)
                stage.engine.step(0.05);
            popup->init(packId);
            // Counts the card views that init() placed under the popup's content.
            return "cards=" + std::to_string(popup->contentCards->childCount());
        });
}

}  // namespace qm::tools
