/*
 * Checks the realm button on bare objects built in code, without a template. One test follows
 * setup into the sprite request and tooltip, the other follows a click into the lock, the callback
 * and the shared canvas group.
 */
#include "progression/view/ranks/ascension_realm_button.h"

#include <gtest/gtest.h>

#include "core/content/lore.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_factory.h"
#include "progression/view/ranks/ranks_test_fixture.h"
#include "ui/tooltip_core.h"

namespace qm::testing {
namespace {

class AscensionRealmButtonTest : public RanksTest {
  protected:
    // No animator is assigned, so clicks in these tests also show that the button works without
    // one.
    AscensionRealmButton* button(bool withTip) {
        engine::GameObject* made = engine::UiFactory::object("Realm", world.canvas);
        auto* b = made->addComponent<AscensionRealmButton>();
        b->icon = engine::UiFactory::image("Icon", made);
        if (withTip)
            made->addComponent<TooltipCore>();
        return b;
    }
    static std::shared_ptr<Lore> realm(const char* name, const char* image) {
        auto lore = std::make_shared<Lore>();
        lore->name = name;
        lore->image = image;
        return lore;
    }
};

TEST_F(AscensionRealmButtonTest, SetupShowsTheRealmsImageAndDescribesItInTheTooltip) {
    // The key is lower case while the realm below is "Emberfall", so the text is found only if
    // setup lowers the name.
    setTexts({{"realm_description_emberfall", "The burning realm"}});
    AscensionRealmButton* b = button(true);
    b->setup(realm("Emberfall", "realm_emberfall"), {}, nullptr);
    EXPECT_EQ(b->realmName, "Emberfall");
    EXPECT_EQ(spritesAsked, std::vector<std::string>{"realm_emberfall"});
    ASSERT_NE(b->icon->sprite(), nullptr);
    EXPECT_EQ(b->getComponent<TooltipCore>()->_text, "The burning realm")
        << "the key is the realm's name in lower case";

    // The same realm without a tooltip component: setup must fill one that exists, never create
    // it.
    AscensionRealmButton* plain = button(false);
    plain->setup(realm("Emberfall", "realm_emberfall"), {}, nullptr);
    EXPECT_EQ(plain->getComponent<TooltipCore>(), nullptr) << "no tooltip is added";
    AscensionRealmButton* none = button(true);
    none->setup(nullptr, {}, nullptr);
    // The count of 2 comes from the first two buttons; the null realm must not add a third
    // request.
    EXPECT_EQ(spritesAsked.size(), 2u) << "no realm, no image";
}

TEST_F(AscensionRealmButtonTest, AClickStopsFurtherClicksAndHandsTheButtonOver) {
    AscensionRealmButton* b = button(false);
    std::vector<AscensionRealmButton*> clicked;
    b->setup(realm("Emberfall", "realm_emberfall"),
             [&clicked](AscensionRealmButton& who) { clicked.push_back(&who); }, nullptr);
    // Setup alone must not create the group; the click below does, through canvasGroup().
    EXPECT_EQ(b->getComponent<engine::CanvasGroup>(), nullptr) << "a group only when asked for";
    b->onClick();
    EXPECT_EQ(clicked, std::vector<AscensionRealmButton*>{b});
    engine::CanvasGroup* group = b->getComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->interactable);
    b->setAlpha(0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EXPECT_EQ(&b->canvasGroup(), group) << "the same group, not a second one";
}

}  // namespace
}  // namespace qm::testing
