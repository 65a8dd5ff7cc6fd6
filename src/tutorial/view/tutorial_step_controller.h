#pragma once
// The step view of the object template "TutorialStepView": it draws the one step that shows, a
// text box (or, for DIALOGUE, a chat bubble) beside the anchor with an optional arrow pointing
// at it, the anchor's highlight, an optional black background, a dismiss button for CLICK
// steps, or for some anchors a ready-made custom tooltip instead of the text.
//
// show() replaces whatever showed without running its callback; a close fades out over
// kFadeSeconds of real time, then returns the text box and bubble to their pools, hides the
// highlight, deactivates the view, posts TUTORIAL_DISMISS_STEP and runs the callback, once. A
// view switched off while it fades ends the fade at once. Placement follows the anchor every
// frame. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "tutorial/tutorial_step_view.h"
#include "ui/tutorial/tutorial_widget.h"

namespace qm {

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine
class ChatBubbleUI;
class TooltipCoreTutorialUI;
class TutorialWidgetUI;
enum class TutorialTextLocation;

class TutorialStepController : public TutorialStepView {
  public:
    static constexpr double kFadeSeconds = 0.1;
    static constexpr const char* TUTORIAL_SHOW_STEP = "TUTORIAL_SHOW_STEP";
    static constexpr const char* TUTORIAL_DISMISS_STEP = "TUTORIAL_DISMISS_STEP";
    static constexpr float kArrowGap = 10.f;
    // Extra room on wide screens, where the blood abilities sit close to the edge.
    static constexpr float kWideEnemyBloodGap = 40.f;
    static constexpr float kWidePlayerBloodGap = 100.f;
    static constexpr engine::Vector3 kBoxPadding{5.f, 35.f, 0.f};

    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> arrowTransform;
    engine::Ref<engine::Button> dismissButton;
    engine::Ref<engine::GameObject> blackBackground;
    // Object templates of the text box and the chat bubble, when no shared pool serves them.
    std::string textBoxTemplate;
    std::string chatBubbleTemplate;
    // Custom tooltip templates.
    std::string powerHealthTooltip, unopposedMinionTooltip, emptyLaneTooltip, majusCardsTooltip,
        realmsTooltip, questRestTooltip, collectionCrafting, collectionDragCards;

    // The direction (x, y) a box location places the box in from the anchor; any value that is
    // no box location is placed like ABOVE.
    static engine::Vector2 direction(TutorialTextLocation location);
    // The gap between anchor, arrow and box.
    static float gap(bool showArrow, TutorialWidget widget, bool wideScreen);

    void show(std::shared_ptr<TutorialStep> step, engine::GameObject* anchor,
              std::function<void()> onDismissed) override;
    void setOnDismissed(std::function<void()> onDismissed) override {
        _onDismiss = std::move(onDismissed);
    }
    void close() override { dismiss({}); }
    std::shared_ptr<TutorialStep> step() const override { return _step; }
    bool isShowingTooltip() const override;

    void startDismiss();
    void onClickDismiss();
    // Replaces the callback when one is given, forgets the step and fades out.
    void dismiss(std::function<void()> onDismiss);
    std::shared_ptr<TutorialStep> getTutorialStep() const { return _step; }

    TooltipCoreTutorialUI* textBox() const;
    ChatBubbleUI* chatBubble() const;
    engine::GameObject* customTooltip() const { return _customTooltip.get(); }

    void awake() override;
    void update() override;
    void onDisable() override;

  private:
    void showText(const TutorialStep& step);
    void makeCustomTooltip(const TutorialStep& step, engine::GameObject& anchor);
    void place();
    void setupArrow();
    void hideText();
    void returnToPools();
    void endFadeOut();
    TooltipCoreTutorialUI* takeTextBox();
    ChatBubbleUI* takeChatBubble();

    std::shared_ptr<TutorialStep> _step;
    engine::Ref<engine::GameObject> _widget;
    engine::Ref<TutorialWidgetUI> _widgetUI;
    engine::Ref<TooltipCoreTutorialUI> _tooltip;
    engine::Ref<ChatBubbleUI> _chatBubble;
    engine::Ref<engine::GameObject> _customTooltip;
    bool _dismissing = false;
    std::function<void()> _onDismiss;
    StepFade fade_ = StepFade::None;
    // The shown step's placement, kept for the per-frame re-placement.
    TutorialTextLocation location_{};
    bool showArrow_ = false;
    TutorialWidget widgetKind_ = TutorialWidget::PLAYER_CHAMPION;
    // Boxes and bubbles kept hidden for the next step when no shared pool takes them.
    std::vector<engine::Ref<TooltipCoreTutorialUI>> spareBoxes_;
    std::vector<engine::Ref<ChatBubbleUI>> spareBubbles_;
};

}  // namespace qm
