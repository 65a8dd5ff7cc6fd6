/*
 * Builds the template of a small tutorial panel and runs its life cycle. show binds a step and
 * starts the fade-in, update moves the fade on, and close starts the fade-out, after which
 * endFadeOut hides the object and runs the dismissal callback. The step is dropped as soon as
 * closing begins, but the callback is held until the fade has ended, so fade_ rather than step_
 * tells whether a dismissal is still pending.
 */
#include "tutorial/plain_tutorial_step_view.h"

#include <algorithm>

#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "shell/popup_templates.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_step.h"

namespace qm {

namespace {

constexpr engine::Vector2 kPanelSize{520.f, 220.f};
constexpr engine::Vector2 kTextBox{480.f, 120.f};
constexpr engine::Vector2 kTextAt{0.f, 35.f};
constexpr engine::Vector2 kButtonAt{0.f, -65.f};
constexpr engine::Vector2 kButtonSize{160.f, 56.f};
const engine::Color kButtonColour{0.25f, 0.55f, 0.3f, 1.f};

void buildStepView(engine::GameObject& root) {
    root.ensureRectTransform();
    engine::UiFactory::place(root, {0.f, 0.f}, kPanelSize);
    root.addComponent<engine::CanvasGroup>();
    engine::GameObject* body = popup_parts::panel(root, kPanelSize);
    body->setName("Panel");
    auto* view = root.addComponent<PlainTutorialStepView>();
    view->text = popup_parts::label("Text", body, "", 26, kTextBox, kTextAt);
    view->okButton =
        popup_parts::button("OK", body, "OK", kButtonColour, kButtonAt, kButtonSize, 26);
    root.setActive(false);
}

}  // namespace

void registerTutorialTemplates() {
    engine::Engine::current().registerTemplate(TutorialManager::kStepViewTemplate,
                                               buildStepView);
}

engine::CanvasGroup* PlainTutorialStepView::group() {
    return gameObject().getComponent<engine::CanvasGroup>();
}

// The listener is added once and reads step_ at click time, so it serves whichever step is bound
// then. Once close has cleared step_, further clicks do nothing.
void PlainTutorialStepView::awake() {
    if (engine::Button* button = okButton.get())
        button->onClick.addListener([this] {
            if (step_ && step_->dismissType == TutorialDismissType::CLICK)
                close();
        });
}

void PlainTutorialStepView::show(std::shared_ptr<TutorialStep> step, engine::GameObject*,
                                 std::function<void()> onDismissed) {
    step_ = std::move(step);
    onDismissed_ = std::move(onDismissed);
    const std::string key = step_ ? step_->textKey.value_or("") : std::string();
    const std::string shown = key.empty() ? std::string() : TextManager::getText(key);
    // A lookup that returns the key itself counts as no text: if "buy" comes back as "buy", the
    // label is hidden and isShowingTooltip reports false.
    showingText_ = !shown.empty() && shown != key;
    if (engine::Text* label = text.get()) {
        label->setText(showingText_ ? shown : std::string());
        label->gameObject().setActive(showingText_);
    }
    if (engine::Button* button = okButton.get())
        button->gameObject().setActive(step_ &&
                                       step_->dismissType != TutorialDismissType::TIME_SECONDS);
    gameObject().setActive(true);
    if (engine::CanvasGroup* g = group())
        g->alpha = 0.f;
    fade_ = StepFade::In;
}

void PlainTutorialStepView::close() {
    // Passes while a step is bound or a fade-out is running, so a repeated close can still finish
    // a fade whose object has since become inactive.
    if (!step_ && fade_ != StepFade::Out)
        return;
    step_ = nullptr;
    showingText_ = false;
    // The fade advances only in update, so an object that is inactive in the hierarchy has to end
    // it here for the callback to run.
    if (!gameObject().activeInHierarchy()) {
        endFadeOut();
        return;
    }
    fade_ = StepFade::Out;
}

bool PlainTutorialStepView::isShowingTooltip() const {
    return step_ && showingText_ && gameObject().activeInHierarchy();
}

void PlainTutorialStepView::update() {
    if (engine::CanvasGroup* g = group(); g && stepFade(*g, fade_, kFadeSeconds))
        endFadeOut();
}

void PlainTutorialStepView::onDisable() {
    if (fade_ == StepFade::Out)
        endFadeOut();
}

// Order matters. Clearing fade_ first keeps the onDisable raised by setActive(false) from entering
// again. The callback leaves the member before it runs, because a show inside it stores a new one,
// and hiding comes first so that a step shown there stays visible.
void PlainTutorialStepView::endFadeOut() {
    fade_ = StepFade::None;
    auto callback = std::move(onDismissed_);
    onDismissed_ = nullptr;
    if (gameObject().activeSelf())
        gameObject().setActive(false);
    // The callback may show the next step on this very view.
    if (callback)
        callback();
}

}  // namespace qm
