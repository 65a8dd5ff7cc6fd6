/*
 * Plays steps on a view made from its registered template and checks what is left on screen and in
 * the log of posts and callbacks. The fixture gives each test a private text folder, a canvas for
 * anchors and a second one for the view. A test tags an anchor, builds a step and calls show();
 * frame() and advance() then let update() place and fade, after which positions, active flags or
 * logged calls are compared. Text has to be loaded before a step is shown, as a key without text
 * opens no box.
 */
#include "tutorial/view/tutorial_step_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/view/info/chat_bubble_ui.h"
#include "core/text/text_manager.h"
#include "core/text/text_resources.h"
#include "core/text/text_test_fixture.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "tutorial/tutorial_test_fixture.h"
#include "tutorial/view/tutorial_view_templates.h"
#include "ui/tooltip_core.h"
#include "ui/tutorial/tutorial_widget_ui.h"

namespace qm::tutorialtest {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class StepViewTest : public TutorialTest {
  protected:
    void SetUp() override {
        TutorialTest::SetUp();
        registerTutorialViewTemplates();
        // mkdtemp() writes the folder's real name over the X characters, so it needs a writable
        // string of its own.
        std::string pattern = (std::filesystem::temp_directory_path() / "qm-step-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        TextResources::setFolder(folder_);
        TextManager::reset();
        std::filesystem::create_directories(folder_ / "Languages");
        // The stream is a temporary and closes at the end of this statement, so the table is
        // complete on disk when loadTranslation() reads it.
        std::ofstream(folder_ / "Languages" / "English.json", std::ios::binary)
            << testing::tableJson(kTexts);
        TextManager::loadTranslation(LoadFrom::Local);
        // Anchors live on this canvas and the view on another, so their positions can only be
        // compared in world space, as from() does.
        screen = engine::UiFactory::canvas("Screen");
        GameObject* made = world.engine.instantiate(TutorialManager::kStepViewTemplate,
                                                    engine::UiFactory::canvas("Steps"));
        view = made->getComponent<TutorialStepController>();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override {
        // The screen size is global and the placement test changes it, so it is put back for the
        // tests that follow.
        engine::Screen::setSize(1920, 1080);
        TextManager::reset();
        TextResources::setFolder({});
        // With an error code, a folder that cannot be removed does not throw and does not fail the
        // test.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        TutorialTest::TearDown();
    }
    // A tagged anchor of `size`, centred on the screen unless moved.
    TutorialWidgetUI* tagged(TutorialWidget widget, Vector2 size = {100.f, 50.f}) {
        GameObject* o = engine::UiFactory::object("Anchor", screen, size);
        auto* tag = o->addComponent<TutorialWidgetUI>();
        tag->widget = widget;
        tag->highlight = engine::UiFactory::object("Highlight", o);
        // Starts hidden, so that an active highlight in a test can only come from show().
        tag->highlight->setActive(false);
        return tag;
    }
    std::shared_ptr<TutorialStep> step(TutorialWidget widget, std::string key,
                                       TutorialTextLocation location = TutorialTextLocation::ABOVE,
                                       bool arrow = false) {
        auto s = std::make_shared<TutorialStep>();
        s->widget = widget;
        s->textKey = key;
        s->location = location;
        s->showArrow = arrow;
        return s;
    }
    // Centre of `o` relative to the centre of `anchor`, in screen units.
    static Vector2 from(const GameObject& anchor, const GameObject& o) {
        const Vector3 a = anchor.transform().position();
        const Vector3 b = o.transform().position();
        return {b.x - a.x, b.y - a.y};
    }
    GameObject* arrow() { return view->arrowTransform.get(); }
    // Null before the first text box and again after a dismissal, when the view gives it back.
    // Checks that no box shows therefore have to allow for null.
    GameObject* box() { return view->textBox() ? &view->textBox()->gameObject() : nullptr; }
    // The key no_such_text must stay out of this table, as a test uses it for a step without text.
    inline static const testing::TextRows kTexts = {{"tuto_place", "Place your card here"},
                                                    {"tuto_edge", "Keep me visible"},
                                                    {"tuto_talk", "Hello, traveller"},
                                                    {"tuto_btn", "Tap to go on"},
                                                    {"tuto_fade", "Watch"},
                                                    {"tuto_one", "One"},
                                                    {"tuto_two", "Two"},
                                                    {"tuto_lane", "Put a card in this lane"},
                                                    {"tuto_pool", "Again"},
                                                    {"tuto_move", "Follow me"}};
    std::filesystem::path folder_;
    GameObject* screen = nullptr;
    TutorialStepController* view = nullptr;
};

TEST_F(StepViewTest, BoxesAndArrowsSitBesideTheAnchorInTheStepsDirection) {
    // Both positions are offsets of centres from the anchor's centre, in canvas units with y up.
    // The arrow's position and angle are compared only when arrow is true.
    struct Case {
        const char* name;
        TutorialTextLocation location;
        bool arrow;
        TutorialWidget widget;
        Vector2 screenSize;
        Vector2 arrowAt;  // when shown
        Vector2 boxAt;
        float angle;
    };
    // Anchor 100 x 50, arrow 20 x 30, box 200 x 80: beside means half sizes plus the gap.
    const TutorialWidget plain = TutorialWidget::PLAYER_MANA;
    // In the wide player row the gap is 10 + 100 = 110 and counts twice: the arrow's centre is at
    // 25 + 110 + 15 = 150 and the box's at 150 + 15 + 110 + 40 = 315. On 4:3 only the 10 is left,
    // which gives 50 and 115. The enemy row has no arrow, so 40 counts once: 25 + 40 + 40 = 105.
    const Case cases[] = {
        {"above with an arrow: gap 10",
         TutorialTextLocation::ABOVE,
         true,
         plain,
         {1920, 1080},
         {0, 25 + 15 + 10},
         {0, 50 + 15 + 40 + 10},
         -90.f},
        {"above without: gap 0",
         TutorialTextLocation::ABOVE,
         false,
         plain,
         {1920, 1080},
         {},
         {0, 25 + 40},
         0.f},
        {"below with an arrow points up",
         TutorialTextLocation::BELOW,
         true,
         plain,
         {1920, 1080},
         {0, -50},
         {0, -115},
         90.f},
        {"below right",
         TutorialTextLocation::BELOW_RIGHT,
         false,
         plain,
         {1920, 1080},
         {},
         {50 + 100, -65},
         0.f},
        {"left", TutorialTextLocation::LEFT, false, plain, {1920, 1080}, {}, {-150, 0}, 0.f},
        {"player blood ability on a wide screen: gap 110",
         TutorialTextLocation::ABOVE,
         true,
         TutorialWidget::PLAYER_BLOOD_ABILITY,
         {1920, 1080},
         {0, 25 + 15 + 110},
         {0, 150 + 15 + 40 + 110},
         -90.f},
        {"the same on 4:3: gap 10",
         TutorialTextLocation::ABOVE,
         true,
         TutorialWidget::PLAYER_BLOOD_ABILITY,
         {1024, 768},
         {0, 50},
         {0, 115},
         -90.f},
        {"enemy blood ability on a wide screen: gap 40",
         TutorialTextLocation::ABOVE,
         false,
         TutorialWidget::ENEMY_BLOOD_ABILITY,
         {1920, 1080},
         {},
         {0, 25 + 40 + 40},
         0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::setSize(static_cast<int>(c.screenSize.x), static_cast<int>(c.screenSize.y));
        frame();
        TutorialWidgetUI* anchor = tagged(c.widget);
        view->show(step(c.widget, "tuto_place", c.location, c.arrow), &anchor->gameObject(), {});
        ASSERT_NE(box(), nullptr);
        // The sizes are set after show(), which takes the box and fills it, and the next frame()
        // places it again with them. The expected numbers hold for these sizes only, so text
        // length does not matter.
        box()->rectTransform()->setSizeDelta({200.f, 80.f});
        view->textBox()->getBackground()->gameObject().rectTransform()->setSizeDelta({200.f, 80.f});
        arrow()->rectTransform()->setSizeDelta({20.f, 30.f});
        frame();
        // The canvas scale depends on the screen size; dividing by it lets one table of canvas
        // units serve 1920 x 1080 and 1024 x 768.
        const float scale = screen->transform().lossyScale().x;
        const Vector2 boxAt = from(anchor->gameObject(), *box());
        EXPECT_NEAR(boxAt.x / scale, c.boxAt.x, 0.5f);
        EXPECT_NEAR(boxAt.y / scale, c.boxAt.y, 0.5f);
        EXPECT_EQ(arrow()->activeSelf(), c.arrow);
        if (c.arrow) {
            const Vector2 arrowAt = from(anchor->gameObject(), *arrow());
            EXPECT_NEAR(arrowAt.x / scale, c.arrowAt.x, 0.5f);
            EXPECT_NEAR(arrowAt.y / scale, c.arrowAt.y, 0.5f);
            // The arrow points from box to anchor, so -90 is down for a box above and 90 is up for
            // one below.
            EXPECT_NEAR(arrow()->transform().localRotationZ(), c.angle, 0.01f);
        }
        view->close();
        // Longer than the fade of 0.1 seconds, so the box is back in the view's spare list and the
        // dismissal is over before the anchor is destroyed.
        advance(0.2);
        world.engine.destroy(&anchor->gameObject());
    }
}

TEST_F(StepViewTest, ABoxNearTheEdgeStaysInsideTheScreen) {
    TutorialWidgetUI* anchor = tagged(TutorialWidget::PLAYER_MANA);
    // The top left corner: the box would stick out above and to the left.
    anchor->gameObject().rectTransform()->setAnchoredPosition({-930.f, 520.f});
    view->show(step(TutorialWidget::PLAYER_MANA, "tuto_edge", TutorialTextLocation::ABOVE_LEFT),
               &anchor->gameObject(), {});
    frame();
    Vector3 corners[4];
    view->textBox()->getBackground()->gameObject().rectTransform()->getWorldCorners(corners);
    Vector3 screenCorners[4];
    screen->rectTransform()->getWorldCorners(screenCorners);
    const float scale = screen->transform().lossyScale().x;
    // The 5 and 35 are the x and y of kBoxPadding, turned into world units by the scale; the half
    // unit allows for rounding.
    EXPECT_GE(corners[0].x - screenCorners[0].x, 5.f * scale - 0.5f);
    EXPECT_LE(corners[1].y, screenCorners[1].y - 35.f * scale + 0.5f);
}

TEST_F(StepViewTest, BoxesKeepFiveFromTheSidesAndThirtyFiveFromTopAndBottom) {
    struct Case {
        const char* name;
        Vector2 anchorAt;
        TutorialTextLocation location;
    };
    const Case cases[] = {
        {"top left", {-930.f, 520.f}, TutorialTextLocation::ABOVE_LEFT},
        {"top right", {930.f, 520.f}, TutorialTextLocation::ABOVE_RIGHT},
        {"bottom left", {-930.f, -520.f}, TutorialTextLocation::BELOW_LEFT},
        {"bottom right", {930.f, -520.f}, TutorialTextLocation::BELOW_RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialWidgetUI* anchor = tagged(TutorialWidget::PLAYER_MANA);
        anchor->gameObject().rectTransform()->setAnchoredPosition(c.anchorAt);
        // The arrow is asked for here, which pushes the box further out by the arrow's size and a
        // second gap of 10 before it is pulled back.
        view->show(step(TutorialWidget::PLAYER_MANA, "tuto_edge", c.location, true),
                   &anchor->gameObject(), {});
        frame();
        Vector3 screenCorners[4];
        screen->rectTransform()->getWorldCorners(screenCorners);
        const float scale = screen->transform().lossyScale().x;
        Vector3 corners[4];
        view->textBox()->getBackground()->gameObject().rectTransform()->getWorldCorners(corners);
        // Corners 0 bottom left, 2 top right.
        EXPECT_GE(corners[0].x - screenCorners[0].x, 5.f * scale - 0.5f);
        // All four sides are checked for each corner, so a box pulled in from one side must not be
        // pushed out at the other.
        EXPECT_GE(screenCorners[2].x - corners[2].x, 5.f * scale - 0.5f);
        EXPECT_GE(corners[0].y - screenCorners[0].y, 35.f * scale - 0.5f);
        EXPECT_GE(screenCorners[2].y - corners[2].y, 35.f * scale - 0.5f);
        view->close();
        advance(0.2);
        world.engine.destroy(&anchor->gameObject());
    }
}

TEST_F(StepViewTest, ABubbleTouchesItsAnchorAndIsTheSameBubbleForTheNextDialogue) {
    TutorialWidgetUI* anchor = tagged(TutorialWidget::ENEMY_CHAMPION);
    const Vector3 at = anchor->transform().position();
    // Moves the anchor into the upper half of the screen, where the bubble hangs below it; the
    // corners compared further down depend on that.
    anchor->transform().setPosition({at.x, at.y + 300.f, 0.f});
    ChatBubbleUI* first = nullptr;
    // The second round shows the pooling: the first dismissal puts the bubble in the spare list,
    // and the next show() has to take the same object out again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        view->show(step(TutorialWidget::ENEMY_CHAMPION, "tuto_talk", TutorialTextLocation::DIALOGUE),
                   &anchor->gameObject(), {});
        frame();
        ChatBubbleUI* bubble = view->chatBubble();
        ASSERT_NE(bubble, nullptr);
        if (round == 0)
            first = bubble;
        EXPECT_EQ(bubble, first) << "taken back from the pool";
        // Gap 0: the bubble's top right corner is the anchor's bottom left one.
        Vector3 own[4];
        Vector3 theirs[4];
        bubble->gameObject().rectTransform()->getWorldCorners(own);
        anchor->gameObject().rectTransform()->getWorldCorners(theirs);
        EXPECT_NEAR(own[2].x, theirs[0].x, 0.5f);
        EXPECT_NEAR(own[2].y, theirs[0].y, 0.5f);
        view->close();
        advance(0.2);
        EXPECT_EQ(view->chatBubble(), nullptr) << "returned at the dismissal";
    }
}

TEST_F(StepViewTest, DialogueStepsTalkInABubbleTurnedByTheScreenHalf) {
    for (const bool upper : {true, false}) {
        SCOPED_TRACE(upper ? "upper half" : "lower half");
        TutorialWidgetUI* anchor = tagged(TutorialWidget::ENEMY_CHAMPION);
        // 300 above or below the middle of the screen (the overlay canvas counts from the bottom).
        const Vector3 at = anchor->transform().position();
        anchor->transform().setPosition({at.x, at.y + (upper ? 300.f : -300.f), 0.f});
        // The step asks for an arrow on purpose: setupArrow() needs an active text box, so a
        // dialogue must end up without one.
        view->show(
            step(TutorialWidget::ENEMY_CHAMPION, "tuto_talk", TutorialTextLocation::DIALOGUE, true),
            &anchor->gameObject(), {});
        frame();
        ChatBubbleUI* bubble = view->chatBubble();
        ASSERT_NE(bubble, nullptr);
        EXPECT_TRUE(bubble->gameObject().activeSelf());
        EXPECT_FALSE(box() && box()->activeSelf()) << "no text box for a dialogue";
        EXPECT_FALSE(arrow()->activeSelf());
        EXPECT_EQ(bubble->_backgroundInverted->gameObject().activeSelf(), upper);
        const Vector2 rel = from(anchor->gameObject(), bubble->gameObject());
        EXPECT_LT(rel.x, 0.f);
        // Compares two booleans, so the one line demands below in the upper half and not below in
        // the lower.
        EXPECT_EQ(rel.y < 0.f, upper) << "below the anchor in the upper half";
        view->close();
        advance(0.2);
        world.engine.destroy(&anchor->gameObject());
    }
}

TEST_F(StepViewTest, OnlyClickStepsShowTheDismissButton) {
    TutorialWidgetUI* anchor = tagged(TutorialWidget::PLAYER_MANA);
    for (const TutorialDismissType type :
         {TutorialDismissType::CLICK, TutorialDismissType::UI_ACTION,
          TutorialDismissType::TIME_SECONDS, TutorialDismissType::CARD_PLAYED}) {
        SCOPED_TRACE(enumName(type));
        auto s = step(TutorialWidget::PLAYER_MANA, "tuto_btn");
        s->dismissType = type;
        s->blackBackground = type == TutorialDismissType::CLICK;
        // No close() and no frame() in between: button and background are set within show()
        // itself, and each step replaces the one before.
        view->show(s, &anchor->gameObject(), {});
        EXPECT_EQ(view->dismissButton->gameObject().activeSelf(),
                  type == TutorialDismissType::CLICK);
        EXPECT_EQ(view->blackBackground->activeSelf(), s->blackBackground);
    }
}

TEST_F(StepViewTest, ShowingPostsAndDismissingFadesPostsThenCallsBack) {
    TutorialWidgetUI* anchor = tagged(TutorialWidget::PLAYER_MANA);
    view->show(step(TutorialWidget::PLAYER_MANA, "tuto_fade"), &anchor->gameObject(),
               [this] { note("dismissed"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"post TUTORIAL_SHOW_STEP"}));
    EXPECT_TRUE(anchor->highlight->activeSelf());
    EXPECT_TRUE(view->isShowingTooltip());
    // Lets the fade in run out, so that the times below measure the fade-out alone.
    advance(0.2);
    view->dismissButton->onClick.invoke();
    // The second click comes when the first has already started the fade-out; the log below must
    // still hold one dismiss post and one callback.
    view->dismissButton->onClick.invoke();
    EXPECT_EQ(view->step(), nullptr) << "the step goes when the dismissal starts";
    // Half of 0.1 is 0.05 seconds in, before the end; the next advance makes it 0.15, past it.
    advance(TutorialStepController::kFadeSeconds / 2);
    EXPECT_EQ(calls.size(), 1u) << "still fading";
    advance(TutorialStepController::kFadeSeconds);
    // The order matters: the post goes out before the callback, which may already show another
    // step.
    EXPECT_EQ(calls, (std::vector<std::string>{"post TUTORIAL_SHOW_STEP",
                                               "post TUTORIAL_DISMISS_STEP", "dismissed"}));
    EXPECT_FALSE(anchor->highlight->activeSelf());
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_FALSE(view->isShowingTooltip());
}

TEST_F(StepViewTest, ASecondStepReplacesTheFirstWithoutItsCallback) {
    TutorialWidgetUI* first = tagged(TutorialWidget::PLAYER_MANA);
    TutorialWidgetUI* second = tagged(TutorialWidget::ENEMY_CHAMPION);
    view->show(step(TutorialWidget::PLAYER_MANA, "tuto_one"), &first->gameObject(),
               [this] { note("first"); });
    // Replaces the first step while it is open. Its stored callback is overwritten, so neither now
    // nor at the close can it run.
    view->show(step(TutorialWidget::ENEMY_CHAMPION, "tuto_two"), &second->gameObject(),
               [this] { note("second"); });
    EXPECT_FALSE(first->highlight->activeSelf());
    EXPECT_TRUE(second->highlight->activeSelf());
    view->close();
    advance(0.3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "first"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "second"), 1);
}

TEST_F(StepViewTest, ACustomTooltipCarriesItsStepsTextWithoutBoxOrArrow) {
    const struct {
        TutorialWidget widget;
        const char* tooltip;
    } cases[] = {{TutorialWidget::EMPTY_PLAYER_SLOT, "TutorialEmptyLaneTooltip(Clone)"},
                 {TutorialWidget::MAJUS_CARDS, "TutorialMajusCardsTooltip(Clone)"},
                 {TutorialWidget::UNOPPOSED_MINION, "TutorialUnopposedMinionTooltip(Clone)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tooltip);
        TutorialWidgetUI* anchor = tagged(c.widget);
        // Each show() destroys the copy from the round before, so the name read below belongs to
        // the new tooltip. The arrow is asked for to prove that a custom tooltip suppresses it.
        view->show(step(c.widget, "tuto_lane", TutorialTextLocation::ABOVE, true),
                   &anchor->gameObject(), {});
        frame();
        ASSERT_NE(view->customTooltip(), nullptr);
        EXPECT_EQ(view->customTooltip()->name(), c.tooltip);
        EXPECT_EQ(view->customTooltip()->getComponentInChildren<engine::Text>()->text(),
                  "Put a card in this lane");
        EXPECT_FALSE(box() && box()->activeSelf());
        EXPECT_FALSE(arrow()->activeSelf());
        EXPECT_TRUE(view->isShowingTooltip());
    }
}

TEST_F(StepViewTest, AStepWithoutTextShowsOnlyItsHighlightAndBackground) {
    TutorialWidgetUI* anchor = tagged(TutorialWidget::PLAYER_MANA);
    // The key has no row in kTexts and PLAYER_MANA has no custom tooltip, so showText() takes its
    // early exit and hides the arrow that the step asks for.
    auto s = step(TutorialWidget::PLAYER_MANA, "no_such_text", TutorialTextLocation::ABOVE, true);
    s->blackBackground = true;
    view->show(s, &anchor->gameObject(), {});
    frame();
    EXPECT_TRUE(anchor->highlight->activeSelf());
    EXPECT_TRUE(view->blackBackground->activeSelf());
    EXPECT_FALSE(view->isShowingTooltip());
    EXPECT_FALSE(arrow()->activeSelf());
}

TEST_F(StepViewTest, TextBoxesAreReusedFromStepToStep) {
    TutorialWidgetUI* anchor = tagged(TutorialWidget::PLAYER_MANA);
    view->show(step(TutorialWidget::PLAYER_MANA, "tuto_pool"), &anchor->gameObject(), {});
    GameObject* firstBox = box();
    ASSERT_NE(firstBox, nullptr);
    EXPECT_EQ(view->textBox()->_text->text(), "Again");
    view->close();
    advance(0.2);
    EXPECT_EQ(view->textBox(), nullptr) << "returned at the dismissal";
    view->show(step(TutorialWidget::PLAYER_MANA, "tuto_pool"), &anchor->gameObject(), {});
    EXPECT_EQ(box(), firstBox);
    // The first box is still the container's one child; a second instantiate would make it 2.
    EXPECT_EQ(view->container->transform().childCount(), 1u) << "no second box was made";
}

TEST_F(StepViewTest, TheArrowFollowsAMovingAnchor) {
    TutorialWidgetUI* anchor = tagged(TutorialWidget::HAND_CARD);
    // RIGHT places the arrow at the anchor's height, so the 6 is the one source of a positive y in
    // the last check.
    anchor->offsetArrow = {0.f, 6.f, 0.f};
    view->show(step(TutorialWidget::HAND_CARD, "tuto_move", TutorialTextLocation::RIGHT, true),
               &anchor->gameObject(), {});
    frame();
    const Vector2 before = from(anchor->gameObject(), *arrow());
    anchor->gameObject().rectTransform()->setAnchoredPosition({-200.f, -100.f});
    frame();
    const Vector2 after = from(anchor->gameObject(), *arrow());
    // Equal offsets show that the arrow moved along with the anchor. They also show that
    // offsetArrow is applied afresh each frame: if it added up, the second y would have grown.
    EXPECT_NEAR(after.x, before.x, 0.5f);
    EXPECT_NEAR(after.y, before.y, 0.5f);
    EXPECT_GT(before.y, 0.f) << "the widget's arrow offset is added";
}

}  // namespace
}  // namespace qm::tutorialtest
