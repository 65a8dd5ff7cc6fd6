/*
 * Checks the HUD widgets by driving them through their own methods and reading the outcome back
 * from texts, colours, drag permission and tooltip state. The ability and mana tests first call
 * build() and take the widgets from the board it makes, while the orb test hangs its own object on
 * the fixture's canvas. Tests that need a certain equipment state change the equipment in place
 * and then call setup, because setup is what carries that state to the widget.
 */
#include "battle/view/battle_hud_widgets.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/battle_draggable.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/info/ability_tooltip_core.h"
#include "battle/view/testing/battle_screen_fixture.h"
#include "core/content/equipment.h"
#include "core/services/general_utility.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qm {
namespace {

using testing::BattleScreenTest;

// The three channels share one value and alpha is 1, so a greyed widget is still opaque.
constexpr engine::Color kGrey{BloodAbilityUI::kLockedGrey, BloodAbilityUI::kLockedGrey,
                              BloodAbilityUI::kLockedGrey, 1.f};

class HudWidgetsTest : public BattleScreenTest {
  protected:
    BattleBloodAbility& widget() const { return *side(true).abilities[0]; }
    // Both helpers read index 0, so the button and the equipment belong together; build() has to
    // run first, and the champion must own at least one equipment.
    std::shared_ptr<EquipmentInstance> equipment() const {
        return board.a->champion()->equipmentInstances[0];
    }
};

TEST_F(HudWidgetsTest, TheManaReadsCurrentSlashIncome) {
    build();
    BattleManaUI& mana = *side(true).manaSupply;
    mana.setup(3, 5);
    EXPECT_EQ(mana.manaText->text(), "3/5");
    mana.setCurrentMana(1);
    EXPECT_EQ(mana.manaText->text(), "1/5");
}

TEST_F(HudWidgetsTest, TheBloodCostNeverShowsBelowZeroAndTakesTheColourOfItsChange) {
    struct Case {
        const char* name;
        int current, printed;
        std::string text;
        engine::Color colour;
    };
    // The colour follows the raw comparison of current with printed, not the clamped text: -1
    // against 3 shows "0" and still takes the bonus colour.
    const Case cases[] = {
        {.name = "as printed", .current = 3, .printed = 3, .text = "3", .colour = engine::Color::white()},
        {.name = "cheaper: the bonus colour", .current = 2, .printed = 3, .text = "2", .colour = GeneralUtility::overValueHealth},
        {.name = "dearer: the penalty colour", .current = 4, .printed = 3, .text = "4", .colour = GeneralUtility::belowValueRedColor},
        {.name = "below zero reads 0", .current = -1, .printed = 3, .text = "0", .colour = GeneralUtility::overValueHealth},
    };
    build();
    BattleBloodAbility& w = widget();
    const auto e = equipment();
    ASSERT_NE(e, nullptr);
    e->equipment->passive = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e->equipment->blood = c.printed;
        e->bloodCost = c.current;
        // The same widget goes through all cases, so a text or colour left over from the case
        // before would make the next one fail.
        w.setup(*board.a, e);
        EXPECT_EQ(w.cost->text(), c.text);
        EXPECT_EQ(w.cost->color(), c.colour);
    }
}

TEST_F(HudWidgetsTest, ALockedOrUnavailableAbilityGoesGreyAndAnUnchangedOneStaysAsItIs) {
    build();
    BattleBloodAbility& w = widget();
    const auto e = equipment();
    e->equipment->passive = false;
    e->locked = false;
    w.setup(*board.a, e);
    EXPECT_TRUE(w.available);
    EXPECT_EQ(w.icon->color(), engine::Color::white());
    w.setPressed(true);
    // With PRESSED_LERP at 0.5, 0.75 lies midway between white's 1 and a grey of 0.5.
    EXPECT_EQ(w.icon->color(), (engine::Color{0.75f, 0.75f, 0.75f, 1.f})) << "halfway to grey";
    w.setPressed(false);
    w.setAbilityAvailable(false, false);
    EXPECT_EQ(w.icon->color(), kGrey);
    EXPECT_EQ(w.cost->color(), kGrey);
    // Unavailable already: without force nothing is repainted.
    const engine::Color marker{1.f, 0.f, 1.f, 1.f};
    // A colour the widget does not use itself: if it survives the call, nothing was repainted.
    w.icon->setColor(marker);
    w.setAbilityAvailable(false, false);
    EXPECT_EQ(w.icon->color(), marker);
    w.setAbilityAvailable(false, true);
    EXPECT_EQ(w.icon->color(), kGrey) << "forced";
    // Locked: grey, no cost background, no dragging, even if it was available.
    w.setAbilityAvailable(true, false);
    // Dragging is switched on first, so the check after setupLocked proves that the lock turned it
    // off.
    w.draggable->setDragAllowed(true, std::nullopt);
    w.setupLocked();
    EXPECT_TRUE(w.isLocked());
    EXPECT_FALSE(w.available);
    EXPECT_FALSE(w.draggable->isDragAllowed());
    EXPECT_EQ(w.icon->color(), kGrey);
    w.setAbilityAvailable(true, true);
    EXPECT_EQ(w.icon->color(), kGrey) << "a locked ability stays grey";
}

TEST_F(HudWidgetsTest, TheLogNameIsTheEquipmentsOrNull) {
    build();
    BattleBloodAbility& w = widget();
    // Without equipment both getters must still answer: a placeholder name, and no auto-targeting.
    w.equipment = nullptr;
    EXPECT_EQ(w.getLogName(), "<null>");
    EXPECT_FALSE(w.isAutoTargetBloodAbility());
    w.equipment = equipment();
    EXPECT_EQ(w.getLogName(), equipment()->equipment->name);
    EXPECT_EQ(w.isAutoTargetBloodAbility(), equipment()->equipment->autoTarget);
}

TEST_F(HudWidgetsTest, EachBloodAbilitysTooltipShowsTheBoardsEquipmentPanelHalfASecondAfterTheHover) {
    build();
    AbilityTooltipCoreUI* panel = refs().equipmentAbilityTooltipCoreUI.get();
    ASSERT_NE(panel, nullptr);
    for (const bool isPlayer : {true, false})
        for (const auto& w : side(isPlayer).abilities) {
            ASSERT_NE(w->tooltipCore.get(), nullptr);
            EXPECT_EQ(w->tooltip.get(), w->tooltipCore.get());
            EXPECT_EQ(w->tooltipCore->tooltipUI.get(), panel) << "one panel for the board";
        }
    BattleBloodAbility& w = widget();
    const auto e = equipment();
    ASSERT_NE(e, nullptr);
    e->equipment->abilityDescriptionLongKey = "Strikes twice";
    w.setup(*board.a, e);
    AbilityTooltipCore& core = *w.tooltipCore;
    EXPECT_EQ(core.equipmentInstance, e);
    EXPECT_EQ(core.gameUser, board.a);
    EXPECT_FLOAT_EQ(core._timeToShowMobile, 0.5f) << "the set-up's delay, also on a phone";
    core.setToShow();
    // Four frames of 0.1 s reach 0.4 s, short of the 0.5 s delay; three more reach 0.7 s, clear of
    // any rounding at the limit.
    frames(4, 0.1);
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "not before 0.5 s";
    frames(3, 0.1);
    EXPECT_TRUE(w.isTooltipVisible());
    EXPECT_TRUE(panel->gameObject().activeSelf());
    // The shared panel hangs under the widget that is showing it at the moment.
    EXPECT_EQ(panel->gameObject().parent(), &w.gameObject());
    EXPECT_EQ(panel->title->text(), e->equipment->nameTranslated());
    EXPECT_EQ(panel->equipmentInstance, e);
    core.hide();
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(HudWidgetsTest, AManaOrbIsWhiteWhenAvailableAndGreyOtherwise) {
    engine::GameObject* object = engine::GameObject::createUI("Orb", world.canvas);
    auto* orb = object->addComponent<BattleManaOrbUI>();
    orb->image = object->addComponent<engine::Image>();
    // The orb counts as available from the start, so setAvailable(true) is no change and must
    // leave this tint alone; white appears only on the way back from grey.
    orb->image->setColor({0.1f, 0.2f, 0.3f, 1.f});
    orb->setAvailable(true);
    EXPECT_EQ(orb->image->color(), (engine::Color{0.1f, 0.2f, 0.3f, 1.f})) << "no change";
    orb->setAvailable(false);
    EXPECT_EQ(orb->image->color(), kGrey);
    orb->setAvailable(true);
    EXPECT_EQ(orb->image->color(), engine::Color::white());
}

}  // namespace
}  // namespace qm
