// Art tiles: the hover delay, the two animations that never overlap, the lobby's orders.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "ui/card_art_previewer_ui.h"
#include "ui/testing/widget_fixture.h"

namespace qm {
namespace {

using engine::GameObject;

// Fixture whose tiles report hovers into one shared list. order() and state() read the canvas and
// the animator that tile() puts on the same object, so the tests judge a tile by what it shows.
class ArtTiles : public testing::WidgetTest {
  protected:
    CardArtPreviewerUI* tile(const std::string& name = "Tile") {
        GameObject* t = object(name);
        t->addComponent<engine::Canvas>()->overrideSorting = true;
        t->addComponent<engine::anim::Animator>(artTileController());
        // The art sits inside a frame object of its own, because the image-name test checks that
        // the frame, the art's parent, is switched off.
        GameObject* frame = object("Frame", t);
        auto* art = t->addComponent<CardArtPreviewerUI>();
        art->art = engine::UiFactory::image("Art", frame);
        art->setup(nullptr, [this](CardArtPreviewerUI* hovered) { hovers.push_back(hovered); });
        return art;
    }
    static int order(CardArtPreviewerUI* t) {
        return t->gameObject().getComponent<engine::Canvas>()->sortingOrder;
    }
    static std::string state(CardArtPreviewerUI* t) {
        auto* a = t->gameObject().getComponent<engine::anim::Animator>();
        return std::string(a->currentState(0).name);
    }
    std::vector<CardArtPreviewerUI*> hovers;
    engine::PointerEventData pointer;
};

TEST_F(ArtTiles, RestingHalfASecondCallsBackAndLeavingEarlierNothing) {
    struct Case {
        const char* name;
        double restFor;
        bool calls;
    };
    // The first rest ends well short of half a second; the second goes 0.05 s past it, so a sum of
    // small steps need not land exactly on the limit.
    const Case cases[] = {
        {.name = "left after 0.3 s", .restFor = 0.3, .calls = false},
        {.name = "rested 0.5 s", .restFor = 0.55, .calls = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hovers.clear();
        CardArtPreviewerUI* t = tile();
        t->onPointerEnter(pointer);
        run(c.restFor, 0.05);
        t->onPointerExit(pointer);
        // Another second passes after the pointer has left, so a delay that kept running would
        // show up here as an unwanted callback.
        run(1.0, 0.05);
        // Ends the test on failure, since hovers[0] below must not be read from an empty list.
        ASSERT_EQ(hovers.size(), c.calls ? 1u : 0u);
        if (c.calls) {
            EXPECT_EQ(hovers[0], t);
        }
    }
}

TEST_F(ArtTiles, SelectionAndDeselectionPlayInTurnAtTheirOrders) {
    CardArtPreviewerUI* t = tile();
    t->unSelect(1);
    EXPECT_FALSE(t->playingAnim()) << "an unselected tile does nothing";
    EXPECT_EQ(order(t), 0);

    t->select();
    EXPECT_TRUE(t->isSelected);
    EXPECT_EQ(order(t), 100);
    EXPECT_EQ(state(t), "ArtSelectAnim");
    t->unSelect(2);  // asked while the selection still plays: waits for it
    // The flag changes with the call, although the animation and the sorting order still wait.
    EXPECT_FALSE(t->isSelected);
    frame(0.1);
    EXPECT_EQ(state(t), "ArtSelectAnim");
    EXPECT_EQ(order(t), 100);
    run(0.3, 0.05);
    EXPECT_EQ(state(t), "ArtUnSelectAnim") << "played once the selection had ended";
    // 52 is 50 plus the 2 passed to unSelect; the test of bare tiles passes 0 and gets 50.
    EXPECT_EQ(order(t), 52);
    run(0.4, 0.05);
    EXPECT_FALSE(t->playingAnim());
    t->select();
    // Selecting a selected tile must not queue another animation: a single run of 0.4 s has to end
    // with nothing playing.
    t->select();
    EXPECT_EQ(order(t), 100);
    run(0.4, 0.05);
    EXPECT_FALSE(t->playingAnim());
    EXPECT_TRUE(t->isSelected);
}

TEST_F(ArtTiles, NoImageNameHidesTheArtsFrame) {
    CardArtPreviewerUI* t = tile();
    std::vector<std::string> asked;
    // The hook records the name in place of setting a sprite, so the test sees exactly which image
    // the tile asked for.
    UiHooks::current().setCardSpriteNormal = [&asked](const std::string& n, engine::Image*,
                                                      const Cosmetic*) { asked.push_back(n); };
    t->setup("champion_zara.png");
    EXPECT_EQ(asked, std::vector<std::string>{"champion_zara.png"});
    EXPECT_TRUE(t->art->preserveAspect());
    EXPECT_TRUE(t->art->gameObject().parent()->activeSelf());
    t->setup("");
    EXPECT_FALSE(t->art->gameObject().parent()->activeSelf());
}

TEST_F(ArtTiles, ATileWithoutItsAnimationsNeverLocks) {
    struct Case {
        const char* name;
        bool withAnimator;
    };
    const Case cases[] = {{.name = "no animator", .withAnimator = false},
                          {.name = "an animator without the states", .withAnimator = true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* t = object("Bare");
        t->addComponent<engine::Canvas>();
        if (c.withAnimator)
            t->addComponent<engine::anim::Animator>(std::make_shared<engine::anim::AnimatorController>());
        auto* art = t->addComponent<CardArtPreviewerUI>();
        art->setup(nullptr, {});
        art->select();
        EXPECT_FALSE(art->playingAnim());
        // With no selection animation whose end could release it, this deselection must not be
        // left waiting.
        art->unSelect(0);
        frame();
        EXPECT_FALSE(art->playingAnim());
        EXPECT_EQ(order(art), 50) << "the deselection ran after the selection";
    }
}

}  // namespace
}  // namespace qm
