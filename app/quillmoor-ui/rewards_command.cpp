/*
 * Shows one Reward, read from a JSON file, in the reward screens of a headless engine with a
 * manual clock. runRewardsCommand parses the arguments, reads the file and builds a CardStage with
 * a RewardStage on top of it; then render writes a picture and a tree dump per screen, or trace
 * steps one animation and prints a line per frame. RewardStage points shared hooks and the
 * notification bus at itself, so views, events and sounds come back as note lines, and ToolHeader
 * gives flying icons somewhere to land. The screens must be destroyed while both still exist.
 */
#include "rewards_command.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "core/content/record_json.h"
#include "core/services/notification_manager.h"
#include "core/content/card.h"
#include "core/content/cosmetic.h"
#include "core/content/json_tools.h"
#include "market/card_pack_manager.h"
#include "market/cosmetic_manager.h"
#include "core/user/reward.h"
#include "core/user/user_services.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/recorder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/market_services.h"
#include "platform/command_line.h"
#include "progression/progression_hooks.h"
#include "progression/rewards_manager.h"
#include "progression/view/reward_box.h"
#include "progression/view/reward_fly_to_header.h"
#include "progression/view/reward_item_controller.h"
#include "progression/view/reward_item_ui.h"
#include "progression/view/reward_view_hooks.h"
#include "progression/view/reward_view_templates.h"
#include "progression/view/rewards_fly_anim_controller.h"
#include "progression/view/rewards_loader_ui.h"
#include "render/offscreen_renderer.h"
#include "shell/asset_manager.h"
#include "shell/audio_manager.h"
#include "tool_catalogue.h"
#include "widget_commands.h"
#include "tool_stage.h"

namespace qm::tools {

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr float kHeaderY = 500.f;
constexpr float kHeaderSpacing = 200.f;

// The header's counters as the flights see them: one per type along the top, each counting up
// when an icon lands.
class ToolHeader {
  public:
    // One counter, owned by the header's map while its slot and label belong to the engine, which
    // may destroy them first. That is why both are held as Refs and looked up again on each use.
    class Item : public RewardFlightTarget {
      public:
        Item(engine::GameObject* object, engine::Text* label, std::int64_t shown)
            : object_(object), label_(label), shown_(shown) {
            show();
        }
        engine::GameObject* flightParent() override { return object_.get(); }
        void startIconFlightTo(engine::GameObject*) override {}
        // Takes the icon over and destroys it, so a landed icon doesn't stay on the slot.
        // amountAdded means the amount is not to be counted again: 25 landing on 100 shows 125
        // without it and leaves 100 with it.
        void finishIconFlightTo(std::int64_t amount, bool amountAdded,
                                engine::GameObject* icon) override {
            if (!amountAdded)
                shown_ += amount;
            show();
            if (icon)
                engine::Object::destroy(icon);
        }
        engine::Vector2 getFlyToLocation() override {
            engine::GameObject* object = object_.get();
            if (!object)
                return {};
            const engine::Vector3 p = object->transform().position();
            return {p.x, p.y};
        }
        std::int64_t shown() const { return shown_; }

      private:
        // A flight still under way when the stage is torn down lands after its header is gone.
        void show() {
            if (engine::Text* label = label_.get())
                label->setText(std::to_string(shown_));
        }
        engine::Ref<engine::GameObject> object_;
        engine::Ref<engine::Text> label_;
        std::int64_t shown_;
    };

    explicit ToolHeader(engine::GameObject* canvas) {
        const char* types[] = {"Gold", "Emeralds", "Shards", "CraftingEssence", "Glory",
                               "CardPack"};
        engine::GameObject* bar = engine::UiFactory::object("Header", canvas, {1800.f, 80.f});
        engine::UiFactory::place(*bar, {0.f, kHeaderY}, {1800.f, 80.f});
        // Six slots centred on 0: the first x is -200 * 2.5 = -500 and the last -500 + 5 * 200 =
        // 500. Adding or removing a type means changing 2.5 to half of one less than the count.
        float x = -kHeaderSpacing * 2.5f;
        for (const char* type : types) {
            engine::GameObject* slot = engine::UiFactory::object(type, bar, {180.f, 70.f});
            engine::UiFactory::place(*slot, {x, 0.f}, {180.f, 70.f});
            engine::Text* label = engine::UiFactory::text("Count", slot, "", 30, {180.f, 70.f});
            label->setAlignment(engine::TextAnchor::MiddleCenter);
            label->setColor(engine::Color::white());
            items_.emplace(type, std::make_unique<Item>(slot, label, 100));
            x += kHeaderSpacing;
        }
        // The hook keeps a raw this, so the header must neither move nor die while the hook is
        // set; the destructor resets it. A type without a counter gets null.
        RewardViewHooks::current().getHeaderItem = [this](const std::string& type) {
            auto found = items_.find(type);
            return found == items_.end() ? nullptr : static_cast<RewardFlightTarget*>(found->second.get());
        };
    }
    // RewardStage sets more RewardViewHooks after this header is built and leaves undoing them to
    // this call, so its own destructor doesn't mention them.
    ~ToolHeader() { RewardViewHooks::restoreDefaults(); }

    std::string counters() const {
        std::string out;
        // The map sorts by name, so the line reads CardPack, CraftingEssence, Emeralds, Glory,
        // Gold, Shards and not in the order of the bar.
        for (const auto& [type, item] : items_)
            out += " " + type + "=" + std::to_string(item->shown());
        return out;
    }

  private:
    std::map<std::string, std::unique_ptr<Item>> items_;
};

// Options of both kinds of run. Values the chosen mode doesn't register keep these defaults, so
// without a mode the steps before and after the screens use dt = 1/60.
struct Options {
    std::string mode;  // empty: render
    std::string reward;
    std::string out;
    bool onlyResources = false;
    bool boxes = false;
    bool mobile = false;
    double dt = 1.0 / 60.0;
    int frames = 60;
    double dismissAt = 1.0;
};

std::string point(engine::Vector3 p) {
    return "(" + fixed(p.x) + "," + fixed(p.y) + ")";
}

float alphaOf(const engine::GameObject& object) {
    const auto* group = object.getComponent<engine::CanvasGroup>();
    return group ? group->alpha : 1.f;
}

// Runs in steps of 1/60 s whatever --dt says. The clock is manual, so a screen needs this before
// its picture to get past its first moment; 0.3 s takes about 18 steps.
void settle(engine::Engine& engine, double seconds = 0.3) {
    for (double t = 0; t < seconds; t += 1.0 / 60)
        engine.step(1.0 / 60);
}

// The screens and the bus as one run of the tool sees them: REWARD_ITEM made under the canvas,
// the other views named, the bus events and the sounds played collected as lines.
class RewardStage {
  public:
    RewardStage(engine::Engine& engine, CardStage& cards, const Options& o)
        : engine_(engine), canvas_(cards.canvas()), header_(cards.canvas()) {
        MarketServices::install();
        UserServices::setItems(std::make_shared<ToolCatalogue>());
        registerRewardViewTemplates();
        RewardViewHooks::current().isMobile = [mobile = o.mobile] { return mobile; };
        RewardViewHooks::current().showPurchasedChampion = [this](std::shared_ptr<Champion>) {
            note("open: PURCHASED_CHAMPION");
        };
        RewardViewHooks::current().showCosmeticZoom =
            [this](const std::string& view, std::shared_ptr<Cosmetic>, bool) { note("open: " + view); };
        auto& hooks = ProgressionHooks::current();
        previousOpen_ = hooks.openView;
        hooks.openView = [this](const std::string& view, std::function<void(const OpenedView&)> onOpen) {
            note("open: " + view);
            // Only the reward dialog is made for real. For another view the name is noted and
            // onOpen isn't called, so nothing that waits for that view to open runs.
            if (view != ProgressionViews::REWARD_ITEM)
                return;
            // One dialog serves repeated requests while it lives; the Ref turns null after it is
            // destroyed, and the next request then makes a new one.
            if (!dialog_) {
                engine::GameObject* popup = engine_.instantiate(kRewardItemPopup, canvas_);
                dialog_ = popup ? popup->getComponent<RewardItemController>() : nullptr;
            }
            if (auto* d = dialog_.get(); d && onOpen)
                onOpen(OpenedView{.rewardItem = d});
        };
        previousShowCampaign_ = hooks.showPopupUnlockedCampaign;
        hooks.showPopupUnlockedCampaign = [this](std::shared_ptr<Campaign>, const std::string&) {
            note("open: ADDED_ITEM");
        };
        NotificationManager::setInstanceSource([this] { return &bus_; });
        for (auto name : {NotificationManager::NEXT_BATTLE_RESULT_STEP,
                          NotificationManager::ENABLE_UPDATE_HEADER_VALUES})
            bus_.addObserver(name, [this, name](const std::any&) {
                note("event: " + std::string(name));
            });
        engine::GameObject* audio = engine_.createObject("AudioManager");
        audio->addComponent<AudioManager>();
    }
    // This body runs before the members are destroyed, so the bus source and the progression hooks
    // that hold this are gone by the time bus_, notes_ and header_ go.
    ~RewardStage() {
        NotificationManager::setInstanceSource({});
        auto& hooks = ProgressionHooks::current();
        hooks.openView = previousOpen_;
        hooks.showPopupUnlockedCampaign = previousShowCampaign_;
        MarketServices::uninstall();
    }

    // Makes a new row under the canvas on every call: render destroys its own, trace leaves its
    // row to the teardown in runRewardsCommand.
    RewardsLoaderUI* listView() {
        engine::GameObject* row = engine::UiFactory::object("Rewards", canvas_, {1600.f, 220.f});
        auto* group = row->addComponent<engine::HorizontalLayoutGroup>();
        group->spacing = 24.f;
        group->childAlignment = engine::TextAnchor::MiddleCenter;
        auto* list = row->addComponent<RewardsLoaderUI>();
        list->rewardItemTemplate = kRewardItemTemplate;
        list->_rewardCardsTemplate = kRewardCardsBoxTemplate;
        list->_cosmeticTemplate = kRewardCosmeticTemplate;
        return list;
    }
    RewardItemController* dialog() const { return dialog_.get(); }

    void note(std::string line) { notes_.push_back(std::move(line)); }
    // The sounds played since the last call, then the other notes, as lines.
    std::string takeNotes() {
        std::string out;
        const auto& events = engine::Recorder::current().events();
        // soundsSeen_ keeps its place in the recorder's list between calls, so a sound is printed
        // once. Within one call sounds come before notes, even when a note was made first.
        for (; soundsSeen_ < events.size(); ++soundsSeen_)
            if (events[soundsSeen_].name == "sound played")
                out += "sound: " + events[soundsSeen_].payload + "\n";
        for (const auto& line : notes_)
            out += line + "\n";
        notes_.clear();
        return out;
    }
    const ToolHeader& header() const { return header_; }
    engine::GameObject* canvas() const { return canvas_; }

  private:
    engine::Engine& engine_;
    engine::GameObject* canvas_;
    ToolHeader header_;
    NotificationManager bus_;
    engine::Ref<RewardItemController> dialog_;
    decltype(ProgressionHooks::openView) previousOpen_;
    decltype(ProgressionHooks::showPopupUnlockedCampaign) previousShowCampaign_;
    std::vector<std::string> notes_;
    std::size_t soundsSeen_ = 0;
};

// Writes NAME.png and NAME.txt into o.out. The result is empty on success and otherwise a line
// that render gathers in result.err, which in the end sets its exit code.
std::string shot(engine::Engine& engine, const engine::GameObject& root, const Options& o,
                 const std::string& name) {
    const auto png = std::filesystem::path(o.out) / (name + ".png");
    std::string error = render::renderToPng(engine, kWidth, kHeight, png.string());
    std::string dump;
    appendTreeDump(engine, root, dump);
    std::ofstream(std::filesystem::path(o.out) / (name + ".txt")) << dump;
    return error.empty() ? std::string() : name + ".png: " + error + "\n";
}

std::string itemLines(RewardsLoaderUI& list) {
    std::string out;
    int i = 0;
    for (RewardItemUI* view : list.getRewards()) {
        const auto* flight = view->gameObject().getComponent<RewardFlyToHeader>();
        const engine::GameObject* icon = flight ? flight->flyingIcon() : nullptr;
        // While an icon is in flight, its place, scale and alpha are reported instead of the row
        // entry's, and the name still comes from the entry; " flying" tells the two apart.
        const engine::GameObject& shown = icon ? *icon : view->gameObject();
        out += " item" + std::to_string(i++) + "=" + view->getItemName() + point(shown.transform().position()) +
               " scale=" + fixed(shown.transform().localScale().x) +
               " alpha=" + fixed(alphaOf(shown)) + (icon ? " flying" : "");
    }
    return out;
}

// Takes five pictures: list, reward-item, reward-item-login, fly and strip, each screen being
// destroyed before the next kind is made. A failed picture doesn't stop the rest; its text makes
// the exit code 1.
int render(engine::Engine& engine, RewardStage& stage, const std::shared_ptr<Reward>& reward,
           const Options& o, UiToolResult& result) {
    RewardsLoaderUI* list = stage.listView();
    list->_showOnlyResources = o.onlyResources;
    list->setReward(reward, !o.boxes, nullptr);
    settle(engine);
    result.err += shot(engine, *stage.canvas(), o, "list");
    engine::Object::destroy(&list->gameObject());

    RewardsManager::showRewardedItem(reward);
    // The reward may have led to a view that the stage only names, leaving no dialog. The overload
    // with a title and body then gets a second try, and the code below still copes with none.
    if (!stage.dialog())
        RewardsManager::showRewardedItem(reward, "general_reward_popup_title", "");
    settle(engine);
    result.err += shot(engine, *stage.canvas(), o, "reward-item");
    if (auto* d = stage.dialog())
        d->init(reward, nullptr, "pending_title_registration_reward",
                "pending_body_registration_reward");
    settle(engine);
    result.err += shot(engine, *stage.canvas(), o, "reward-item-login");
    if (auto* d = stage.dialog())
        engine::Object::destroy(&d->gameObject());
    settle(engine, 0.05);

    engine::GameObject* fly = engine.instantiate(kRewardsFlyAnimPopup, stage.canvas());
    settle(engine, 0.05);
    if (auto* controller = fly ? fly->getComponent<RewardsFlyAnimController>() : nullptr)
        controller->setReward(reward, fly->find("Origin")->transform().position(), nullptr);
    settle(engine, 0.8);
    result.err += shot(engine, *stage.canvas(), o, "fly");
    if (fly)
        engine::Object::destroy(fly);

    engine::GameObject* stripObject = engine.instantiate(kRewardBoxTemplate, stage.canvas());
    if (auto* strip = stripObject ? stripObject->getComponent<RewardBox>() : nullptr)
        strip->setReward(reward, true, nullptr, true, false);
    settle(engine, 1.2);
    result.err += shot(engine, *stage.canvas(), o, "strip");
    if (stripObject)
        engine::Object::destroy(stripObject);
    settle(engine, 0.05);
    result.out += stage.takeNotes();
    return result.err.empty() ? 0 : 1;
}

int trace(engine::Engine& engine, RewardStage& stage, const std::shared_ptr<Reward>& reward,
          const Options& o, UiToolResult& result) {
    RewardsLoaderUI* list = nullptr;
    RewardsFlyAnimController* fly = nullptr;
    RewardBox* strip = nullptr;
    // list, fly and strip point into the tree under root and are valid only while it lives. A
    // popup may close during the run, so root is tested each frame before list and strip are used,
    // and fly gets a Ref of its own.
    engine::Ref<engine::GameObject> root;
    if (o.mode == "claim") {
        list = stage.listView();
        list->setReward(reward, false, nullptr);
        engine.step(o.dt);
        list->playAnimClaim();
        root = &list->gameObject();
    } else if (o.mode == "fly") {
        engine::GameObject* popup = engine.instantiate(kRewardsFlyAnimPopup, stage.canvas());
        engine.step(o.dt);
        fly = popup->getComponent<RewardsFlyAnimController>();
        fly->setReward(reward, popup->find("Origin")->transform().position(), [&stage] {
            stage.note("dismissed");
        });
        list = fly->_rewardsLoader.get();
        root = popup;
    } else {
        engine::GameObject* object = engine.instantiate(kRewardBoxTemplate, stage.canvas());
        strip = object->getComponent<RewardBox>();
        strip->setReward(reward, true, [&stage] { stage.note("finished"); }, true, false);
        root = object;
    }
    result.out += stage.takeNotes();
    engine::Ref<RewardsFlyAnimController> flyRef(fly);
    for (int i = 1; i <= o.frames; ++i) {
        engine.step(o.dt);
        // engine.time() includes the steps taken before the loop, so frame 1 here is at least the
        // third step and the dismiss can come sooner than counting frames suggests.
        // clickedDismiss() keeps it to one press; "dismiss" is printed under this same frame's
        // line.
        if (auto* f = flyRef.get(); f && engine.time() >= o.dismissAt && !f->clickedDismiss()) {
            stage.note("dismiss");
            f->onClickDismiss();
        }
        std::string line = "frame=" + std::to_string(i) + " t=" + fixed(engine.time());
        if (root.get() && list)
            line += itemLines(*list);
        if (root.get() && strip) {
            int n = 0;
            // Entries already destroyed are skipped without using a number, so entry0 is the first
            // one still alive and the numbers can shift between frames.
            for (const auto& refs : strip->rewards)
                if (auto* r = refs.get())
                    line += " entry" + std::to_string(n++) + "=" + r->text->text() +
                            " scale=" + fixed(r->gameObject().transform().localScale().x) +
                            " alpha=" + fixed(alphaOf(r->gameObject()));
        }
        // The loop goes on after the screen has closed, so the counters can still be followed and
        // N frames give N frame lines.
        if (!root.get())
            line += " closed";
        result.out += line + stage.header().counters() + "\n" + stage.takeNotes();
    }
    return 0;
}

}  // namespace

// Null exactly when error has been set. Text that isn't JSON or doesn't fit a Reward arrives as an
// exception and leaves as "PATH: not a reward: ...", so callers need no try of their own.
std::shared_ptr<Reward> readRewardFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return std::make_shared<Reward>(fromJsonText<Reward>(text.str()));
    } catch (const std::exception& e) {
        error = path + ": not a reward: " + e.what();
        return nullptr;
    }
}

std::optional<UiToolResult> runRewardsCommand(const std::vector<std::string>& args) {
    if (args.empty() || args[0] != "rewards")
        return std::nullopt;
    std::vector<std::string> rest(args.begin() + 1, args.end());
    Options o;
    // The mode must come straight after "rewards" and is taken off before parsing, because it
    // decides which options exist: --out after claim, or --dt without a mode, is unknown to the
    // parser.
    if (!rest.empty() && (rest[0] == "claim" || rest[0] == "fly" || rest[0] == "strip")) {
        o.mode = rest[0];
        rest.erase(rest.begin());
    }
    CLI::App app("Shows the reward screens off-screen.", "quillmoor-ui rewards [claim|fly|strip]");
    app.add_option("--reward", o.reward, "a Reward as JSON (FILE)")->required();
    if (o.mode.empty()) {
        app.add_option("--out", o.out, "the folder written into (DIR)")->required();
        app.add_flag("--only-resources", o.onlyResources, "the list view shows resources only");
        app.add_flag("--boxes", o.boxes, "cards as closed boxes");
        app.add_flag("--mobile", o.mobile, "the mobile platform's roll-over");
    } else {
        // A dt of 0 would leave the clock standing still and the dismiss time might never come, so
        // it is refused; 1 and 10000 frames are both allowed.
        app.add_option("--dt", o.dt, "seconds per frame (S)")->required()->check(CLI::PositiveNumber);
        app.add_option("--frames", o.frames, "frames to print (N)")->required()->check(CLI::Range(1, 10000));
        app.add_option("--dismiss-at", o.dismissAt, "fly: the dismiss, in seconds (T)");
    }
    if (auto done = platform::parseCommandLine(app, rest))
        return finished(done->code, done->out, done->err);

    std::string error;
    const std::shared_ptr<Reward> reward = readRewardFile(o.reward, error);
    if (!reward)
        return finished(1, "", error + "\n");

    // Declared outside the block so that it outlives the stage and the cards; within the block the
    // stage is declared last and so goes first, before the CardStage it was built on.
    engine::Engine engine;
    engine.useManualClock();
    UiToolResult result;
    {
        CardStage cards(engine, "");
        if (!cards.factory())
            return finished(1, "", cards.error() + "\n");
        RewardStage stage(engine, cards, o);
        engine.step(o.dt);
        if (o.mode.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(o.out, ec);
            result.exitCode = render(engine, stage, reward, o, result);
        } else {
            result.exitCode = trace(engine, stage, reward, o, result);
        }
        // The screens go while the stage's header and hooks still stand.
        for (auto* object : cards.canvas()->children())
            engine.destroy(object);
        engine.step(o.dt);
    }
    return result;
}

}  // namespace qm::tools
