/*
 * Runs equipment uses through the battle screen's own calls and checks, after counted frames,
 * where the one shared panel sits, how large and opaque it is and which callbacks have come. The
 * fixture builds a board, takes the first equipment of side b's champion and notes the panel's
 * parent and place before any use, so the tests can tell whether hiding put it back. A frame
 * counts as 0.1 s here: two frames are 0.4 of a 0.5 s zoom. Positions under different parents are
 * compared in world space, the zoom's place and the home place in local space.
 */
#include "battle/view/board/battle_equipment_use.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/flow/battle_settings.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/view/info/ability_tooltip_core.h"
#include "battle/view/testing/battle_screen_fixture.h"
#include "battle/view/battle_hud_widgets.h"
#include "core/content/equipment.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qm {
namespace {

using testing::BattleScreenTest;

class EquipmentUseTest : public BattleScreenTest {
  protected:
    void SetUp() override {
        build();
        frames(1);
        // The instance is shared with the champion's state, so the key written below changes the
        // board's own equipment and not a copy.
        equipment = board.b->champion()->equipmentInstances[0];
        equipment->equipment->abilityDescriptionLongKey = "Strikes twice";
        panel = refs().equipmentAbilityTooltipCoreUI.get();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the
        // panel without checking it again.
        ASSERT_NE(panel, nullptr);
        home = panel->gameObject().parent();
        homePosition = panel->transform().localPosition();
    }
    engine::GameObject& object() const { return panel->gameObject(); }
    // World position, because the icon and the panel have different parents while the panel is in
    // use.
    engine::Vector3 iconPosition() const {
        return side(false).abilities[0]->icon->transform().position();
    }
    // A panel without a canvas group counts as opaque, so the check after hiding holds whether or
    // not the group is kept.
    float alpha() const {
        const auto* group = object().getComponent<engine::CanvasGroup>();
        return group ? group->alpha : 1.f;
    }
    // The scale is fixed at 1, so every zoom in these tests grows the panel from START_SCALE to
    // full size.
    static ZoomOption zoomTo(engine::Vector3 place, float time, float wait) {
        ZoomOption options;
        options.ZoomPos = {place.x, place.y, place.z};
        options.ZoomScale = {1.f, 1.f, 1.f};
        options.ZoomTime = time;
        options.waitTime = wait;
        return options;
    }

    std::shared_ptr<EquipmentInstance> equipment;
    AbilityTooltipCoreUI* panel = nullptr;
    engine::GameObject* home = nullptr;
    engine::Vector3 homePosition{};
};

// Compares x and y to within 0.01 and leaves z out. The checks are not fatal, so a later stage is
// still tested, and the text tells which stage failed.
void expectNear(engine::Vector3 actual, engine::Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST_F(EquipmentUseTest, TheOtherSidesUseShowsZoomsFliesAndFadesThePanelOnTheClock) {
    const CardObject icon = screen->GetEquipmentImage(*equipment, false);
    EXPECT_TRUE(icon);
    const CardObject tooltip = screen->showEquipmentDetails(*board.b, *equipment, true);
    ASSERT_TRUE(tooltip);
    EXPECT_TRUE(object().activeInHierarchy());
    EXPECT_TRUE(screen->isShowingEquipmentAbilityUI());
    EXPECT_EQ(panel->title->text(), equipment->equipment->nameTranslated());
    EXPECT_FALSE(panel->showTooltips) << "no keyword tooltips";
    EXPECT_TRUE(panel->showOnTheRight);
    EXPECT_EQ(object().parent(), refs().AboveDragPanel.get());
    expectNear(panel->transform().position(), iconPosition(), "on the icon");
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, BattleEquipmentUse::START_SCALE);

    // The zoom: e = sin(p pi / 2) of the way, then the wait, then one callback.
    const engine::Vector3 start = panel->transform().localPosition();
    const engine::Vector3 place{300.f, 50.f, 0.f};
    int zoomed = 0;
    screen->zoomEquipmentTooltip(tooltip, zoomTo(place, 0.5f, 0.2f), [&zoomed] { ++zoomed; });
    frames(2);
    // Two frames are 0.2 s of 0.5 s, so p = 0.4 and e = sin(36 degrees), about 0.588. The scale
    // expected below is then 0.7 + 0.3 x 0.588, about 0.876.
    const float e = std::sin(0.4f * std::numbers::pi_v<float> / 2.f);
    expectNear(panel->transform().localPosition(), start + (place - start) * e, "a share of the way");
    EXPECT_NEAR(panel->transform().localScale().x,
                BattleEquipmentUse::START_SCALE + (1.f - BattleEquipmentUse::START_SCALE) * e,
                0.001f);
    // With these three frames the 0.5 s of movement are over but the 0.2 s wait is not, so the
    // panel has arrived and the callback is still due.
    frames(3);
    expectNear(panel->transform().localPosition(), place, "at the zoom's place");
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.f);
    EXPECT_EQ(zoomed, 0) << "the wait comes first";
    // Another 0.3 s goes past the wait. Comparing the count with exactly 1 also catches a callback
    // that comes twice.
    frames(3);
    EXPECT_EQ(zoomed, 1);

    // The flight: onto the target slot at half scale.
    const engine::GameObject& slot = side(false).slots[2]->gameObject();
    int flown = 0;
    screen->flyEquipmentTooltip(tooltip, *board.slot("bF2"), 0.4f, [&flown] { ++flown; });
    // After 0.3 s of 0.4 s the flight is still under way; the two frames that follow take it past
    // its end.
    frames(3);
    EXPECT_EQ(flown, 0);
    frames(2);
    EXPECT_EQ(flown, 1);
    expectNear(panel->transform().position(), slot.transform().position(), "on the slot");
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, BattleEquipmentUse::FLIGHT_SCALE);

    // The fade, on the drag panel.
    int faded = 0;
    screen->fadeOutEquipmentTooltip(tooltip, 0.2f, [&faded] { ++faded; });
    // The change of parent is checked before a frame runs: it belongs to the call itself, not to
    // the first update of the fade.
    EXPECT_EQ(object().parent(), refs().DragPanel.get());
    EXPECT_FALSE(screen->isShowingEquipmentAbilityUI()) << "a fading panel no longer shows";
    // One frame is half of the 0.2 s fade, so alpha has to lie strictly between its two ends.
    frames(1);
    EXPECT_GT(alpha(), 0.f);
    EXPECT_LT(alpha(), 1.f);
    EXPECT_EQ(faded, 0);
    frames(2);
    EXPECT_EQ(faded, 1);

    // Hidden: back where it was, opaque and inactive, ready for the next use.
    screen->hideEquipmentDetails(tooltip);
    EXPECT_EQ(object().parent(), home);
    expectNear(panel->transform().localPosition(), homePosition, "at home");
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.f);
    EXPECT_FLOAT_EQ(alpha(), 1.f);
    EXPECT_FALSE(object().activeSelf());
    EXPECT_FALSE(screen->isShowingEquipmentAbilityUI());
    // One record per call, in call order, although the real panel did the work. A step that both
    // sides recorded, or that skipped the headless part, would change this list.
    const std::vector<std::string> expected{
        "GetEquipmentImage(" + equipment->id + ",opponent)",
        "showEquipmentDetails(" + std::to_string(board.b->userId()) + "," + equipment->id +
            ",right)",
        "zoomEquipmentTooltip(" + tooltip.describe() + ")",
        "flyEquipmentTooltip(" + tooltip.describe() + ",bF2)",
        "fadeOutEquipmentTooltip(" + tooltip.describe() + ")",
        "hideEquipmentDetails(" + tooltip.describe() + ")"};
    std::vector<std::string> seen;
    // Other recorded calls are left out by name. The isShowingEquipmentAbilityUI queries above
    // would match the filter too, so the comparison also shows that they leave no record.
    for (const std::string& call : screen->calls)
        if (call.find("Equipment") != std::string::npos)
            seen.push_back(call);
    EXPECT_EQ(seen, expected) << "recorded as the headless screen records them";
}

// The champion's and the allies' views draw on their own canvases (103 and up): the panel draws
// after every one of them, under the hover, through a use and under the hover again after it.
TEST_F(EquipmentUseTest, ThePanelDrawsOverTheFieldCardViewsUnderTheHoverAndThroughAUse) {
    // SetUp has already built a board without these allies, so it is taken down and another is
    // built. The equipment and panel pointers are fetched again for that reason; home and
    // homePosition still come from the first board and must not be used in this test.
    TearDown();
    build({{"a", {{"field", {{"2", {{"card", "ally_imp"}}}}}}},
           {"b", {{"field", {{"3", {{"card", "ally_imp"}}}}}}}});
    frames(1);
    equipment = board.b->champion()->equipmentInstances[0];
    equipment->equipment->abilityDescriptionLongKey = "Strikes twice";
    panel = refs().equipmentAbilityTooltipCoreUI.get();
    ASSERT_NE(panel, nullptr);
    // Holds both champions and every slot of both sides, the empty slots included; those that draw
    // nothing are sorted out when the spans are read.
    std::vector<const engine::GameObject*> fieldViews;
    for (const bool isPlayer : {true, false}) {
        fieldViews.push_back(&side(isPlayer).champion->gameObject());
        for (const auto& zone : side(isPlayer).slots)
            fieldViews.push_back(&zone->gameObject());
    }
    // Compares the first thing the panel draws with the last thing any field view draws. The fatal
    // check inside leaves just this lambda, so the test goes on with its next stage.
    const auto expectOverTheField = [&](const char* when) {
        const int first = drawSpan(object()).first;
        ASSERT_GE(first, 0) << when << ": the panel draws";
        int fieldLast = -1, fieldDrawn = 0;
        for (const engine::GameObject* view : fieldViews) {
            const int end = drawSpan(*view).second;
            // Adds 1 for a view that draws, as a negative end means that it drew nothing. Without
            // this count the order check would also pass on an empty field, where fieldLast stays
            // -1.
            fieldDrawn += end >= 0;
            fieldLast = std::max(fieldLast, end);
        }
        EXPECT_GE(fieldDrawn, 4) << when << ": both champions and both allies draw";
        EXPECT_GT(first, fieldLast) << when;
    };

    // The hover starts from the player's own widget but shows the same panel object that the
    // opponent's use borrows, so the two have to take turns.
    BattleBloodAbility& widget = *side(true).abilities[0];
    const auto own = board.a->champion()->equipmentInstances[0];
    own->equipment->abilityDescriptionLongKey = "Strikes twice";
    widget.setup(*board.a, own);
    AbilityTooltipCore& hover = *widget.tooltipCore;
    hover.setToShow();
    frames(7);
    ASSERT_TRUE(object().activeInHierarchy());
    expectOverTheField("under the hover");
    // And readable there: light text on the dark panel.
    const engine::Image* background = panel->getBackground();
    ASSERT_NE(background, nullptr);
    // Needs a clear gap in the red channel: on a background of 0.1 the text must be above 0.6.
    for (const engine::Text* text : {panel->title.get(), panel->_text.get()})
        EXPECT_GT(text->color().r, background->color().r + 0.5f) << text->text();
    hover.hide();

    const CardObject tooltip = screen->showEquipmentDetails(*board.b, *equipment, true);
    ASSERT_TRUE(tooltip);
    screen->zoomEquipmentTooltip(tooltip, zoomTo({0.f, 0.f, 0.f}, 0.5f, 0.f), {});
    frames(2);
    expectOverTheField("mid-zoom");
    // The zoom has run 0.2 s of its 0.5 s, so the fade takes over from a step that is still
    // running.
    screen->fadeOutEquipmentTooltip(tooltip, 0.5f, {});
    frames(2);
    expectOverTheField("fading on the drag panel");
    screen->hideEquipmentDetails(tooltip);

    // The hover comes back after the use to show that hiding gave the panel a sorting that still
    // puts it above the field.
    hover.setToShow();
    frames(7);
    ASSERT_TRUE(object().activeInHierarchy());
    expectOverTheField("under the hover after the use");
    hover.hide();
}

TEST_F(EquipmentUseTest, HidingMidZoomStopsItWithoutItsCallbackAndASecondUseStartsOnItsIcon) {
    const CardObject tooltip = screen->showEquipmentDetails(*board.b, *equipment, false);
    ASSERT_TRUE(tooltip);
    int zoomed = 0;
    screen->zoomEquipmentTooltip(tooltip, zoomTo({0.f, 0.f, 0.f}, 0.5f, 0.f),
                                 [&zoomed] { ++zoomed; });
    frames(2);
    screen->hideEquipmentDetails(tooltip);
    // 0.6 s is longer than the whole zoom, so a zoom that was still running would have called back
    // and moved the panel from home by now.
    frames(6);
    EXPECT_EQ(zoomed, 0);
    EXPECT_EQ(object().parent(), home);
    expectNear(panel->transform().localPosition(), homePosition, "at home");

    const CardObject again = screen->showEquipmentDetails(*board.b, *equipment, false);
    ASSERT_TRUE(again);
    EXPECT_FALSE(panel->showOnTheRight);
    // The first use was stopped part of the way to another place; the second must not start from
    // there.
    expectNear(panel->transform().position(), iconPosition(), "the second use starts on the icon");
    screen->hideEquipmentDetails(again);
}

TEST_F(EquipmentUseTest, WithoutAWidgetOrPanelTheCallsCompleteAsTheHeadlessScreenDoes) {
    // A relic has no equipment widget, so no icon and no details; the flow then goes on alone.
    const CardInstance& relic = *board.b->champion()->relicInstances[0];
    EXPECT_FALSE(screen->GetEquipmentImage(relic, false));
    EXPECT_FALSE(screen->showEquipmentDetails(*board.b, relic, true));
    EXPECT_FALSE(object().activeSelf());
    // A tooltip the panel does not show: each step calls back at once.
    int done = 0;
    // A handle whose id matches no running use, which sends the three calls below down the
    // headless path.
    const CardObject other = CardObject::view("nobody");
    screen->zoomEquipmentTooltip(other, zoomTo({}, 0.5f, 0.f), [&done] { ++done; });
    screen->flyEquipmentTooltip(other, *board.slot("bF2"), 0.5f, [&done] { ++done; });
    screen->fadeOutEquipmentTooltip(other, 0.5f, [&done] { ++done; });
    // No frame has run since the calls, so all three callbacks came from inside them.
    EXPECT_EQ(done, 3);
}

}  // namespace
}  // namespace qm
