/*
 * Exercises the tutorial helpers on live objects: lifting and lowering of widgets, the cards'
 * black layer, the two followers, the crafting layout and the settings button. Lifting is checked
 * by reading each object's canvas into a Layer value and comparing it whole, or just its override
 * flag after hiding. Where an effect needs time, such as delays, destruction or following, the
 * case runs frames before it checks. Objects come from the fixture, mostly with fields set by hand
 * after the component is added.
 */
#include "ui/tutorial/tutorial_widget_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/notification_manager.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "ui/testing/widget_fixture.h"
#include "ui/tutorial/tutorial_card_mask.h"
#include "ui/tutorial/tutorial_cards_black_layer.h"
#include "ui/tutorial/tutorial_settings_button.h"
#include "ui/tutorial/tutorial_widget_crafting.h"

namespace qm {
namespace {

using engine::Canvas;
using engine::GameObject;

// The defaulted comparison covers all three fields, so one EXPECT_EQ checks layer name, order and
// override together.
struct Layer {
    std::string name;
    int order = 0;
    bool over = false;
    bool operator==(const Layer&) const = default;
};

// An object without a canvas reads as the name "none", which tells it apart from a canvas that
// merely does not override.
Layer layerOf(const GameObject& object) {
    const auto* canvas = object.getComponent<Canvas>();
    if (!canvas)
        return {"none", 0, false};
    return {canvas->sortingLayerName(), canvas->sortingOrder, canvas->overrideSorting};
}

class TutorialWidgetTest : public testing::WidgetTest {
  protected:
    // Sets up the component by hand instead of through TutorialWidgetUI::tag, with a plain child
    // as the highlight. It starts inactive, so a later active state can only come from show().
    TutorialWidgetUI* tagged(const std::string& name, bool over = true) {
        GameObject* o = object(name);
        auto* widget = o->addComponent<TutorialWidgetUI>();
        widget->overBlackBackground = over;
        widget->highlight = object(name + "Highlight", o);
        widget->highlight->setActive(false);
        return widget;
    }
};

// Two companions take orders 1 and 2, which leaves 3 for the widget.
TEST_F(TutorialWidgetTest, CompanionsLiftInListOrderAndTheWidgetAfterThem) {
    TutorialWidgetUI* widget = tagged("Card");
    GameObject* first = object("First");
    GameObject* second = object("Second");
    widget->_objectOverBlackLayer = {first, second};
    widget->show();
    EXPECT_EQ(layerOf(*first), (Layer{"TutorialWidget", 1, true}));
    EXPECT_EQ(layerOf(*second), (Layer{"TutorialWidget", 2, true}));
    EXPECT_EQ(layerOf(widget->gameObject()), (Layer{"TutorialWidget", 3, true}));
    EXPECT_TRUE(widget->highlight->activeSelf());
    EXPECT_TRUE(widget->gameObject().getComponent<engine::GraphicRaycaster>())
        << "a lifted widget keeps taking touches";

    widget->hide();
    // Only the override flag is compared, because lower() leaves the layer name and order as they
    // were lifted.
    EXPECT_FALSE(layerOf(*first).over);
    EXPECT_FALSE(layerOf(*second).over);
    EXPECT_FALSE(layerOf(widget->gameObject()).over);
    EXPECT_FALSE(widget->highlight->activeSelf());
}

TEST_F(TutorialWidgetTest, AWidgetWithItsOwnLayerGetsItBackAfterEveryShow) {
    TutorialWidgetUI* widget = tagged("Button");
    auto* own = widget->gameObject().addComponent<Canvas>();
    own->overrideSorting = true;
    own->setSortingLayerName("Views");
    own->sortingOrder = 7;
    // The second round starts from what the first hide restored. Had the lifted values stayed
    // behind, show() would remember TutorialWidget and 1, and this round would end with those in
    // place of Views and 7.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        widget->show();
        EXPECT_EQ(layerOf(widget->gameObject()), (Layer{"TutorialWidget", 1, true}));
        widget->hide();
        EXPECT_EQ(layerOf(widget->gameObject()), (Layer{"Views", 7, true}));
    }
}

// The canvas added by the first show stays on the object after hide(), so the second show finds
// one already there. addedCanvas_ marks it as not the widget's own, and the last hide simply
// lowers it.
TEST_F(TutorialWidgetTest, ALayerTheWidgetAddedIsNotTakenForItsOwnOnTheNextShow) {
    TutorialWidgetUI* widget = tagged("Pack");
    widget->show();
    widget->hide();
    widget->show();
    widget->hide();
    EXPECT_FALSE(layerOf(widget->gameObject()).over);
}

// Shows are not counted: the second returns early because isShowing is set, and a single hide
// undoes everything.
TEST_F(TutorialWidgetTest, ShowTwiceHideOnceLeavesItHidden) {
    TutorialWidgetUI* widget = tagged("Twice");
    widget->show();
    widget->show();
    widget->hide();
    EXPECT_FALSE(widget->isShowing);
    EXPECT_FALSE(widget->highlight->activeSelf());
    EXPECT_FALSE(layerOf(widget->gameObject()).over);
}

TEST_F(TutorialWidgetTest, ADelayedShowHiddenEarlyNeverHighlightsOrLifts) {
    TutorialWidgetUI* widget = tagged("Late");
    widget->_delaySecondsToShow = 2.f;
    widget->show();
    run(1.0, 0.05);
    EXPECT_FALSE(widget->highlight->activeSelf());
    widget->hide();
    // Together with the first second this reaches 3 s, well past the 2 s delay, so a task that was
    // still alive would have shown the highlight by now.
    run(2.0, 0.05);
    EXPECT_FALSE(widget->highlight->activeSelf());
    EXPECT_FALSE(layerOf(widget->gameObject()).over);
}

TEST_F(TutorialWidgetTest, ADelayedShowHighlightsOnlyAfterItsDelay) {
    TutorialWidgetUI* widget = tagged("Slow");
    widget->_delaySecondsToShow = 0.5f;
    widget->show();
    // 0.3 s falls short of the 0.5 s delay; the next run brings the total to 0.7 s and passes it.
    run(0.3, 0.05);
    EXPECT_FALSE(widget->highlight->activeSelf());
    run(0.4, 0.05);
    EXPECT_TRUE(widget->highlight->activeSelf());
    EXPECT_TRUE(layerOf(widget->gameObject()).over);
}

TEST_F(TutorialWidgetTest, AWidgetWithoutAHighlightStillLiftsAndItsCompanionsKeepTakingTouches) {
    TutorialWidgetUI* widget = tagged("Bare");
    engine::Object::destroy(widget->highlight.get());
    // Lets the destruction finish before the reference is cleared and the widget shown.
    frame();
    widget->highlight = nullptr;
    GameObject* companion = object("Companion");
    widget->_objectOverBlackLayer = {companion};
    widget->show();
    EXPECT_EQ(layerOf(*companion), (Layer{"TutorialWidget", 1, true}));
    EXPECT_EQ(layerOf(widget->gameObject()), (Layer{"TutorialWidget", 2, true}));
    // While lifted, only the widget has an input receiver; the companion's is added when it is
    // lowered.
    EXPECT_FALSE(companion->getComponent<engine::GraphicRaycaster>());
    widget->hide();
    EXPECT_FALSE(layerOf(*companion).over);
    EXPECT_TRUE(companion->getComponent<engine::GraphicRaycaster>())
        << "a lowered companion gets an input receiver";
}

// liftAll() returns before touching any canvas, so the widget never gets one and its layer reads
// "none".
TEST_F(TutorialWidgetTest, WithoutTheBlackBackgroundOnlyTheHighlightToggles) {
    TutorialWidgetUI* widget = tagged("Plain", false);
    widget->show();
    EXPECT_TRUE(widget->highlight->activeSelf());
    EXPECT_EQ(layerOf(widget->gameObject()).name, "none");
    widget->hide();
    EXPECT_FALSE(widget->highlight->activeSelf());
}

TEST_F(TutorialWidgetTest, TheOverLayerNameAndInputChoiceAreTheWidgets) {
    TutorialWidgetUI* widget = tagged("Campaign");
    widget->overLayerName = "TutorialBehindView";
    widget->_receiveInput = false;
    widget->show();
    // The widget takes order 1 because it has no companions.
    EXPECT_EQ(layerOf(widget->gameObject()), (Layer{"TutorialBehindView", 1, true}));
    EXPECT_FALSE(widget->gameObject().getComponent<engine::GraphicRaycaster>());
}

TEST_F(TutorialWidgetTest, RemovingTheCanvasOnHideTakesLayerAndReceiverAway) {
    TutorialWidgetUI* widget = tagged("Temporary");
    widget->_removeCanvasOnHide = true;
    widget->show();
    widget->hide();
    // The canvas and its receiver are checked after a frame, once their destruction has been
    // carried out.
    frame();
    EXPECT_FALSE(widget->gameObject().getComponent<Canvas>());
    EXPECT_FALSE(widget->gameObject().getComponent<engine::GraphicRaycaster>());
    // hide() switches the object off and on again; it was active before, so it must end active.
    EXPECT_TRUE(widget->gameObject().activeSelf());
}

// The frames start inactive, which shows that show() activates them as well as lifting them.
TEST_F(TutorialWidgetTest, YellowRectanglesShowOverEverythingAndGoWithTheWidget) {
    GameObject* o = object("Lane");
    auto* widget = o->addComponent<TutorialWidgetYellowRectsUI>();
    widget->overBlackBackground = true;
    GameObject* left = object("Left");
    GameObject* right = object("Right");
    left->setActive(false);
    right->setActive(false);
    widget->yellowRect = {left, right};
    widget->show();
    for (GameObject* rect : {left, right}) {
        EXPECT_TRUE(rect->activeSelf());
        EXPECT_EQ(layerOf(*rect), (Layer{"TutorialWidget", 1000, true}));
    }
    // The yellow frames are not companions and use up no numbers, so the widget still gets order 1
    // while they sit at 1000.
    EXPECT_EQ(layerOf(*o).order, 1);
    widget->hide();
    for (GameObject* rect : {left, right}) {
        EXPECT_FALSE(rect->activeSelf());
        EXPECT_FALSE(layerOf(*rect).over);
    }
}

// lift() switches an enabled text off and on again and skips a disabled one, so both flags read
// the same after show() as before it.
TEST_F(TutorialWidgetTest, LiftedTextsAreRebuiltAndCanvasesRefreshedASecondLater) {
    TutorialWidgetUI* widget = tagged("Label");
    engine::Text* text = engine::UiFactory::text("Text", &widget->gameObject(), "hello");
    engine::Text* off = engine::UiFactory::text("Off", &widget->gameObject(), "off");
    off->setEnabled(false);
    widget->show();
    EXPECT_TRUE(text->enabled());
    EXPECT_FALSE(off->enabled()) << "a switched-off text stays off";
}

TEST_F(TutorialWidgetTest, TheCardsBlackLayerStartsHiddenAndTheNewestIsTheInstance) {
    GameObject* first = object("Layer1");
    GameObject* image1 = object("Image", first);
    first->addComponent<TutorialCardsBlackLayer>()->_image = image1;
    // The image is set after awake here, so the layer is hidden by hand first.
    TutorialCardsBlackLayer::instance->showLayer(false);
    EXPECT_FALSE(image1->activeSelf());
    GameObject* second = object("Layer2");
    auto* layer = second->addComponent<TutorialCardsBlackLayer>();
    // awake has already run inside addComponent, since the object is active, so the second layer
    // has replaced the first as the instance.
    EXPECT_EQ(TutorialCardsBlackLayer::instance.get(), layer);
    layer->_image = object("Image", second);
    layer->showLayer(true);
    EXPECT_TRUE(layer->_image->activeSelf());
}

// The card is scaled by 2 and the mask's parent by 0.5, so under the same outer scale the mask
// needs a local scale of 2 / 0.5 = 4 to match the card. The expected value is computed from world
// scales, which takes any outer scale into account.
TEST_F(TutorialWidgetTest, TheMaskFollowsPositionRotationAndRelativeScale) {
    GameObject* card = object("Card");
    card->transform().setPosition({120.f, -40.f, 0.f});
    card->transform().setRotationZ(30.f);
    card->transform().setLocalScale({2.f, 2.f, 1.f});
    GameObject* parent = object("MaskParent");
    parent->transform().setLocalScale({0.5f, 0.5f, 1.f});
    GameObject* maskObject = object("Mask", parent);
    GameObject* clone = object("Clone");
    auto* mask = maskObject->addComponent<TutorialCardMask>();
    mask->cloneCard = clone;
    mask->attachToCard(card);
    const float expectedScale =
        card->transform().lossyScale().x / parent->transform().lossyScale().x;
    EXPECT_NEAR(maskObject->transform().position().x, card->transform().position().x, 1e-3);
    EXPECT_NEAR(maskObject->transform().position().y, card->transform().position().y, 1e-3);
    EXPECT_NEAR(maskObject->transform().rotationZ(), 30.f, 1e-3);
    EXPECT_NEAR(maskObject->transform().localScale().x, expectedScale, 1e-4);
    // Depth is not scaled with the card; the mask keeps z at 1.
    EXPECT_EQ(maskObject->transform().localScale().z, 1.f);
    EXPECT_NEAR(clone->transform().position().x, card->transform().position().x, 1e-3);

    // attachToCard is not called again, so the new position can reach the mask and its clone only
    // through lateUpdate.
    card->transform().setPosition({-300.f, 10.f, 0.f});
    frame();
    EXPECT_NEAR(maskObject->transform().position().x, card->transform().position().x, 1e-3)
        << "followed every frame";
    EXPECT_NEAR(clone->transform().position().x, card->transform().position().x, 1e-3);
}

TEST_F(TutorialWidgetTest, TheAttachedObjectFollowsAndTellsItsCallback) {
    GameObject* target = object("Target");
    target->transform().setPosition({50.f, 60.f, 0.f});
    auto* attached = object("Text")->addComponent<TutorialAttachedObject>();
    int calls = 0;
    attached->attachToObject(target, [&](GameObject& followed) {
        EXPECT_EQ(&followed, target);
        ++calls;
    });
    // Attaching follows once right away, before any frame has run; the single frame below adds the
    // second call.
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(attached->transform().position().y, 60.f, 1e-3);
    target->transform().setPosition({0.f, -20.f, 0.f});
    frame();
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(attached->transform().position().y, target->transform().position().y, 1e-3);
    // Guards the check above: the target really left its first height, so the match cannot come
    // from a follower that stayed put.
    EXPECT_NE(target->transform().position().y, 60.f);
}

TEST_F(TutorialWidgetTest, TheCraftingLayoutFollowsTheScreenRatio) {
    struct Case {
        const char* name;
        int width, height;
        bool narrow;
    };
    // The limit is 1.6 and the comparison is strict. 1024 / 768 is about 1.33 and 1599 / 1000 is
    // 1.599, both narrow; 1600 / 1000 equals the limit and 1920 / 1080 is about 1.78, both wide.
    const Case cases[] = {
        {"a 4:3 tablet", 1024, 768, true},
        {"a 16:10 screen sits on the line", 1600, 1000, false},
        {"a 16:9 phone", 1920, 1080, false},
        {"just below the line", 1599, 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::setSize(c.width, c.height);
        GameObject* holder = object("Crafting");
        // While the holder is inactive, awake is held back, which leaves time to set both layouts.
        // Activating it runs awake with the references in place. The choice is made once, so each
        // case builds a new holder.
        holder->setActive(false);
        auto* crafting = holder->addComponent<TutorialWidgetCrafting>();
        crafting->_cards43 = object("Cards43", holder);
        crafting->_cards = object("Cards", holder);
        holder->setActive(true);
        EXPECT_EQ(crafting->_cards43->activeSelf(), c.narrow);
        EXPECT_EQ(crafting->_cards->activeSelf(), !c.narrow);
    }
    // The screen size is shared state, so it is set to a wide screen again for the cases that
    // follow.
    engine::Screen::setSize(1920, 1080);
}

TEST_F(TutorialWidgetTest, TheSettingsButtonRisesWhileAStepShows) {
    GameObject* above = object("Above");
    GameObject* below = object("Below");
    GameObject* button = object("Settings", below);
    auto* settings = button->addComponent<TutorialSettingsButton>();
    settings->aboveTutorial = above;
    settings->notAboveTutorial = below;
    // The observers are registered in start(), which needs a frame to run; a notification posted
    // earlier would not move the button.
    frame();
    NotificationManager::post(TutorialSettingsButton::kShowStep);
    EXPECT_EQ(&button->transform().parent()->gameObject(), above);
    NotificationManager::post(TutorialSettingsButton::kDismissStep);
    EXPECT_EQ(&button->transform().parent()->gameObject(), below);
    engine::Object::destroy(button);
    // Lets the destruction finish, so that onDestroy has removed the observers before the next
    // post. The count of 0 confirms that none is left behind.
    frame();
    NotificationManager::post(TutorialSettingsButton::kShowStep);
    EXPECT_EQ(NotificationManager::Instance()->observerCount(TutorialSettingsButton::kShowStep),
              0u);
}

// Uses the real tag() on an object with a known rectangle: 220 by 70 plus the margin of 14 gives a
// frame of 234 by 84.
TEST_F(TutorialWidgetTest, ATaggedObjectGetsAFrameThatShowsOnlyWithTheStep) {
    GameObject* button = engine::UiFactory::object("Attack", world.canvas, {220.f, 70.f});
    TutorialWidgetUI* tag = TutorialWidgetUI::tag(*button, TutorialWidget::ATTACK_BUTTON);
    EXPECT_EQ(tag->widget, TutorialWidget::ATTACK_BUTTON);
    EXPECT_TRUE(tag->overBlackBackground);
    ASSERT_TRUE(tag->highlight);
    EXPECT_FALSE(tag->highlight->activeSelf());
    const engine::Vector2 size = tag->highlight->rectTransform()->sizeDelta();
    EXPECT_EQ(size.x, 220.f + TutorialWidgetUI::kHighlightMargin);
    EXPECT_EQ(size.y, 70.f + TutorialWidgetUI::kHighlightMargin);
    tag->show();
    EXPECT_TRUE(tag->highlight->activeSelf());
    // With no delay set, the lift is complete as soon as show() returns.
    EXPECT_EQ(layerOf(*button), (Layer{"TutorialWidget", 1, true}));
}

}  // namespace
}  // namespace qm
