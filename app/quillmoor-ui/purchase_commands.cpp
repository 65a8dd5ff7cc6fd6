/*
 * Implements the buy, elixir and added-item commands, which run market screens without a real
 * server. A Stage provides the engine, content and hooks, a Market answers queued requests from
 * in-memory records seeded by the status file, and a Journal turns recorded events into text. In
 * buy and elixir, each frame first has the Market answer what is queued and then steps the engine,
 * so a reply is seen by the step that follows it. These helpers install process-wide hooks and
 * sources, so they are made in the order Stage, Market, Journal and taken down in reverse.
 */
#include "purchase_commands.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/content/campaign.h"
#include "core/content/champion.h"
#include "core/content/cosmetic.h"
#include "core/content/json_tools.h"
#include "core/content/record_json.h"
#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/user/user_resources.h"
#include "engine/engine.h"
#include "engine/recorder.h"
#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/added_cosmetic_controller.h"
#include "market/buying/buy_button_campaign.h"
#include "market/buying/buy_button_champion.h"
#include "market/buying/buy_button_pack.h"
#include "market/buying/buying_hooks.h"
#include "market/buying/elixir_item_ui.h"
#include "market/buying/elixir_panel_ui.h"
#include "market/buying/purchase_popup_templates.h"
#include "market/buying/purchased_champion_controller.h"
#include "market/champions_manager.h"
#include "market/cosmetic_manager.h"
#include "market/items_manager.h"
#include "market/market_services.h"
#include "net/node_connector.h"
#include "net/ws_controller.h"
#include "platform/command_line.h"
#include "render/offscreen_renderer.h"
#include "server/market_records.h"
#include "server/progression_records.h"
#include "ui/ui_hooks.h"
#include "widget_commands.h"

namespace qm::tools {

namespace {

using nlohmann::json;

constexpr int kWidth = 1280, kHeight = 720;
constexpr std::int64_t kAccount = 1;

// The result is an array in each case: a missing list, text that does not parse and JSON of
// another type all become an empty one. The false argument makes parse() return a discarded value
// where it would otherwise throw.
json listOf(const char* name) {
    const auto text = JsonTools::getJsonsText(name);
    auto list = text ? json::parse(*text, nullptr, false) : json::array();
    return list.is_array() ? list : json::array();
}

// The account of the status file on both sides: the session's records and the local server's.
class Market {
  public:
    // The records are seeded before apply() copies them into the session, so client and server
    // start out equal. The instance source captures this object, which must therefore stay where
    // it was built until the destructor clears the source.
    explicit Market(const json& status)
        : records_(progression_, listOf("MonetizationPack"), listOf("Cosmetic")) {
        records_.setCatalogue(listOf("Champion"), listOf("Consumable"), listOf("ChampionAscension"));
        if (status.contains("userResources"))
            progression_.seed(kAccount, {{"userResources", status["userResources"]}});
        if (status.contains("inventory"))
            records_.seedInventory(kAccount, status["inventory"]);
        apply();
        connector_.setMessageLevel(WSMessageLevel::USER);
        controller_.setup(connector_);
        WSController::setInstanceSource([this] { return &controller_; });
    }
    ~Market() { WSController::setInstanceSource({}); }

    // Every queued request answered as the local server answers it; the lines it printed.
    void answer(std::string& out) {
        // This is a copy, so the loop is not disturbed when the connector's queue changes. A
        // request queued by a reply's handler is not part of it and waits for the next call, which
        // in the commands is the next frame.
        const auto queued = connector_.queued();  // sending takes them off the queue
        for (const auto& msg : queued) {
            connector_.beforeSendMessage(msg);
            testing::TestGameServer::Request request;
            request.text = msg->message;
            request.json = json::parse(msg->message, nullptr, false);
            const json content = request.json.value("content", json::object());
            out += "request: " + content.dump() + "\n";
            const auto frames = records_.handle(request, kAccount);
            // With no frames the client receives nothing, and the request simply stays unanswered.
            if (!frames || frames->empty()) {
                out += "reply: none\n";
                continue;
            }
            apply();  // the status push comes first
            // The last frame is taken as the reply. The ones before it are not delivered as
            // messages, because apply() has already brought the session up to date from the
            // records. A handler that runs on the reply thus finds the new balance and inventory.
            const json reply = json::parse(frames->back(), nullptr, false);
            out += "reply: " + reply.value("result", std::string("?")) + "\n";
            connector_.onMessageReceived(frames->back());
        }
    }

  private:
    // Copies the server's records into the session through their JSON text. The session gets new
    // objects, so a later change on the server side stays unseen until this runs again. Observers
    // are told after the inventory is stored, so one that reads it at once gets the new one.
    void apply() {
        const json resources = progression_.recordsOf(kAccount)["userResources"];
        if (resources.is_object())
            DataStore::session().UpdateOrAddData(
                std::make_shared<UserResources>(fromJsonText<UserResources>(resources.dump())));
        const json inventory = records_.recordsOf(kAccount)["inventory"];
        if (inventory.is_object()) {
            DataStore::session().UpdateOrAddData(
                std::make_shared<UserInventory>(fromJsonText<UserInventory>(inventory.dump())));
            NotificationManager::post(NotificationManager::UPDATE_INVENTORY);
        }
    }

    // records_ is constructed from progression_, so progression_ has to be declared first.
    // connector_ likewise comes before controller_, which is set up with it and is destroyed
    // before it.
    testing::ProgressionRecords progression_;
    testing::MarketRecords records_;
    NodeConnector connector_;
    WSController controller_;
};

// The recorder's and the bus's news since the last call, in the tool's words.
class Journal {
  public:
    Journal() {
        for (auto name : {NotificationManager::PURCHASE_RESOURCE, NotificationManager::PURCHASED_SEASON,
                          NotificationManager::UPDATE_COSMETIC_BOOK_ITEMS_DATA,
                          NotificationManager::ADDED_COSMETIC, NotificationManager::USED_ELIXIR}) {
            // The callback owns a copy of the name, as it runs long after the loop variable is
            // gone. The same callback object is kept in observers_ so that the destructor can
            // remove it, which it must do because the callback captures this journal.
            const std::string n(name);
            NotificationCallback cb([this, n] { note("event: " + n); });
            NotificationManager::Instance()->addObserver(name, cb);
            observers_.emplace_back(n, cb);
        }
    }
    ~Journal() {
        if (auto* bus = NotificationManager::Instance())
            for (auto& [name, cb] : observers_)
                bus->removeObserver(name, cb);
    }
    // Kept in the recorder, so that it reads in order with what the screens asked.
    void note(const std::string& line) { engine::Recorder::current().record("note", line); }
    // Returns the text of the events added since the last call and moves seen_ past them. Names
    // not in the list are skipped for good. seen_ is an index that starts at 0, so the first call
    // covers what the recorder already holds, and the recorder must not be cleared while a journal
    // is in use.
    std::string take() {
        auto& events = engine::Recorder::current().events();
        for (; seen_ < events.size(); ++seen_) {
            const auto& e = events[seen_];
            static const char* shown[] = {"open", "yes or no resources", "loading popup",
                                          "loading popup closed", "toast", "ascension bar",
                                          "missile", "block input", "market select tab",
                                          "destroy all popups", "ingame purchase", "store.purchase"};
            if (e.name == "note")
                pending_ += e.payload + "\n";
            // An "open" event reads "open: payload". The others read as name and payload, such as
            // "toast hello", or as the bare name when the payload is empty.
            for (const char* name : shown)
                if (e.name == name)
                    pending_ += (e.name == "open" ? "open: " + e.payload
                                                  : e.name + (e.payload.empty() ? "" : " " + e.payload)) +
                                "\n";
        }
        // The exchange hands the text over and leaves pending_ empty, so nothing is reported
        // twice.
        return std::exchange(pending_, {});
    }

  private:
    std::vector<std::pair<std::string, NotificationCallback>> observers_;
    std::string pending_;
    std::size_t seen_ = 0;
};

// Describes the button as one line of text. The plain price label is read while it is active, and
// the one with the icon otherwise. A missing label gives an empty price, and any colour but white
// is reported as "red", which includes having no label at all.
std::string lookOf(BuyButton& b) {
    const auto* with = b._textPriceWithIcon.get();
    const auto* plain = b._textPrice.get();
    const auto* button = b.gameObject().getComponent<engine::Button>();
    const bool usesPlain = plain && plain->gameObject().activeSelf();
    const auto& text = usesPlain ? plain : with;
    std::string out = "look: price=\"" + (text ? text->text() : std::string()) + "\"";
    out += std::string(" interactable=") + (button && button->interactable ? "yes" : "no");
    out += std::string(" colour=") +
           (text && text->color() == engine::Color::white() ? "white" : "red");
    out += std::string(" confirm=") + (b._showConfirmation ? "yes" : "no");
    return out;
}

// Reads "P:CURRENCY". "250" has no colon and ":X" has no number, for which stod throws, so both
// give nullopt, as does a currency name that MonetizationType lacks.
std::optional<Monetization> parsePrice(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    Monetization m;
    try {
        m.price = std::stod(text.substr(0, colon));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const auto type = enumFromName<MonetizationType>(text.substr(colon + 1));
    if (!type)
        return std::nullopt;
    m.type = *type;
    return m;
}

// Failure is reported through error, and the JSON returned with it is null, so callers test error
// before they use the result.
json readStatus(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    json status = json::parse(text.str(), nullptr, false);
    if (!status.is_object()) {
        error = path + ": not a JSON object";
        return {};
    }
    return status;
}

// What every command stands on: the engine, the content and assets, the market installed, and
// yes-or-no popups printed and answered as told.
struct Stage {
    // Declared first and so destroyed last, after the cards that were built on it.
    engine::Engine engine;
    std::unique_ptr<CardStage> cards;
    std::optional<UiHooks::YesOrNo> prompt;
    // The hooks a command sets name its stage and its locals, which the next command outlives.
    const UiHooks previousHooks = UiHooks::current();

    Stage() {
        engine.useManualClock();
        engine::Screen::setSize(kWidth, kHeight);
        cards = std::make_unique<CardStage>(engine, "");
        MarketServices::install();
        BuyingHooks::restoreDefaults();
        UiHooks::current().modalViews = [this] { return cards->canvas(); };
    }
    ~Stage() {
        // The hooks are put back while cards still exists, since modalViews reaches it through
        // this object.
        UiHooks::current() = previousHooks;
        BuyingHooks::restoreDefaults();
        MarketServices::uninstall();
    }
};

// Writes the object tree as text and the screen as a picture under one base name: "out" and "buy"
// give out/buy.txt and out/buy.png. The text file comes first, so it is there to read even when
// the picture fails. In that case the collected text is still returned, with exit code 1.
UiToolResult render(engine::Engine& engine, engine::GameObject& root, const std::string& out,
                    const std::string& name, std::string text) {
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    const auto base = std::filesystem::path(out) / name;
    std::string dump;
    appendTreeDump(engine, root, dump);
    std::ofstream(base.string() + ".txt") << dump;
    const std::string error = render::renderToPng(engine, kWidth, kHeight, base.string() + ".png");
    if (!error.empty())
        return finished(1, text, name + ".png: " + error + "\n");
    return finished(0, text + base.string() + ".png\n", "");
}

// Builds one button of the asked kind, prints its look, optionally clicks it and answers the
// popup, then runs the frames and prints the look again. Comparing the two looks shows what the
// purchase changed.
UiToolResult runBuy(const std::vector<std::string>& args) {
    std::string statusFile, kind, id, priceText, answer = "yes", out;
    bool mobile = false, click = false;
    double dt = 1.0 / 30;
    int frames = 30;
    CLI::App app("Drives a buy button over a status.", "quillmoor-ui buy");
    app.add_option("--status", statusFile, "the user's status (FILE)")->required();
    app.add_option("--kind", kind, "offer|pack|free|champion|cosmetic|season|campaign|name")->required();
    app.add_option("--id", id, "the record bought (ID)")->required();
    app.add_option("--price", priceText, "P:CURRENCY (campaign, or the position for champion/cosmetic as P)");
    app.add_flag("--mobile", mobile, "a mobile platform");
    app.add_flag("--click", click, "click the button");
    app.add_option("--answer", answer, "the answer to a yes-or-no popup: yes|no");
    app.add_option("--dt", dt, "seconds per frame (S)");
    app.add_option("--frames", frames, "frames run after the click (N)")
        ->check(CLI::Range(0, 100000));
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    if (answer != "yes" && answer != "no")
        return finished(2, "", "--answer: yes or no\n");
    std::string error;
    const json status = readStatus(statusFile, error);
    if (!error.empty())
        return finished(1, "", error + "\n");

    Stage stage;
    if (!stage.cards->error().empty())
        return finished(1, "", stage.cards->error() + "\n");
    Market market(status);
    Journal journal;
    const bool yes = answer == "yes";
    UiHooks::current().isMobileDevice = [mobile] { return mobile; };
    // The popup is only noted and stored here. It is answered after the click has returned, which
    // keeps the printed order as click, popup, answer.
    UiHooks::current().showYesOrNo = [&](UiHooks::YesOrNo popup) {
        journal.note("yes or no: " + popup.title + "|" + popup.message + "|" + popup.yesText + "|" +
                     popup.noText);
        stage.prompt = std::move(popup);
    };

    engine::GameObject* root = engine::UiFactory::object("Buy", stage.cards->canvas());
    engine::UiFactory::place(*root, {0.f, -250.f}, {300.f, 72.f});
    const auto price = priceText.empty() ? std::nullopt : parsePrice(priceText);
    // --price has two readings. "2" has no colon, so it is no price but gives position 2 for a
    // champion or cosmetic. The P:CURRENCY form is used as a price by the campaign kind.
    const std::size_t position =
        priceText.empty() ? 0 : static_cast<std::size_t>(std::atoi(priceText.c_str()));
    BuyButton* button = nullptr;
    if (kind == "offer" || kind == "pack" || kind == "free") {
        // The cast gives the inner branches the common type BuyButton*, which the conditional
        // operator needs.
        button = kind == "offer" ? makeBuyButton<BuyButton>(*root)
                 : kind == "pack" ? static_cast<BuyButton*>(makeBuyButton<BuyButtonPack>(*root))
                                  : makeBuyButton<BuyButtonFreeOffer>(*root);
        button->init(id, nullptr, [&] { journal.note("callback: success"); }, {});
    } else if (kind == "champion") {
        auto* b = makeBuyButton<BuyButtonChampion>(*root);
        b->setChampion(ChampionsManager::getChampion(id), position);
        button = b;
    } else if (kind == "cosmetic") {
        auto* b = makeBuyButton<BuyButtonCosmetic>(*root);
        b->setCosmetic(CosmeticManager::getCosmetic(id), position);
        button = b;
    } else if (kind == "season") {
        auto* b = makeBuyButton<BuyButtonSeason>(*root);
        b->setGloryPath(id);
        button = b;
    } else if (kind == "campaign") {
        auto* b = makeBuyButton<BuyButtonCampaign>(*root);
        std::shared_ptr<Campaign> campaign;
        // The loop runs to the end, so if two campaigns shared an id the last would be used. A
        // list that cannot be had leaves campaign null and ends in the error below.
        if (const auto list = JsonTools::getList<Campaign>(false))
            for (const auto& c : *list)
                if (c && c->idString == id)
                    campaign = c;
        if (!campaign)
            return finished(1, "", "no campaign " + id + "\n");
        // Without a usable --price the campaign's own first price is taken, and if it has none the
        // button gets no price.
        b->setCampaign(campaign, price ? price : std::optional<Monetization>(campaign->getMonetizations().empty()
                                                                                  ? std::nullopt
                                                                                  : std::optional(campaign->getMonetizations()[0])));
        button = b;
    } else if (kind == "name") {
        auto* b = makeBuyButton<BuyChangeNameButton>(*root);
        b->init();
        // For this kind --id carries the new name itself and not the id of a record.
        b->setName(id);
        button = b;
    } else {
        return finished(2, "", "--kind: offer, pack, free, champion, cosmetic, season, campaign or name\n");
    }
    // The offer, pack and free kinds received their callback in init(). It is added here where a
    // button has none, so an existing one is not replaced.
    if (button->_callBackSuccess == nullptr)
        button->setOnSuccessCallBack([&] { journal.note("callback: success"); });
    std::string text;
    // One step runs before the first look, so the button is read as the engine leaves it after a
    // frame.
    stage.engine.step(dt);
    text += lookOf(*button) + "\n" + journal.take();
    if (click) {
        button->onClickPurchase();
        text += "click\n" + journal.take();
        // A popup can wait in two places, in BuyingHooks or in stage.prompt, and the same answer
        // is given to both.
        if (BuyingHooks::answerYesOrNo(yes))
            text += "answer: " + answer + "\n";
        // The popup is moved out before its action runs, so a further popup opened by that action
        // is stored in an empty slot and not wiped afterwards.
        if (auto prompt = std::exchange(stage.prompt, std::nullopt)) {
            text += "answer: " + answer + "\n";
            // An answer without an action is an empty function, which must not be called.
            if (auto& action = yes ? prompt->onYes : prompt->onNo)
                action();
        }
        text += journal.take();
    }
    for (int i = 0; i < frames; ++i) {
        // Requests and replies go straight into text, so they are printed above the heading of the
        // frame that handles them, and the events of that frame below it. The click's own request
        // is answered in frame 1.
        market.answer(text);
        stage.engine.step(dt);
        std::string news = journal.take();
        char head[64];
        // The time is worked out from the loop index and leaves out the step taken before the
        // click: with dt at 1/30, the first heading is "frame=1 t=0.033".
        std::snprintf(head, sizeof head, "frame=%d t=%.3f\n", i + 1, (i + 1) * dt);
        text += head + news;
    }
    text += lookOf(*button) + "\n";
    return render(stage.engine, *stage.cards->canvas(), out, "buy", text);
}

// Prints the panel's state and entries for each frame and writes no files, which is why there is
// no --out.
UiToolResult runElixir(const std::vector<std::string>& args) {
    std::string statusFile, champion;
    // The loop counts from 0, so -1 matches no frame and means no click.
    int clickFrame = -1;
    double dt = 1.0 / 30;
    int frames = 90;
    CLI::App app("The elixir panel of a champion over a status.", "quillmoor-ui elixir");
    app.add_option("--status", statusFile, "the user's status (FILE)")->required();
    app.add_option("--champion", champion, "the champion (ID)")->required();
    app.add_option("--click", clickFrame, "the frame at which the first elixir held is used (N)");
    app.add_option("--dt", dt, "seconds per frame (S)");
    app.add_option("--frames", frames, "frames run (N)")->check(CLI::Range(0, 100000));
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    std::string error;
    const json status = readStatus(statusFile, error);
    if (!error.empty())
        return finished(1, "", error + "\n");
    Stage stage;
    Market market(status);
    Journal journal;
    engine::GameObject* root = engine::UiFactory::object("ElixirPanel", stage.cards->canvas());
    auto* panel = root->addComponent<ElixirPanelUI>();
    // The panel is assembled by hand here, and its container and entry template are in place
    // before init() is called.
    panel->_content = engine::UiFactory::object("Content", root);
    panel->entryTemplate = kElixirItemTemplate;
    panel->init(champion);
    std::string text = journal.take();
    // The end is included, so 90 frames give 91 lines, from frame=0 to frame=90. --click 0 acts
    // before the first step of this loop.
    for (int i = 0; i <= frames; ++i) {
        if (i == clickFrame)
            for (auto& ref : panel->_items)  // the first elixir the user holds
                if (auto* entry = ref.get(); entry && entry->_amount > 0) {
                    text += "click: " + entry->item->idString + "\n";
                    panel->onClickItem(*entry);
                    // One entry is used, and leaving the loop at once also avoids walking on
                    // through _items after the click has been handled.
                    break;
                }
        // The click comes before this call, so the request it queues is answered in the same
        // frame.
        market.answer(text);
        stage.engine.step(dt);
        std::string line = "frame=" + std::to_string(i) + " state=" + std::string(enumName(panel->_state));
        // An entry reads as its id and button text, for example a="Use", with " locked" added when
        // the user holds none.
        for (auto& ref : panel->_items)
            if (auto* entry = ref.get())
                line += " " + (entry->item ? entry->item->idString : std::string("?")) + "=\"" +
                        (entry->_textButton ? entry->_textButton->text() : std::string()) + "\"" +
                        (entry->_amount <= 0 ? " locked" : "");
        text += line + "\n" + journal.take();
    }
    return finished(0, text, "");
}

// Opens the popup that fits the record, lets it play in and renders it. No Market is created, so
// requests are not answered here.
UiToolResult runAddedItem(const std::vector<std::string>& args) {
    std::string item, cosmetic, champion, out;
    CLI::App app("The item-added popup of a record.", "quillmoor-ui added-item");
    auto* group = app.add_option_group("record");
    group->add_option("--item", item, "an item of the catalogue (ID)");
    group->add_option("--cosmetic", cosmetic, "a cosmetic (ID)");
    group->add_option("--champion", champion, "a champion (ID)");
    // Exactly one of the three options must be given, so the last branch below can take the
    // champion as given.
    group->require_option(1);
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    Stage stage;
    Journal journal;
    if (!item.empty()) {
        const auto found = ItemsManager::getItem(item);
        if (!found)
            return finished(1, "", "no item " + item + "\n");
        AddedItemController::open([&](AddedItemController& popup) {
            popup.init("reward_purchase_complete_title", "reward_purchase_complete_body", nullptr, {});
            popup.setSizeIcon({256.f, 256.f});
            // init() receives no picture, so the item's large sprite is put into _itemImage here
            // and the image is then made active.
            ItemsManager::setSprite(*found, popup._itemImage.get(), ItemsManager::SizeImage::big);
            popup._itemImage->gameObject().setActive(true);
        });
    } else if (!cosmetic.empty()) {
        const auto found = CosmeticManager::getCosmetic(cosmetic);
        if (!found)
            return finished(1, "", "no cosmetic " + cosmetic + "\n");
        AddedItemController::open<AddedCosmeticController>(
            [&](AddedCosmeticController& popup) {
                popup.init(*found, "reward_purchase_complete_title", "reward_purchase_complete_body", {});
            },
            ViewType::ADDED_ITEM_COSMETIC);
    } else {
        const auto found = ChampionsManager::getChampion(champion);
        if (!found)
            return finished(1, "", "no champion " + champion + "\n");
        AddedItemController::open<PurchasedChampionController>(
            [&](PurchasedChampionController& popup) { popup.init(found, {}); },
            ViewType::PURCHASED_CHAMPION);
    }
    // Twelve steps of 1/30 s give the popup 0.4 s to play before the stage is settled for the
    // picture.
    for (int i = 0; i < 12; ++i)
        stage.engine.step(1.0 / 30);
    CardStage::settle(stage.engine);
    return render(stage.engine, *stage.cards->canvas(), out, "added-item", journal.take());
}

}  // namespace

// Picks the command by the first argument and hands it the rest. nullopt means that the name is
// not one of these three, which differs from a command that ran and failed.
std::optional<UiToolResult> runPurchaseCommand(const std::vector<std::string>& args) {
    // The check must come first: with no arguments, args.begin() + 1 below would lie past the end.
    if (args.empty())
        return std::nullopt;
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "buy")
        return runBuy(rest);
    if (args[0] == "elixir")
        return runElixir(rest);
    if (args[0] == "added-item")
        return runAddedItem(rest);
    return std::nullopt;
}

}  // namespace qm::tools
