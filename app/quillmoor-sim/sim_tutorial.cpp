#include "sim_tutorial.h"

#include <stdexcept>

#include "battle/flow/tutorial_hooks.h"
#include "core/services/data_store.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "tutorial/battles/tutorial_battle_starter.h"
#include "tutorial/tutorial_hook_installer.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_services.h"
#include "tutorial/tutorial_step.h"
#include "tutorial/tutorial_step_view.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/session/exit_battle.h"
#include "battle/view/session/start_battle.h"

#include "core/content/campaign.h"
#include "core/content/mode_records.h"
#include "sim_setup.h"
#include "tutorial/battles/tutorial_battle_config.h"

namespace qm::sim {

namespace {

// The engine constructs the view through addComponent without arguments, so the callback reaches
// it through this static. The SimTutorial constructor fills it and the destructor empties it.
std::function<void(const std::string&)>& stepSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

// Notes each step it shows; a CLICK or TIME_SECONDS step goes by itself a second later, the others
// stay until the next step or their action.
class NotingStepView final : public TutorialStepView {
  public:
    void show(std::shared_ptr<TutorialStep> step, engine::GameObject*,
              std::function<void()> onDismissed) override {
        // A step shown over another one replaces it and its callback; the earlier callback is not
        // called.
        step_ = std::move(step);
        onDismissed_ = std::move(onDismissed);
        // An empty sink, as from a null onStep, just leaves the steps unreported; their timers run
        // all the same.
        if (auto& sink = stepSink())
            sink("step: " + step_->ToString());
        const auto type = step_->dismissType;
        if (type == TutorialDismissType::CLICK || type == TutorialDismissType::TIME_SECONDS)
            startTask(dismissLater(step_));
    }
    void setOnDismissed(std::function<void()> onDismissed) override {
        onDismissed_ = std::move(onDismissed);
    }
    void close() override {
        // Both fields are cleared before the callback runs, so the callback may show the next step
        // on this same view without losing it, and a second close() calls nothing.
        step_ = nullptr;
        if (auto done = std::exchange(onDismissed_, nullptr))
            done();
    }
    std::shared_ptr<TutorialStep> step() const override { return step_; }
    bool isShowingTooltip() const override { return step_ != nullptr; }

  private:
    // The task keeps its own pointer to the step it was started for. If step A appears at 0 s and
    // step B at 0.4 s, A's timer finds B at 1.0 s and does nothing; B's own timer closes it at 1.4
    // s.
    engine::Task dismissLater(std::shared_ptr<TutorialStep> shown) {
        co_await engine::seconds(SimTutorial::kDismissSeconds);
        if (step_ == shown)
            close();
    }

    std::shared_ptr<TutorialStep> step_;
    std::function<void()> onDismissed_;
};

// Every battle step finds the one stand-in anchor.
class StandInHandler final : public TutorialScreenHandler {
  public:
    explicit StandInHandler(engine::GameObject* anchor) : anchor_(anchor) {}
    engine::GameObject* findWidget(TutorialWidget, const std::optional<std::string>&) override {
        return anchor_.get();
    }

  private:
    engine::Ref<engine::GameObject> anchor_;
};

}  // namespace

SimTutorial::SimTutorial(std::uint64_t missionId, std::function<void(const std::string&)> onStep) {
    // The range is checked before any hook or service is replaced.
    if (!TutorialBattles::isTutorialMission(missionId))
        throw std::runtime_error("tutorialMission: " + std::to_string(missionId) +
                                 " is no tutorial mission");
    stepSink() = std::move(onStep);
    // Copied before the tutorial's hooks are installed, so that the destructor can give back what
    // the caller had set.
    savedExit_ = ExitBattle::hooks();
    TutorialHookInstaller::installBattle();
    TutorialServices& services = TutorialServices::current();
    engine::Engine& engine = engine::Engine::current();
    engine::GameObject* host = engine.createObject("SimTutorial");
    // The component is looked up at each call: it is added further down, and the weak reference
    // gives null once the host object is gone.
    services.sessionTaskHost = [ref = engine::Ref<engine::GameObject>(host)]() -> engine::Component* {
        engine::GameObject* object = ref.get();
        return object ? object->getComponent<FlowTaskHost>() : nullptr;
    };
    // The requested name is ignored and onDone runs before this returns, so every request gets its
    // view at once.
    services.instantiateAsync = [](const std::string&, engine::GameObject* parent,
                                   std::function<void(engine::GameObject*)> onDone) {
        engine::GameObject* view = engine::Engine::current().createObject("TutorialStepView");
        if (parent)
            view->setParent(parent);
        view->addComponent<NotingStepView>();
        onDone(view);
    };
    host->addComponent<FlowTaskHost>();
    if (!TutorialBattleStarter::enableForLocalBattle(static_cast<int>(missionId - 1000)))
        throw std::runtime_error("tutorialMission: the content has no tutorial mission " +
                                 std::to_string(missionId));
    TutorialManager::obtain().registerScreenHandler(TutorialScreen::BATTLE,
                                                    std::make_shared<StandInHandler>(host));
    // A battle screen is made with its battle, before the tutorial was on: its tutorial set-up
    // again (the mission's configuration may hide both sides' blood abilities).
    if (BattleScreen* screen = BattleScreen::find())
        screen->setupTutorial();
}

SimTutorial::~SimTutorial() {
    // The manager's whole object goes first, if there is one. The exit hooks then return to the
    // saved copy, while the other tables return to their defaults.
    if (TutorialManager* manager = TutorialManager::instance.get())
        engine::Object::destroy(&manager->gameObject());
    TutorialManager::active = false;
    BattleTutorialHooks::restoreDefaults();
    StartBattle::restoreDefaults();
    ExitBattle::hooks() = savedExit_;
    TutorialServices::restoreDefaults();
    stepSink() = nullptr;
}

// Four single cards, then three fillers four times each: 4 + 3 * 4 = 16 cards, in that order. The
// list is built on the first call and shared afterwards.
const std::vector<std::string>& TutorialBattles::majusDeck() {
    static const std::vector<std::string> deck = [] {
        std::vector<std::string> cards = {"ally_bog_lizard", "ally_hoplite", "ally_mastodon",
                                          "spell_infuse"};
        for (const char* filler : {"ally_order_footman", "ally_spirit_falcon", "ally_griffon"})
            for (int copy = 0; copy < 4; ++copy)
                cards.push_back(filler);
        return cards;
    }();
    return deck;
}

// Needs installed content. The mission number's range is not checked here: a number outside it
// fails because the campaign has no such mission.
nlohmann::json TutorialBattles::body(std::uint64_t missionId, std::int64_t accountId) {
    const auto campaign = Campaign::getTutorialCampaign();
    const auto mission = campaign ? campaign->getMission(missionId) : nullptr;
    if (!mission || !mission->enemy)
        throw std::runtime_error("no tutorial mission " + std::to_string(missionId));
    const auto config = TutorialBattleConfig::getByMissionId(missionId);
    if (!config)
        throw std::runtime_error("no tutorial configuration for " + std::to_string(missionId));
    StarterDeck player;
    player.champion = std::make_shared<CardReference>(kMajus);
    for (const auto& id : majusDeck())
        player.cards.push_back(std::make_shared<CardReference>(id));
    StarterDeck enemy;
    enemy.champion = std::make_shared<CardReference>(mission->enemy->id);
    enemy.cards = config->deckCards;
    nlohmann::json game = gameBody(player, accountId, enemy, missionId);
    // Replaces the body's id with one derived from the mission, such as "tutorial-1002", so
    // repeated bodies of a mission share it.
    game["id"] = "tutorial-" + std::to_string(missionId);
    return game;
}

}  // namespace qm::sim
