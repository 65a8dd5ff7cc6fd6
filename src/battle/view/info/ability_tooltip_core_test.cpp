/*
 * Drives the equipment hover element and its panel on a hand-wired canvas. The fixture links one
 * hover component to one panel, and the tests feed them equipments from a small factory, either
 * through the hover component or straight into the panel. Results are read back from the panel's
 * texts and active flags. The level lookup is a static shared by the whole process, so it is
 * installed before each test and cleared after it.
 */
#include "battle/view/info/ability_tooltip_core.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/rules_fixture.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/content/equipment.h"
#include "core/text/text_test_fixture.h"
#include "engine/game_object.h"
#include "engine/log_capture.h"
#include "engine/text/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_test_world.h"

namespace qm {
namespace {

using engine::UiFactory;

class EquipmentTooltipTest : public testing::TextFixture {
  protected:
    engine::testing::UiWorld world;
    engine::LogCapture log;
    AbilityTooltipCore* tooltip = nullptr;
    AbilityTooltipCoreUI* panel = nullptr;

    void SetUp() override {
        TextFixture::SetUp();
        // In the last text one icon stands between spaces and the other right before a full stop,
        // so a replacement that swallows a neighbouring character shows up.
        loadEnglish({{"abilitie_tooltip_unlock", "Unlocks at level {0}"},
                     {"equip_long", "Strike twice"},
                     {"equip_placeholders", "Heal 10 {Health} and gain +1 {Power}."}});
        engine::GameObject* element = UiFactory::object("Blood", world.canvas, {80.f, 80.f});
        tooltip = element->addComponent<AbilityTooltipCore>();
        engine::GameObject* panelObject = UiFactory::object("Panel", world.canvas, {300.f, 200.f});
        panel = panelObject->addComponent<AbilityTooltipCoreUI>();
        panel->_text = UiFactory::text("Text", panelObject, "");
        panel->lockTooltipText = UiFactory::text("Lock", panelObject, "");
        panel->lockedContentArea = UiFactory::object("Locked", panelObject, {300.f, 60.f});
        // Starting switched off means that an active panel in a test was switched on by the
        // tooltip.
        panelObject->setActive(false);
        tooltip->tooltipUI = panel;
        // Five levels per ability keep the level apart from the bare count: step 2 must print 10,
        // not 2.
        AbilityTooltipCoreUI::levelUnlockingAbilities = [](int abilities) { return abilities * 5; };
    }
    void TearDown() override {
        // The static outlives the fixture, so the lambda would otherwise carry over into later
        // tests.
        AbilityTooltipCoreUI::levelUnlockingAbilities = nullptr;
        TextFixture::TearDown();
    }
    // Takes a text key, not the text itself; an empty key makes an equipment without long text.
    // Each call builds a new instance with its own definition, even for equal arguments.
    static std::shared_ptr<EquipmentInstance> equipment(const std::string& longKey, bool locked) {
        auto definition = std::make_shared<Equipment>();
        definition->name = "Blade";
        definition->abilityDescriptionLongKey = longKey;
        auto instance = std::make_shared<EquipmentInstance>();
        instance->equipment = definition;
        instance->locked = locked;
        return instance;
    }
};

TEST_F(EquipmentTooltipTest, AnEquipmentWithoutLongTextShowsNothing) {
    tooltip->init(nullptr, equipment("", false));
    EXPECT_FLOAT_EQ(tooltip->_timeToShow, 0.5f);
    EXPECT_FLOAT_EQ(tooltip->_timeToShowMobile, 0.5f);
    tooltip->show();
    EXPECT_TRUE(log.contains(AbilityTooltipCore::EMPTY_DESCRIPTION));
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_FALSE(panel->isVisible());

    // The same component is set up a second time, so the refused show before it must not block
    // this one.
    tooltip->init(nullptr, equipment("equip_long", false));
    tooltip->show();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->_text->text(), "Strike twice");
    // The panel was built under the canvas; showing it moves it under the hovered element.
    EXPECT_EQ(panel->gameObject().parent(), &tooltip->gameObject());
}

// Rules texts name their icons as placeholders; the panel and the hover text show the icons in
// their place, with no brace left over.
TEST_F(EquipmentTooltipTest, IconPlaceholdersOfTheRulesTextBecomeIconsWithoutBraces) {
    auto blade = equipment("equip_placeholders", false);
    panel->init(nullptr, blade, true, false);
    tooltip->init(nullptr, blade);
    // The returned panel is not needed, but the call has to come before the tooltip's `_text` is
    // read below.
    tooltip->getTooltipUI();
    const std::pair<const char*, std::string> shown[] = {{"the panel", panel->_text->text()},
                                                         {"the hover text", tooltip->_text}};
    for (const auto& [where, text] : shown) {
        SCOPED_TRACE(where);
        // Looks for either brace alone, so a half-replaced placeholder fails too.
        EXPECT_EQ(text.find_first_of("{}"), std::string::npos) << text;
        engine::RichText rich;
        rich.parse(text, true);
        EXPECT_EQ(rich.sprites, (std::vector<std::string>{"Health", "Power"})) << text;
        std::string words;
        // A sprite index of zero or more marks an icon, and the rest are characters, all ASCII
        // here, so the narrowing cast loses nothing. The spaces around a removed icon remain,
        // hence the two after "10".
        for (const engine::Glyph& g : rich.glyphs)
            if (g.sprite < 0)
                words += static_cast<char>(g.codePoint);
        EXPECT_EQ(words, "Heal 10  and gain +1 .") << text;
    }
}

TEST_F(EquipmentTooltipTest, ALockedEquipmentNamesTheLevelOfItsUnlockStep) {
    fixture::Board board = fixture::makeBoard(Json::object());
    auto champion = board.a->champion();
    ASSERT_NE(champion, nullptr);
    auto first = equipment("equip_long", true);
    auto second = equipment("equip_long", true);
    champion->equipmentInstances = {first, second};
    struct Case {
        const char* name;
        std::shared_ptr<EquipmentInstance> equipment;
        const GameUser* user;
        int step;
    };
    // The third equipment has the same contents as `first` but expects step 2 instead of 1, so the
    // list is matched by object and not by value.
    const Case cases[] = {
        {"the second in the list unlocks with the second step", second, board.a, 2},
        {"the first with the first", first, board.a, 1},
        {"one missing from the list counts as the second", equipment("equip_long", true), board.a,
         2},
        {"no side at all counts as the second", first, nullptr, 2},
    };
    // One panel serves all the cases, so each init must overwrite the level left by the one
    // before: 10, 5, 10, 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AbilityTooltipCoreUI::unlockStep(c.user, *c.equipment), c.step);
        panel->init(c.user, c.equipment, false, false);
        EXPECT_EQ(panel->lockTooltipText->text(),
                  "Unlocks at level " + std::to_string(c.step * 5));
        EXPECT_TRUE(panel->lockedContentArea->activeSelf());
    }
}

}  // namespace
}  // namespace qm
