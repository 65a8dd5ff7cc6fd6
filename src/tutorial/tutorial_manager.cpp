/*
 * Starts checkpoints and plays tutorial steps one at a time. startCheckpoint stores the
 * checkpoint, turns the tutorial on or off and runs the loader; getStepsForEvent then selects
 * steps by that checkpoint, and showStep takes each through its screen handler, the anchor lookup
 * and the step view to finishStep. Loading, fading and timing outlast the call that began them, so
 * their callbacks hold a Ref or weak_ptr and test it again when they run. The static `instance`
 * and `active` are shared state: awake sets them up, show and hide switch `active`.
 */
#include "tutorial/tutorial_manager.h"

#include <algorithm>

#include "core/content/json_tools.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "tutorial/handlers/tutorial_battle_screen_handler.h"
#include "tutorial/handlers/tutorial_collection_screen.h"
#include "tutorial/handlers/tutorial_market_screen_handlers.h"
#include "tutorial/handlers/tutorial_quests_screen_handler.h"
#include "tutorial/tutorial_services.h"
#include "tutorial/tutorial_step_view.h"
#include "ui/tutorial/tutorial_widget_ui.h"

namespace qm {

namespace {

constexpr const char* kPrefix = "TutorialManager";

// Compares by number: FourthBattle is 6, so 6 still belongs to the flow, while Completed (7) and
// the feature checkpoints above it do not.
bool isFirstTimeFlow(CheckPoints checkpoint) {
    return static_cast<int>(checkpoint) <= static_cast<int>(CheckPoints::FourthBattle);
}

// Parameters are taken by value so that they live in the coroutine frame; references could dangle
// after the wait. The step is held weakly, so a running timer does not keep it alive.
engine::Task closeAfter(double seconds, engine::Ref<TutorialManager> manager,
                        std::weak_ptr<TutorialStep> shown) {
    co_await engine::seconds(seconds);
    TutorialManager* live = manager.get();
    auto step = shown.lock();
    if (!live || !step || !live->stepView)
        co_return;
    // The one view is reused for later steps, so by now it may show a different one, which this
    // timer must leave open.
    if (live->stepView->step() == step)
        live->stepView->close();
}

}  // namespace

// `instance` is assigned in awake, not here, so a later call finds this manager only once awake
// has run.
TutorialManager& TutorialManager::obtain() {
    if (TutorialManager* live = instance.get())
        return *live;
    // Its own canvas on the tutorial's sorting layer, so the step view draws over the views.
    engine::GameObject* object = engine::UiFactory::canvas("TutorialManager");
    if (auto* canvas = object->getComponent<engine::Canvas>())
        canvas->setSortingLayerName(kSortingLayer);
    // The step view is created below this object, so both outlive a scene change together.
    engine::Engine::current().dontDestroyOnLoad(*object);
    return *object->addComponent<TutorialManager>();
}

// `active` is static and could still be true from an earlier manager, so it is reset along with
// taking over `instance`.
void TutorialManager::awake() {
    instance = this;
    active = false;
    // One object serves the three pack screens and another the two collection screens, so state
    // kept in such a handler is shared between its screens.
    auto packs = std::make_shared<TutorialMarketPacksScreenHandler>();
    auto collection = std::make_shared<TutorialCollectionScreen>();
    registerScreenHandler(TutorialScreen::BATTLE, std::make_shared<TutorialBattleScreenHandler>());
    registerScreenHandler(TutorialScreen::MARKET_PACKS, packs);
    registerScreenHandler(TutorialScreen::OPEN_PACKS, packs);
    registerScreenHandler(TutorialScreen::OPEN_PACK_RESULT, packs);
    registerScreenHandler(TutorialScreen::MARKET_OFFERS, std::make_shared<TutorialMarketScreen>());
    registerScreenHandler(TutorialScreen::COLLECTION, collection);
    registerScreenHandler(TutorialScreen::COLLECTION_DECK, collection);
    registerScreenHandler(TutorialScreen::QUESTS, std::make_shared<TutorialQuestsScreenHandler>());
    registerScreenHandler(TutorialScreen::GLORY_PATH,
                          std::make_shared<TutorialGloryPathScreenHandler>());
    registerScreenHandler(TutorialScreen::TUTORIAL_COMPLETE,
                          std::make_shared<TutorialScreenHandler>());
}

// Clears `instance` only if it points here or already reads as null; another manager that has
// taken over in the meantime stays registered.
void TutorialManager::onDestroy() {
    if (instance.get() == this || !instance)
        instance = nullptr;
    active = false;
}

CheckPoints TutorialManager::getUserDataCheckpoint() {
    auto record = DataStore::session().GetData<UserTutorialProgression>();
    if (!record || record->checkpoint == 0)
        return CheckPoints::Completed;
    const int stored = record->checkpoint;
    if (stored < 0 || stored > TutorialCheckPoints::kLast) {
        // Holds the last value reported, so reading 16 again and again logs one line and a
        // following -2 logs another. Starting at 0 hides nothing, because 0 has already returned
        // above.
        static int reported = 0;
        if (reported != stored) {
            reported = stored;
            Logger::error(kPrefix, "Stored tutorial checkpoint {0} is no checkpoint; read as {1}",
                          stored, static_cast<int>(CheckPoints::Completed));
        }
        return CheckPoints::Completed;
    }
    return static_cast<CheckPoints>(stored);
}

// A new record enters the store before its checkpoint is set. The store keeps the same shared
// object, so the write at the end reaches it without a second store call.
void TutorialManager::setUserDataCheckPoints(CheckPoints checkpoint) {
    DataStore& store = DataStore::session();
    auto record = store.GetData<UserTutorialProgression>();
    if (!record) {
        record = std::make_shared<UserTutorialProgression>();
        store.UpdateOrAddData(record);
    }
    record->checkpoint = static_cast<int>(checkpoint);
}

// Reads the stored checkpoint, not currentCheckpoint, so hide(), which resets only the latter,
// does not change the answer.
bool TutorialManager::isOnFirstTutorial() {
    return static_cast<int>(getUserDataCheckpoint()) < static_cast<int>(CheckPoints::Completed);
}

void TutorialManager::updateCheckpointFromUserData() {
    const CheckPoints stored = getUserDataCheckpoint();
    if (isFirstTimeFlow(stored))
        startCheckpoint(stored);
}

// The flags are cleared before the comparison, so a refused call resets them too. The record and
// currentCheckpoint are written before the loader runs, so the loader already finds the new
// checkpoint. A new manager begins at Completed and therefore refuses Completed until hide() has
// moved it to NoStarted.
bool TutorialManager::startCheckpoint(CheckPoints checkpoint) {
    resetPlayedCheckpoints();
    if (checkpoint == currentCheckpoint)
        return false;
    Logger::debug(kPrefix, "Starting checkpoint '{0}'", static_cast<int>(checkpoint));
    setUserDataCheckPoints(checkpoint);
    currentCheckpoint = checkpoint;
    // Must be read before show() sets `active`. The loader gets true only when the tutorial was
    // off: BuyPack then opens the pack view, but does not when reached from a running checkpoint.
    const bool wasActive = active;
    if (isFirstTimeFlow(checkpoint))
        selectTutorialChampion();
    // hide() also overwrites currentCheckpoint with NoStarted, so afterwards the record says 7
    // while the member does not.
    if (checkpoint == CheckPoints::Completed)
        hide();
    else
        show();
    if (TutorialLoader* loader = TutorialCheckPoints::getCheckPointLoader(checkpoint))
        loader->load(!wasActive);
    return true;
}

void TutorialManager::startHint(std::optional<std::string_view> hint) {
    Logger::debug(kPrefix, "Starting hint '{0}'", hint.value_or(""));
    // Steps come in content order, so the first one listed for the hint decides: with checkpoint 9
    // that checkpoint starts, with 5 nothing happens and the first-time progress stays as it was.
    const Steps steps = getStepsForHint(hint);
    if (steps.empty())
        return;
    const int checkpoint = steps.front()->checkpoint;
    if (checkpoint > static_cast<int>(CheckPoints::FourthBattle))
        startCheckpoint(static_cast<CheckPoints>(checkpoint));
}

void TutorialManager::show() {
    active = true;
    gameObject().setActive(true);
}

// The view has to be closed before the object is deactivated: it sits below this object, so
// afterwards activeInHierarchy would be false, close() would be skipped and the shown step would
// not reach its callback.
void TutorialManager::hide() {
    if (TutorialStepView* view = stepView.get(); view && view->gameObject().activeInHierarchy())
        view->close();
    currentCheckpoint = CheckPoints::NoStarted;
    active = false;
    gameObject().setActive(false);
}

// Until the answer comes only the loading screen changes; the tutorial stays active. The callback
// captures nothing and looks up the services and the manager anew, and it still leads back to the
// main view when no manager is left.
void TutorialManager::skip() {
    TutorialServices& services = TutorialServices::current();
    services.showTopmostLoading("");
    services.sendSkip([] {
        TutorialServices& s = TutorialServices::current();
        s.hideTopmostLoading();
        if (TutorialManager* manager = instance.get())
            manager->hide();
        s.selectFirstCampaign();
        s.clearCacheDialogs();
        s.goToMainAndRemoveAll();
        s.post("FINISH_FIRST_PART_TUTORIAL");
    });
}

// Without a step only `onDismiss` runs and no state changes. Otherwise `finish` is the one ending
// handed to both the shown and the skipped path, so the handler's clean-up and the caller's
// callback are written once.
void TutorialManager::showStep(std::shared_ptr<TutorialStep> step,
                               std::function<void()> onDismiss) {
    if (!step) {
        if (onDismiss)
            onDismiss();
        return;
    }
    // The step view is a child of this object and can appear only while the object is active.
    show();
    Logger::debug(kPrefix, "Showing step {0}", step->ToString());
    currentStep = step;
    // Set before the anchor lookup, so a step that is then skipped counts as played too.
    step->alreadyPlayed = true;
    std::shared_ptr<TutorialScreenHandler> handler = getScreenHandler(step->screen);
    // The handler gets a mutable step before the widget and its reference are read below, so
    // changes it makes there affect the lookup.
    handler->onEnterStep(*step);
    currentWidget = handler->findWidget(step->widget, step->widgetReference);
    TutorialServices::current().handleTutorialStepEvent(static_cast<int>(step->widget));

    engine::Ref<TutorialManager> self(this);
    // Runs after a fade or a load, when the manager may be destroyed; the caller's callback is
    // then called directly. Capturing the handler keeps it alive even if another one is registered
    // for the screen meanwhile.
    auto finish = [self, step, handler, onDismiss = std::move(onDismiss)] {
        if (TutorialManager* manager = self.get())
            manager->finishStep(step, handler, onDismiss);
        else if (onDismiss)
            onDismiss();
    };
    if (!currentWidget) {
        Logger::warn(kPrefix, "Widget not found for step {0}", enumName(step->widget));
        skipStep(std::move(finish));
        return;
    }
    // A reference of its own, because currentWidget may be cleared or belong to another step by
    // the time the view arrives.
    engine::Ref<engine::GameObject> anchor = currentWidget;
    loadStepView([self, step, handler, anchor, finish](TutorialStepView* view) mutable {
        TutorialManager* manager = self.get();
        // With a manager but no view, skipStep ends the step; with no manager, `finish` notices
        // that itself and calls just `onDismiss`.
        if (!manager || !view) {
            if (manager)
                manager->skipStep(std::move(finish));
            else
                finish();
            return;
        }
        view->show(step, anchor.get(), finish);
        handler->setupStepView(*view, *step);
        // Started only after the view shows the step, so loading time does not eat into its
        // seconds.
        if (step->dismissType == TutorialDismissType::TIME_SECONDS)
            manager->startTimedDismissal(step);
    });
}

// Ends a step that cannot be shown. If the view is still up with a step, `finish` is handed to it
// and waits for its closing; otherwise it runs within this call.
void TutorialManager::skipStep(std::function<void()> finish) {
    TutorialStepView* view = stepView.get();
    if (view && view->gameObject().activeInHierarchy() && view->step()) {
        view->setOnDismissed(std::move(finish));
        view->close();
    } else {
        finish();
    }
}

// The task runs on a host taken from the services, not on this manager, which is why closeAfter
// checks for itself what still exists. Without a host no timer starts.
void TutorialManager::startTimedDismissal(const std::shared_ptr<TutorialStep>& step) {
    const double seconds = step->timeSeconds();
    if (engine::Component* host = TutorialServices::current().sessionTaskHost())
        host->startTask(closeAfter(seconds, engine::Ref<TutorialManager>(this), step));
}

void TutorialManager::finishStep(const std::shared_ptr<TutorialStep>& step,
                                 const std::shared_ptr<TutorialScreenHandler>& handler,
                                 const std::function<void()>& onDismiss) {
    handler->onHideStep(*step);
    // hide() comes before finishScreen, so the handler already sees `active` as false when it
    // moves on.
    if (step->finalStep) {
        hide();
        handler->finishScreen();
    }
    // Cleared before `onDismiss`, which may show the next step and set a new widget; clearing
    // afterwards would wipe that one.
    currentWidget = nullptr;
    if (onDismiss)
        onDismiss();
}

// Only tells the view to close. The step's ending follows from the view's own dismissal, after its
// fade-out, so the step is not finished when this returns.
void TutorialManager::dismiss(TutorialDismissType type, std::optional<std::string_view> value) {
    TutorialStepView* view = stepView.get();
    if (!view || !currentStep)
        return;
    if (currentStep->shouldDismiss(type, value))
        view->close();
}

void TutorialManager::resetPlayedCheckpoints() {
    for (const auto& step : getTutorialSteps())
        step->alreadyPlayed = false;
}

// A null registration falls back to the base handler as well, so callers can use the result
// without a null test.
std::shared_ptr<TutorialScreenHandler> TutorialManager::getScreenHandler(TutorialScreen screen) {
    if (auto it = screenHandlers_.find(screen); it != screenHandlers_.end() && it->second)
        return it->second;
    return std::make_shared<TutorialScreenHandler>();
}

void TutorialManager::registerScreenHandler(TutorialScreen screen,
                                            std::shared_ptr<TutorialScreenHandler> handler) {
    screenHandlers_[screen] = std::move(handler);
}

// Searches again instead of returning currentWidget, so it also finds an anchor created or
// replaced since the step began.
engine::GameObject* TutorialManager::findCurrentWidget() {
    if (!currentStep)
        return nullptr;
    return getScreenHandler(currentStep->screen)
        ->findWidget(currentStep->widget, currentStep->widgetReference);
}

void TutorialManager::loadStepView(std::function<void(TutorialStepView*)> onDone) {
    if (TutorialStepView* view = stepView.get()) {
        onDone(view);
        return;
    }
    // The queue doubles as the loading flag: the first caller makes its size 1 and starts the
    // load, a second makes it 2 and just waits.
    waitingForView_.push_back(std::move(onDone));
    if (waitingForView_.size() > 1)
        return;  // already on its way
    TutorialServices& services = TutorialServices::current();
    services.setBlockInputLayer(true);
    engine::Ref<TutorialManager> self(this);
    services.instantiateAsync(kStepViewTemplate, &gameObject(), [self](engine::GameObject* made) {
        // Comes first so that input is released on every outcome, including a destroyed manager or
        // a failed template.
        TutorialServices::current().setBlockInputLayer(false);
        TutorialManager* manager = self.get();
        if (!manager) {
            if (made)
                engine::Object::destroy(made);
            return;
        }
        TutorialStepView* view = made ? made->getComponent<TutorialStepView>() : nullptr;
        // An object without the view component counts as a failed load: it is destroyed and the
        // waiting callers get null.
        if (!view) {
            Logger::error(kPrefix, "The step view {0} could not be loaded", kStepViewTemplate);
            if (made)
                engine::Object::destroy(made);
        }
        // After a failure this stays null and the queue is emptied, so the next call tries the
        // load again.
        manager->stepView = view;
        // Moved out before the loop, since a callback may call loadStepView itself and must not
        // change the vector being walked.
        auto waiting = std::move(manager->waitingForView_);
        manager->waitingForView_.clear();
        for (auto& done : waiting)
            done(view);
    });
}

// The list is created empty before reading, so a failed read is kept as "no steps" and neither
// retried nor logged again. The returned reference is to the member, and the steps in it are
// shared with the lists built from it.
const TutorialManager::Steps& TutorialManager::getTutorialSteps() {
    if (!allSteps_) {
        allSteps_.emplace();
        try {
            if (auto list = JsonTools::getList<TutorialStep>(true))
                for (const auto& step : *list)
                    if (step)
                        allSteps_->push_back(step);
        } catch (const std::exception& e) {
            allSteps_->clear();
            Logger::error(kPrefix, e.what());
        }
    }
    return *allSteps_;
}

// Filters by currentCheckpoint, not the stored one; after hide() that is NoStarted, whatever the
// record says.
TutorialManager::Steps TutorialManager::getStepsForEvent(TutorialScreen screen,
                                                         TutorialEvent event, int eventTurn,
                                                         std::string_view eventReference) {
    const int checkpoint = static_cast<int>(currentCheckpoint);
    Steps found;
    for (const auto& step : getTutorialSteps())
        if (step->matches(checkpoint, screen, event, eventTurn, eventReference) && step->canPlay())
            found.push_back(step);
    return found;
}

// Unlike the event lookup, this ignores the current checkpoint and canPlay, so a hint whose steps
// were already played is still found.
TutorialManager::Steps TutorialManager::getStepsForHint(std::optional<std::string_view> hint) {
    Steps found;
    for (const auto& step : getTutorialSteps())
        if (step->matches(hint))
            found.push_back(step);
    return found;
}

void TutorialManager::selectTutorialChampion() { TutorialServices::current().selectTutorialDeck(); }

bool TutorialManager::isShowingStepTooltip() const {
    const TutorialStepView* view = stepView.get();
    return view && view->isShowingTooltip();
}

// currentStep keeps the last step after it has closed; testing `active` makes this null once the
// tutorial is hidden.
std::shared_ptr<TutorialStep> TutorialManager::getCurrentStep() const {
    return active ? currentStep : nullptr;
}

TutorialWidgetUI* TutorialManager::addTutorialWidget(engine::GameObject* object,
                                                     TutorialWidget widget, bool takeInput) {
    if (!object)
        return nullptr;
    auto* tag = object->addComponent<TutorialWidgetUI>();
    tag->widget = widget;
    tag->overBlackBackground = true;
    tag->_receiveInput = takeInput;
    return tag;
}

// Scans on each call and caches nothing, so objects tagged at run time are found as well.
engine::GameObject* TutorialManager::findTaggedWidget(TutorialWidget widget) {
    for (TutorialWidgetUI* tag : engine::Engine::current().findObjectsOfType<TutorialWidgetUI>())
        if (tag->widget == widget)
            return &tag->gameObject();
    return nullptr;
}

}  // namespace qm
