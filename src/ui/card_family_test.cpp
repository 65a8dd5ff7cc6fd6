// The small views of the card family: blood ability icons, the reward stack counter and the card
// back flip.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "ui/blood_ability_ui.h"
#include "ui/card_back_counter_ref.h"
#include "ui/card_back_movable_content.h"
#include "ui/testing/card_view_fixture.h"

namespace qm {
namespace {

using testing::CardViewTest;

// Overrides one virtual answer of the base class. setup passes that answer on with the sprite
// request, so the icon keeps its own colours when the art arrives.
class BattleBloodButton : public BloodAbilityUI {
  public:
    bool overrideIconColor() const override { return false; }
};

class CardFamilyTest : public CardViewTest {
  protected:
    // Builds a view of type T in code instead of from a template. The icon, cost, infinity symbol
    // and lock are assigned before the view is returned, because setup and setLocked work on them.
    template <class T>
    T* iconView(const char* name) {
        auto* object = engine::UiFactory::object(name, canvas());
        auto* ui = object->addComponent<T>();
        ui->icon = engine::UiFactory::image("Icon", object);
        ui->cost = engine::UiFactory::text("Cost", object, "");
        ui->infinitySymbol = engine::UiFactory::image("Infinity", object);
        ui->lockIcon = engine::UiFactory::image("Lock", object);
        return ui;
    }
};

TEST_F(CardFamilyTest, BloodAbilityShowsCostOrInfinityAndItsArt) {
    struct Case {
        const char* name;
        bool passive;
        int blood;
        bool costShown;
        const char* cost;
    };
    // An active ability shows its cost, with negative values raised to 0, so -2 reads 0. A passive
    // one shows the infinity symbol instead, even though its blood value is 3.
    const Case cases[] = {
        {.name = "active", .passive = false, .blood = 3, .costShown = true, .cost = "3"},
        {.name = "active with a negative cost",
         .passive = false,
         .blood = -2,
         .costShown = true,
         .cost = "0"},
        {.name = "passive", .passive = true, .blood = 3, .costShown = false, .cost = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto eq = equipment();
        eq->passive = c.passive;
        eq->blood = c.blood;
        // The record is shared by the whole test, so it is emptied before each setup; otherwise
        // the check for exactly one request would fail from the second case on.
        spriteRequests.clear();
        BloodAbilityUI* ui = iconView<BloodAbilityUI>(c.name);
        ui->setup(*eq);
        EXPECT_EQ(ui->cost->gameObject().activeSelf(), c.costShown);
        EXPECT_EQ(ui->infinitySymbol->gameObject().activeSelf(), !c.costShown);
        EXPECT_EQ(ui->cost->text(), c.cost);
        ASSERT_EQ(spriteRequests.size(), 1u);
        // The name keeps its .png ending here, unlike card art, which is requested as a name with
        // [main].
        EXPECT_EQ(spriteRequests[0].name, "equipment_axe.png");
        EXPECT_TRUE(spriteRequests[0].overrideColor);
    }
    BattleBloodButton* button = iconView<BattleBloodButton>("Battle");
    spriteRequests.clear();
    button->setup(*equipment());
    ASSERT_EQ(spriteRequests.size(), 1u);
    EXPECT_FALSE(spriteRequests[0].overrideColor) << "the battle's button keeps its colours";
}

TEST_F(CardFamilyTest, LockedBloodAbilityIsGreyWithItsLock) {
    BloodAbilityUI* ui = iconView<BloodAbilityUI>("Locked");
    ui->setLocked(true);
    EXPECT_TRUE(ui->lockIcon->gameObject().activeSelf());
    // Locking halves the icon's brightness but leaves alpha at 1, so it turns grey and not
    // see-through. Unlocking must restore full brightness as well as hide the lock.
    EXPECT_FLOAT_EQ(ui->icon->color().r, 0.5f);
    EXPECT_FLOAT_EQ(ui->icon->color().a, 1.f);
    ui->setLocked(false);
    EXPECT_FALSE(ui->lockIcon->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ui->icon->color().r, 1.f);
    EXPECT_EQ(BloodAbilityUI::formatBloodCost(-5), "0");
    EXPECT_EQ(BloodAbilityUI::formatBloodCost(12), "12");
}

TEST_F(CardFamilyTest, StackCounterShowsTheBacksForMoreThanOne) {
    auto* object = engine::UiFactory::object("Reward", canvas());
    auto* counter = object->addComponent<CardBackCounterRef>();
    counter->_countText = engine::UiFactory::text("Count", object, "");
    counter->_cardContainer = engine::UiFactory::object("Container", object);
    counter->_back = engine::UiFactory::object("Back", object);
    struct Case {
        int count;
        bool stack;
    };
    // The back appears from a count of 2 upwards, while the text shows the number in each case,
    // including 0 and 1.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{7, true}}) {
        SCOPED_TRACE(c.count);
        counter->setCount(c.count);
        EXPECT_EQ(counter->_countText->text(), std::to_string(c.count));
        EXPECT_EQ(counter->_back->activeSelf(), c.stack);
    }
    CardInfoRefs* view = factory->instantiateCardBookSmall(ally(), canvas(), false);
    // The view is moved away from the origin first, so the zeros checked below can only come from
    // setCard, which hangs it under the container and resets its position.
    view->transform().setLocalPosition({40.f, 25.f, 0.f});
    counter->setCard(view->gameObject());
    EXPECT_EQ(view->gameObject().parent(), counter->_cardContainer.get());
    EXPECT_EQ(view->transform().localPosition().x, 0.f);
    EXPECT_EQ(view->transform().localPosition().y, 0.f);
}

TEST_F(CardFamilyTest, CardBackFlipCallsItsStoredCallbacks) {
    auto* object = engine::UiFactory::object("Back", canvas());
    auto* flip = object->addComponent<CardBackMovableContent>();
    int shown = 0, finished = 0;
    // turn stores both callbacks, and the animator events below call them. They capture local
    // counters by reference, so they may run only while this test's variables exist.
    flip->turn([&shown] { ++shown; }, [&finished] { ++finished; });
    flip->onAnimatorTurnShowFX();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(finished, 0);
    flip->onAnimatorTurnFinish();
    // The second finish event is deliberate: a callback that was dropped after its first use would
    // leave the count at 1 instead of 2.
    flip->onAnimatorTurnFinish();
    EXPECT_EQ(finished, 2) << "the callbacks stay stored";
}

}  // namespace
}  // namespace qm
