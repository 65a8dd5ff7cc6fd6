#pragma once
// Tags an object as the anchor of one kind of tutorial widget. While a step points at it the
// step view calls show(): after the optional delay the highlight appears and, when
// `overBlackBackground` is set, the companions and then the widget are lifted above the step
// view's black background on `overLayerName` (companions get orders 1, 2, ..., the widget the
// next one). hide() cancels a pending show and restores what show changed: a widget that had a
// drawing layer of its own gets its layer and order back, any other is only lowered. show and
// hide are idempotent; main thread only.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/task.h"
#include "ui/tutorial/tutorial_widget.h"

namespace qm {

class TutorialWidgetUI : public engine::Behaviour {
  public:
    static constexpr const char* kOverLayer = "TutorialWidget";
    static constexpr double kRefreshDelaySeconds = 1.0;

    TutorialWidget widget = TutorialWidget::PLAYER_CHAMPION;
    engine::Ref<engine::GameObject> highlight;
    bool overBlackBackground = false;
    std::vector<engine::Ref<engine::GameObject>> _objectOverBlackLayer;
    bool _receiveInput = true;
    std::string overLayerName = kOverLayer;
    float _delaySecondsToShow = 0.f;
    bool _removeCanvasOnHide = false;
    engine::Vector3 offsetArrow{};
    bool isShowing = false;
    std::string startedLayerName;
    int orderLayer = 0;

    virtual void show();
    virtual void hide();

    // Tags a screen's object: the component lifting it over the black background, with a
    // highlight frame kHighlightMargin wider than the object's rectangle (inactive until shown).
    static TutorialWidgetUI* tag(engine::GameObject& object, TutorialWidget widget);
    static constexpr float kHighlightMargin = 14.f;

    // Gives the object a drawing layer over its parents on `overLayerName` at that order.
    void lift(engine::GameObject& object, int order);
    // Lets the object draw with its parents again, and take touches.
    static void lower(engine::GameObject& object);

  private:
    engine::Task showAfterDelay();
    void liftAll();

    engine::TaskHandle showTask_;
    bool layerRemembered_ = false;
    bool startedOverride_ = false;
    // The drawing layer this component added itself, so a second show does not take it for the
    // widget's own.
    bool addedCanvas_ = false;
};

// A widget that also shows and lifts a set of yellow frames, drawn over everything lifted.
class TutorialWidgetYellowRectsUI : public TutorialWidgetUI {
  public:
    static constexpr int kRectOrder = 1000;

    std::vector<engine::Ref<engine::GameObject>> yellowRect;

    void show() override;
    void hide() override;
};

}  // namespace qm
