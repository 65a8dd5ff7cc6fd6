/*
 * SetUp resets the state that outlives a single test (session store, manager flag, events handler,
 * services) and then swaps in lambdas that append one line per request to `calls`, so a test can
 * compare what the tutorial asked for and in what order. A test usually stores steps and a
 * progression, obtains the manager, and moves time with advance or frame. TearDown resets the
 * shared state again, because the lambdas capture this fixture and must not be called once it is
 * gone.
 */
#pragma once
// A tutorial on a fresh engine with a manual clock: the real content reader over a small step
// list, the plain step view from its template, and the services that leave the tutorial
// recorded in `calls` ("open 67", "deck", "01a", "hint arena", ...).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/content/json_tools.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"
#include "tutorial/plain_tutorial_step_view.h"
#include "tutorial/tutorial_events_handler.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_services.h"

namespace qm::tutorialtest {

class TutorialTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DataStore::session().clear();
        TutorialManager::active = false;
        TutorialEventsHandler::resetForTests();
        TutorialServices::restoreDefaults();
        // Fetched after restoreDefaults, which would otherwise undo the replacements below.
        // Services not replaced here keep their defaults, and a derived fixture can replace more.
        TutorialServices& s = TutorialServices::current();
        s.goToDialog = [this](ViewType v) { note("open " + std::to_string(static_cast<int>(v))); };
        s.goToMainAndRemoveAll = [this] { note("main"); };
        s.setBlockInputLayer = [this](bool b) { note(b ? "block" : "unblock"); };
        s.clearCacheDialogs = [this] { note("clear cache"); };
        s.showTopmostLoading = [this](const std::string& t) { note("loading '" + t + "'"); };
        s.hideTopmostLoading = [this] { note("loading hidden"); };
        s.showMainMenuTutorialMode = [this] { note("tutorial mode"); };
        s.selectTutorialDeck = [this] { note("deck"); };
        s.selectFirstCampaign = [this] { note("first campaign"); };
        s.sendTutorialStep01a = [this] { note("01a"); };
        s.handleTutorialStepEvent = [](int) {};
        s.addHint = [this](const std::string& h) { note("hint " + h); };
        // Keeps the success callback instead of running it, so the test decides when the skip is
        // answered by calling `skipAnswer`.
        s.sendSkip = [this](std::function<void()> onSuccess) {
            note("skip");
            skipAnswer = std::move(onSuccess);
        };
        s.post = [this](const std::string& e) { note("post " + e); };
        // Reads the member at call time, so a test can change `backButton` midway.
        s.backButtonShown = [this] { return backButton; };
        // Writes one line per call: two steps, the first with key "a" and the second without a
        // key, give "insert a -" or "append a -".
        s.queueBattleSteps = [this](BattleController&, TutorialManager::Steps steps, bool insert) {
            std::string line = insert ? "insert" : "append";
            for (const auto& step : steps)
                line += " " + step->textKey.value_or("-");
            note(line);
        };
        registerTutorialTemplates();
    }
    void TearDown() override {
        TutorialServices::restoreDefaults();
        DataStore::session().clear();
        TutorialManager::active = false;
    }

    void note(std::string line) { calls.push_back(std::move(line)); }

    // Reads the list through the real content reader into the session store.
    void loadSteps(const std::string& json) {
        JsonTools::JsonCheckAndGet<TutorialStep>("TutorialStep", json);
    }
    void store(int checkpoint, std::vector<std::string> hints = {}) {
        auto record = std::make_shared<UserTutorialProgression>();
        record->checkpoint = checkpoint;
        record->hints = std::move(hints);
        DataStore::session().UpdateOrAddData(record);
    }
    TutorialManager& manager() { return TutorialManager::obtain(); }
    // An active object tagged as the anchor of `widget`.
    engine::GameObject* anchor(TutorialWidget widget) {
        engine::GameObject* object = world.engine.createObject("Anchor");
        TutorialManager::addTutorialWidget(object, widget, false);
        return object;
    }
    // Runs whole frames, rounding up: 0.05 s at the default dt takes three. The 1e-9 slack stops
    // rounding errors in the summed `t` from adding a frame when `seconds` is a multiple of dt.
    void advance(double seconds, double dt = 0.02) {
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            world.clock.tick(dt);
            world.engine.frame();
        }
    }
    void frame() {
        world.clock.tick(0.02);
        world.engine.frame();
    }
    // Returns the first match in list order, or null. A step without a text key matches nothing,
    // not even an empty `key`.
    std::shared_ptr<TutorialStep> stepWithKey(const std::string& key) {
        for (const auto& step : manager().getTutorialSteps())
            if (step->textKey == key)
                return step;
        return nullptr;
    }
    // Null when the manager has no view or its view is of another type.
    PlainTutorialStepView* view() {
        return dynamic_cast<PlainTutorialStepView*>(manager().stepView.get());
    }

    engine::testing::TestWorld world;
    engine::LogCapture log;
    std::vector<std::string> calls;
    // Empty until sendSkip has run; calling it before that throws std::bad_function_call.
    std::function<void()> skipAnswer;
    bool backButton = false;
};

}  // namespace qm::tutorialtest
