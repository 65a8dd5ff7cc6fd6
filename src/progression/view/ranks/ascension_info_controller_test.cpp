/*
 * Opens the popup for one champion and compares its rows with what the level table should give:
 * check and dimming, the line of text, and ability or reward. open() builds the popup and its
 * rows; rowOf then turns a row's widgets into plain values. Ownership and champion data must be
 * set before open(), because init reads them while it fills the rows.
 */
#include "progression/view/ranks/ascension_info_controller.h"

#include <gtest/gtest.h>

#include "core/content/champion.h"
#include "core/content/card_reference.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "market/champions/champion_abilities_ui.h"
#include "progression/view/ranks/ascension_info_item.h"
#include "progression/view/ranks/ranks_test_fixture.h"
#include "progression/view/rewards_loader_ui.h"

namespace qm::testing {
namespace {

class AscensionTableTest : public RanksTest {
  protected:
    AscensionInfoController* open() {
        auto* popup = make<AscensionInfoController>("Ascension Info Popup");
        popup->init(std::dynamic_pointer_cast<Champion>(CardReference("ch_vessa").card()));
        step();
        return popup;
    }
    static bool shown(engine::GameObject* o) { return o && o->activeSelf(); }
    struct Row {
        bool checked;
        float alpha;
        std::string text;  // empty: hidden
        bool ability, reward;
    };
    // Hidden text is read as an empty string and a missing CanvasGroup as alpha 1, since
    // setUnlocked may be what adds the group.
    static Row rowOf(AscensionInfoItem& item) {
        const auto* group = item._content->getComponent<engine::CanvasGroup>();
        engine::Text* t = item._text.get();
        return {shown(item._check.get()), group ? group->alpha : 1.f,
                t->gameObject().activeSelf() ? t->text() : std::string(),
                shown(&item._abilitieUI->gameObject()), shown(&item._rewardLoader->gameObject())};
    }
};

TEST_F(AscensionTableTest, RowsShowWhatEachLevelBrings) {
    setOwned(4, 0);
    AscensionInfoController* popup = open();
    EXPECT_EQ(text(popup->_title.get()), "ASCENSION OF VESSA");
    ASSERT_EQ(popup->_items.size(), 6u);
    // The user's champion is at level 4, so levels 1 to 4 are checked at alpha 0.5 and levels 5
    // and 6 are not. Level 1 returns before its reward is looked at, hence no reward there.
    const Row expected[] = {
        {true, 0.5f, "Start!", false, false},
        {true, 0.5f, "", false, true},                  // gold only: no text
        {true, 0.5f, "Unlocks Howl", true, false},      // a second slot: the ability, not gold
        {true, 0.5f, "wolf", false, true},              // a card
        {false, 1.f, "Unlocks Flame", true, false},     // a third slot
        {false, 1.f, "Core Pack", false, true},         // a pack
    };
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        const Row row = rowOf(*popup->_items[i]);
        EXPECT_EQ(row.checked, expected[i].checked);
        EXPECT_FLOAT_EQ(row.alpha, expected[i].alpha);
        EXPECT_EQ(row.text, expected[i].text);
        EXPECT_EQ(row.ability, expected[i].ability);
        EXPECT_EQ(row.reward, expected[i].reward);
    }
    int hidden = 0;
    // Counted on the content's children, since _items holds just the six filled rows.
    for (engine::GameObject* child : popup->_contentItems->children())
        hidden += child->activeSelf() ? 0 : 1;
    EXPECT_EQ(hidden, kAscensionInfoRows - 6) << "rows past the table hide";
}

TEST_F(AscensionTableTest, AnUnownedChampionHasNoRowChecked) {
    AscensionInfoController* popup = open();
    for (const auto& item : popup->_items)
        EXPECT_FALSE(rowOf(*item).checked);
}

TEST_F(AscensionTableTest, ASlotWithoutBloodAbilityHidesTheLineWithAWarning) {
    // With a single slot there is nothing at index 1 for level 3, which asks for slot 2. That
    // level is _items[2] below.
    champions(R"([{"id": "u1", "reference": {"id": "eq_roar"}}])");
    engine::LogCapture log;
    AscensionInfoController* popup = open();
    const Row row = rowOf(*popup->_items[2]);
    EXPECT_FALSE(row.ability);
    EXPECT_TRUE(row.text.empty());
    EXPECT_FALSE(row.reward) << "never the level's reward";
    EXPECT_TRUE(log.contains("no blood ability for slot 2"));
}

}  // namespace
}  // namespace qm::testing
