/*
 * Checks the rank widget, the rank frame and the stand-alone icon against the rank list of the
 * shared fixture. The widget cases move time forward in pieces and look at state, texts and sounds
 * between the pieces, so their durations follow the delays in RankUI and must change with them.
 * Loads and destructions are given a step before the icons are read. The frame and icon cases
 * build their own small objects on the canvas instead of using the widget template.
 */
#include "progression/view/ranks/rank_ui.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "progression/view/ranks/bonus_streak_scroll_ui.h"
#include "progression/view/ranks/rank_icon_ui.h"
#include "progression/view/ranks/rank_up_anim_ui.h"
#include "progression/view/ranks/ranks_test_fixture.h"
#include "shell/view_type.h"
#include "ui/anim_fade_ui.h"
#include "ui/anim_number.h"
#include "ui/rank_frame_ui.h"

namespace qm::testing {
namespace {

// Builds a widget from its template for each test and adds readers for what it shows.
class RankWidgetTest : public RanksTest {
  protected:
    void SetUp() override {
        RanksTest::SetUp();
        widget = make<RankUI>(kRankWidgetTemplate);
        // A fatal failure in SetUp keeps the test body from running, so the tests use `widget`
        // without checking it.
        ASSERT_NE(widget, nullptr);
    }
    std::string points() const { return text(widget->rankPoins.get()); }
    // A destroyed icon can still be among the holder's children, so those are left out and the
    // list holds the live icons.
    std::vector<std::string> iconNames() const {
        std::vector<std::string> out;
        for (engine::GameObject* child : widget->icon->children())
            if (!child->isDestroyed())
                out.push_back(child->name());
        return out;
    }
    bool vfxShown() const { return widget->vfxRankUp->activeSelf(); }

    RankUI* widget = nullptr;
    int done = 0;
};

// The cases share one widget, so from the second on they also check that the icon of the case
// before was removed.
TEST_F(RankWidgetTest, AChampionShowsTheRankOfItsPoints) {
    struct Case {
        int points;
        const char* icon;
        const char* name;
    };
    for (const Case& c : {Case{150, "icon_rank_silver(Clone)", "Silver"},
                          Case{-20, "icon_rank_bronze(Clone)", "Bronze"},  // negative: the first
                          Case{5000, "icon_rank_diamond(Clone)", "Diamond"}}) {  // past all: highest
        SCOPED_TRACE(c.points);
        widget->init(*record(1, 0, c.points));
        step();
        EXPECT_EQ(iconNames(), std::vector<std::string>{c.icon}) << "the earlier icon goes";
        EXPECT_EQ(text(widget->name.get()), c.name);
        EXPECT_EQ(points(), std::to_string(c.points) + " RP");
        EXPECT_EQ(widget->_state, RankUI::state::Idle);
    }
}

TEST_F(RankWidgetTest, NoRankWarnsAndChangesNothing) {
    widget->init(*record(1, 0, 150));
    step();
    // Capturing begins after init, so the warning can only come from the setRank(nullptr) below.
    engine::LogCapture log;
    widget->setRank(nullptr);
    step();
    EXPECT_TRUE(log.contains("rank is null"));
    EXPECT_EQ(iconNames(), std::vector<std::string>{"icon_rank_silver(Clone)"});
    EXPECT_EQ(widget->rank->name, "Silver");
}

TEST_F(RankWidgetTest, TheWinStreakBonusCountsAfterTheBanner) {
    widget->setRankPoints(120);
    widget->playPointsAnim(120, 135, 10, [this] { ++done; });
    // The whole list is compared, which fixes the order too: the increase sound first, then the
    // meter.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"ui_arena_rank_increase", "ui_ascension_meter"}));
    EXPECT_TRUE(vfxShown());
    advance(1.1);
    EXPECT_EQ(points(), "125 RP") << "the count stops short by the bonus";
    BonusStreakScrollUI* banner = widget->bonusStreak.get();
    EXPECT_TRUE(banner->gameObject().activeSelf());
    EXPECT_EQ(text(banner->_text.get()), "+10 streak");
    EXPECT_EQ(played("ui_arena_win_streak_show"), 1u);
    EXPECT_EQ(widget->rankPoins->color(), widget->colorBonusStrikeNumber);
    EXPECT_TRUE(widget->pontsBonusVFX->activeSelf());
    advance(1.1);
    EXPECT_EQ(points(), "125 RP") << "1.2 s pass before the bonus counts";
    advance(1.2);
    EXPECT_EQ(points(), "135 RP");
    // One request for each of the two counts.
    EXPECT_EQ(played("ui_ascension_meter"), 2u);
    EXPECT_EQ(played("ui_arena_win_streak_hide"), 0u);
    advance(0.9);  // 2 s after the bonus count began
    EXPECT_EQ(played("ui_arena_win_streak_hide"), 1u);
    EXPECT_EQ(done, 0);
    advance(1.0);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(banner->gameObject().activeSelf());
    EXPECT_EQ(widget->rankPoins->color(), engine::Color::white());
    EXPECT_TRUE(widget->pontsBonusVFX->activeSelf()) << "the bonus effect stays";
    EXPECT_EQ(widget->_state, RankUI::state::Idle) << "a points animation leaves the state";
}

TEST_F(RankWidgetTest, ALossOrNoChangeCountsDownWithoutTheEffect) {
    struct Case {
        int from, to;
    };
    // The second case has no change at all, and still takes the decrease sound because `to` is not
    // greater than `from`.
    for (const Case c : {Case{135, 120}, Case{100, 100}}) {
        SCOPED_TRACE(c.from);
        // Both cases use the same widget and fixture, so the sounds and the counter start afresh.
        clips.requests.clear();
        done = 0;
        widget->setRankPoints(c.from);
        widget->playPointsAnim(c.from, c.to, 0, [this] { ++done; });
        EXPECT_EQ(sounds().front(), "ui_arena_rank_decrease");
        EXPECT_FALSE(vfxShown());
        advance(1.1);
        EXPECT_EQ(points(), std::to_string(c.to) + " RP");
        EXPECT_EQ(done, 1);
        EXPECT_EQ(played("ui_arena_win_streak_show"), 0u);
    }
}

// Takes Silver at 240 points to Gold, order 3, through every state. The pieces are 1.1 s for the
// count, 0.85 s for the zoom in, then the rank's animation, which ends at Zoomed and waits.
TEST_F(RankWidgetTest, ARankUpWaitsForATapAndCompletesOnce) {
    widget->init(*record(1, 0, 240));
    step();
    widget->playAnimRankUP(rank(3), 240, 260, 0, [this] { ++done; });
    step();
    EXPECT_EQ(iconNames(), std::vector<std::string>{"icon_rank_silver(Clone)"}) << "the old icon";
    EXPECT_EQ(text(widget->name.get()), "Silver");
    EXPECT_FALSE(widget->icon->activeSelf());
    EXPECT_EQ(widget->_state, RankUI::state::PointsAnim);
    EXPECT_EQ(text(widget->congratulationText.get()), "You reached Gold!");
    // Must open nothing while the points are counting; the empty dialogsAsked further down covers
    // this click as well as the later one.
    widget->onClick();
    advance(1.1);  // the count ends: the zoom in
    EXPECT_EQ(widget->_state, RankUI::state::ZoomingIn);
    advance(0.85);
    EXPECT_EQ(widget->_state, RankUI::state::PlayingAnim);
    EXPECT_EQ(played("arena_rank_upgrade"), 0u);
    advance(0.65);
    EXPECT_EQ(played("arena_rank_upgrade"), 1u) << "0.6 s into the animation";
    EXPECT_FALSE(widget->congratulationText->gameObject().activeSelf());
    widget->onClickOnAnim();  // too early: ignored
    advance(3.0);
    EXPECT_EQ(widget->_state, RankUI::state::Zoomed);
    EXPECT_TRUE(widget->congratulationText->gameObject().activeSelf());
    EXPECT_NE(widget->rankFrame->getComponent<AnimFadeInUI>(), nullptr) << "the frame fades in";
    advance(5.0);
    EXPECT_EQ(widget->_state, RankUI::state::Zoomed) << "nothing moves on without a tap";
    widget->onClick();
    EXPECT_TRUE(dialogsAsked.empty()) << "the rank information opens only at rest";
    widget->onClickOnAnim();
    EXPECT_EQ(widget->_state, RankUI::state::ZommingOut);
    // The name changes at the tap, before the zoom out has ended and before completion.
    EXPECT_EQ(text(widget->name.get()), "Gold");
    EXPECT_EQ(done, 0);
    advance(0.85);
    EXPECT_EQ(widget->_state, RankUI::state::Idle);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(iconNames(), std::vector<std::string>{"icon_rank_gold(Clone)"});
    EXPECT_TRUE(widget->icon->activeSelf());
    // Right after completion the new icon and the animation are both active; the animation goes a
    // moment later.
    EXPECT_TRUE(widget->rankAnimUp->gameObject().activeSelf());
    advance(0.2);
    EXPECT_FALSE(widget->rankAnimUp->gameObject().activeSelf()) << "hidden 0.15 s later";
    // A tap at rest finds Idle instead of Zoomed, so it completes nothing again.
    widget->onClickOnAnim();
    EXPECT_EQ(done, 1);
    widget->onClick();
    // The list has a single entry, so the earlier clicks asked for no dialog.
    EXPECT_EQ(dialogsAsked, std::vector<int>{static_cast<int>(ViewType::RANK_INFO)});
}

TEST_F(RankWidgetTest, BeforeARankUpTheWidgetShowsThePreviousRank) {
    struct Case {
        int reached;
        const char* shown;
    };
    // The first rank has none before it: it stands for itself.
    for (const Case c : {Case{4, "Gold"}, Case{1, "Bronze"}}) {
        SCOPED_TRACE(c.reached);
        widget->setToAnimRankUp(rank(c.reached), 90);
        step();
        EXPECT_EQ(text(widget->name.get()), c.shown);
        EXPECT_EQ(points(), "90 RP");
        EXPECT_FALSE(widget->icon->activeSelf());
        // The animation already holds the reached rank while the label shows the one before it.
        EXPECT_EQ(widget->rankAnimUp->rank, rank(c.reached));
    }
}

TEST_F(RankWidgetTest, ARankUpAnimationWithoutAnimatorStopsThere) {
    // Replaces the rank's own animation with an object that has no animator. The widget keeps its
    // animator, so the count and the zoom in still pass.
    world.engine.registerTemplate("Rank_gold", [](engine::GameObject& g) { g.ensureRectTransform(); });
    engine::LogCapture log;
    widget->playAnimRankUP(rank(3), 240, 260, 0, [this] { ++done; });
    // Long enough for the count and the zoom, so the state checked next is where the sequence
    // rests and not a stage on its way.
    advance(6.0);
    EXPECT_TRUE(log.contains("Error on playAnimRoutine null animator"));
    EXPECT_EQ(widget->_state, RankUI::state::PlayingAnim);
    // Taps count in Zoomed alone, so this one cannot complete the rank-up.
    widget->onClickOnAnim();
    advance(1.0);
    EXPECT_EQ(done, 0);
}

TEST_F(RankWidgetTest, AMissingRankAssetIsLogged) {
    setList("ArenaRank", R"([{"idString": "x", "name": "Unknown", "order": 1, "rpTo": 10}])");
    // Drops the rank list already parsed, so that getRank reads the one set above.
    DataStore::session().RemoveData<JsonList<ArenaRank>>();
    engine::LogCapture log;
    widget->setRank(ArenaRank::getRank(1));
    // Checked without a step: a failed load is reported within the call here. "Unknown" becomes
    // "unknown" in the address.
    EXPECT_TRUE(log.contains("problem loading rank asset icon_rank_unknown"));
    EXPECT_TRUE(iconNames().empty());
}

// The empty subclass gives the frame tests a suite name of their own on the same fixture.
class RankFrameTest : public RanksTest {};

TEST_F(RankFrameTest, EachKindOfFrameShowsTheRank) {
    struct Case {
        RankFrameUI::type kind;
        int points;
        const char* sprite;  // empty: none loaded
    };
    const engine::Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // 300 points give Gold and 150 give Silver. The small kind takes a colour by the rank's order,
    // while the other two load a sprite whose name has its own prefix for each kind.
    for (const Case& c : {Case{RankFrameUI::type::Small, 300, ""},
                          Case{RankFrameUI::type::Big, 300, "arena_frame_gold"},
                          Case{RankFrameUI::type::Battle, 150, "champion_frame_silver"}}) {
        SCOPED_TRACE(c.sprite);
        // Requests of the case before would otherwise be counted with this one.
        spritesAsked.clear();
        engine::Image* image = engine::UiFactory::image("Frame", world.canvas);
        auto* frame = image->gameObject().addComponent<RankFrameUI>();
        frame->image = image;
        frame->_type = c.kind;
        frame->colors.assign(std::begin(colours), std::end(colours));
        frame->setFrame(c.points);
        if (c.kind == RankFrameUI::type::Small) {
            EXPECT_EQ(image->color(), colours[2]) << "order 3 takes the third colour";
            EXPECT_TRUE(spritesAsked.empty());
        } else {
            EXPECT_EQ(spritesAsked, std::vector<std::string>{c.sprite});
        }
    }
}

TEST_F(RankFrameTest, AnOrderPastTheColoursKeepsTheColourWithOneWarning) {
    engine::Image* image = engine::UiFactory::image("Frame", world.canvas, {0.5f, 0.5f, 0.5f, 1.f});
    auto* frame = image->gameObject().addComponent<RankFrameUI>();
    frame->_type = RankFrameUI::type::Small;
    // One colour covers order 1 alone, and 1500 points reach a higher rank.
    frame->colors = {{1, 0, 0, 1}};
    engine::LogCapture log;
    frame->setFrame(1500);
    // The image keeps the grey it was created with.
    EXPECT_EQ(image->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1.f}));
    EXPECT_EQ(log.lines().size(), 1u);
}

// A null champion deactivates the frame's whole object, not just its image.
TEST_F(RankFrameTest, NoChampionHidesTheFrame) {
    engine::Image* image = engine::UiFactory::image("Frame", world.canvas);
    auto* frame = image->gameObject().addComponent<RankFrameUI>();
    frame->init(nullptr, nullptr);
    EXPECT_FALSE(image->gameObject().activeSelf());
}

class RankIconTest : public RanksTest {};

TEST_F(RankIconTest, TheIconAddsACopyWithItsRollOverAsAsked) {
    engine::GameObject* holder = engine::UiFactory::object("Holder", world.canvas);
    auto* icon = holder->addComponent<RankIconUI>();
    // The object carrying the component serves as the holder too, so the copies become its own
    // children.
    icon->icon = holder;
    icon->setRank(2, true);
    icon->setRank(99, false);  // no such order: the last rank
    step();
    const auto children = holder->children();
    ASSERT_EQ(children.size(), 2u) << "earlier copies stay";
    EXPECT_EQ(children[0]->name(), "icon_rank_silver(Clone)");
    EXPECT_TRUE(children[0]->getComponent<RankUIRollOver>()->enabled());
    EXPECT_EQ(children[1]->name(), "icon_rank_diamond(Clone)");
    EXPECT_FALSE(children[1]->getComponent<RankUIRollOver>()->enabled());
    engine::LogCapture log;
    // Without a holder the call logs and returns before any load starts.
    icon->icon = nullptr;
    icon->setRank(1, false);
    EXPECT_TRUE(log.contains("_icon on rank Bronze is null"));
}

}  // namespace
}  // namespace qm::testing
