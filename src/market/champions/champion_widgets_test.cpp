/*
 * Drives the champion widgets against a small content set: one champion with two realms and three
 * abilities, and a four-level ascension table. The fixture loads that content; the tests build
 * bare widgets under the canvas, call init or a setup function, then read back active flags,
 * sprites and texts. Ownership sits in the shared user inventory, so a test that needs an owned
 * champion calls ownChampion before the widget is set up. Slot expectations follow from the
 * ascension table, realm expectations from the champion's own spheres plus an optional third
 * realm.
 */
#include <gtest/gtest.h>

#include "core/content/champion.h"
#include "core/services/notification_manager.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"
#include "engine/log_capture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/buying_test_fixture.h"
#include "market/champions/champion_abilities_ui.h"
#include "market/champions/champion_grid.h"
#include "market/champions/champion_panel_ui.h"
#include "market/champions/champion_realms_ui.h"
#include "ui/tooltip_base.h"
#include "ui/tooltip_core.h"

namespace qm {
namespace {

class ChampionWidgetsTest : public testing::BuyingTest {
  protected:
    void SetUp() override {
        BuyingTest::SetUp();
        // Vessa uses the first two realms only, which leaves l_wild free to serve as a third
        // realm.
        setList("Lore", R"([{"idString": "l_order", "name": "Order", "image": "icon_order"},
            {"idString": "l_chaos", "name": "Chaos", "image": "icon_chaos"},
            {"idString": "l_wild", "name": "Wild", "image": "icon_wild"}])");
        setList("Equipment", R"([{"idString": "e1", "name": "Roar", "nameKey": "roar_name"},
            {"idString": "e2", "name": "Howl", "nameKey": "howl_name"},
            {"idString": "e3", "name": "Bite", "nameKey": "bite_name"}])");
        // Each equipment's reference id must match an idString of the Equipment list above. Their
        // order is the slot order: Roar in slot 0, Howl in slot 1, Bite in slot 2.
        setList("Champion", R"([{"idString": "c_vessa", "name": "Vessa", "cardType": "CHAMPION", "itemType": "Champion",
            "loreSpheres": [{"lore": {"refId": "l_order"}}, {"lore": {"refId": "l_chaos"}}],
            "equipments": [{"id": "u1", "reference": {"id": "e1", "name": "Roar"}},
                           {"id": "u2", "reference": {"id": "e2", "name": "Howl"}},
                           {"id": "u3", "reference": {"id": "e3", "name": "Bite"}}]}])");
        // The equipments column is the total number of open slots at a level, not the number
        // added. With 1, 1, 2, 3 the second slot opens at level 3 and the third at level 4, which
        // is where the levels in the expected tooltips come from. Changing a row here shifts the
        // expectations of several tests.
        setList("ChampionAscension", R"([
            {"idString": "a1", "level": 1, "xpRequired": 0, "equipments": 1},
            {"idString": "a2", "level": 2, "xpRequired": 100, "equipments": 1},
            {"idString": "a3", "level": 3, "xpRequired": 250, "equipments": 2},
            {"idString": "a4", "level": 4, "xpRequired": 500, "equipments": 3, "finalLevel": true}])");
        setTexts({{"abilitie_tooltip_unlock", "Opens at level {0}"}, {"roar_name", "Roar"},
                  {"howl_name", "Howl"}, {"bite_name", "Bite"}, {"realm_order", "The Order"},
                  {"realm_wild", "The Wild"}});
        // Gives the image a sprite named after the request at once, so a test can tell which icon
        // was chosen by comparing sprite names without loading any art.
        UiHooks::current().setSprite = [](const std::string& name, engine::Image* image,
                                          std::function<void(engine::Image*)>, bool) {
            if (image)
                image->setSprite(engine::Sprite::create(name, 4, 4));
        };
        // The lookup has to follow setList, since it reads the champion from the content loaded
        // above.
        vessa = ChampionsManager::getChampion("c_vessa");
        ASSERT_TRUE(vessa);
    }

    std::shared_ptr<Champion> vessa;
};

// Raw pointers into objects that live under the canvas. They dangle once the widget is destroyed,
// so a test must not touch slots after that.
struct Widgets {
    ChampionAbilitiesUI* abilities = nullptr;
    std::vector<AbilitieUI*> slots;
};

// Builds the widget tree by hand: a parent with the abilities component and one child per slot,
// each with its own lock object and tooltip. The count may differ from the champion's three
// abilities, which is how the mismatch case is produced.
Widgets makeAbilities(engine::GameObject* parent, int count) {
    Widgets w;
    w.abilities = engine::UiFactory::object("Abilities", parent)->addComponent<ChampionAbilitiesUI>();
    for (int i = 0; i < count; ++i) {
        auto* object = engine::UiFactory::object("Ability" + std::to_string(i), &w.abilities->gameObject());
        auto* slot = object->addComponent<AbilitieUI>();
        slot->disabledFilter = engine::UiFactory::object("Locked", object);
        object->addComponent<TooltipCore>();
        slot->_tooltip = object->addComponent<AbilitieToolTip>();
        // The widget's list and the returned slots are filled in the same order, so slots[i] is
        // the widget's i-th ability.
        w.abilities->_abilities.emplace_back(slot);
        w.slots.push_back(slot);
    }
    return w;
}

// Two widgets are set up, one of them twice, to show that a repeated init does not register again:
// three init calls must leave two observers. A second registration would make a widget react twice
// to one post.
TEST_F(ChampionWidgetsTest, SlotsLockByLevelAndTheirTooltipsNameTheOpeningLevel) {
    ownChampion("c_vessa", 1);
    auto w = makeAbilities(world.canvas, 3);
    auto w2 = makeAbilities(world.canvas, 3);
    w.abilities->init(vessa);
    w.abilities->init(vessa);
    w2.abilities->init(vessa);
    EXPECT_EQ(NotificationManager::Instance()->observerCount(
                  NotificationManager::UPDATED_CHAMPION_ABILITIES),
              2u)
        << "one registration per widget however often init runs";
    struct Expect {
        bool locked;
        std::string tooltip;
    };
    const auto tooltipOf = [](AbilitieUI* slot) {
        return slot->gameObject().getComponent<TooltipCore>()->_text;
    };
    // An open slot ends after the blank line because these abilities have no description; a locked
    // one adds the opening level. At level 1 one slot is open, so Howl names level 3 and Bite
    // level 4.
    const Expect atLevel1[] = {
        {false, "<b><color=#1091FF>Roar</color></b>\n\n"},
        {true, "<b><color=#1091FF>Howl</color></b>\n\nOpens at level 3"},
        {true, "<b><color=#1091FF>Bite</color></b>\n\nOpens at level 4"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w.slots[i]->blocked(), atLevel1[i].locked);
        EXPECT_EQ(w.slots[i]->disabledFilter->activeSelf(), atLevel1[i].locked);
        EXPECT_EQ(tooltipOf(w.slots[i]), atLevel1[i].tooltip);
    }

    // The level is written straight onto the record, so the post below is what makes the widgets
    // look again. Level 3 opens two slots: index 1 unlocks and index 2 stays locked.
    inventory()->userChampions.front()->level = 3;
    NotificationManager::post(NotificationManager::UPDATED_CHAMPION_ABILITIES);
    for (auto* widgets : {&w, &w2}) {
        EXPECT_FALSE(widgets->slots[1]->blocked()) << "re-locked live, without a rebuild";
        EXPECT_TRUE(widgets->slots[2]->blocked());
    }
    // The count is read after one frame step, by which time the destroyed widget must have dropped
    // its registration. Two observers minus one leaves the surviving widget.
    engine::Object::destroy(&w2.abilities->gameObject());
    world.engine.step(1.0 / 60);
    EXPECT_EQ(NotificationManager::Instance()->observerCount(
                  NotificationManager::UPDATED_CHAMPION_ABILITIES),
              1u);
}

// Without a user record the slots follow level 1 of the table, which has one open slot.
TEST_F(ChampionWidgetsTest, AnUnownedChampionOpensTheFirstLevelsSlotsOnly) {
    auto w = makeAbilities(world.canvas, 3);
    w.abilities->init(vessa);
    EXPECT_FALSE(w.slots[0]->blocked());
    EXPECT_TRUE(w.slots[1]->blocked());
    EXPECT_TRUE(w.slots[2]->blocked());
}

// Level 4 opens all three abilities, but only two widgets exist. The third ability must be skipped
// with a log line, not written past the end of the list.
TEST_F(ChampionWidgetsTest, EmptyTooltipIsSwitchedOffAndExtraAbilitiesAreSkipped) {
    ownChampion("c_vessa", 4);
    auto w = makeAbilities(world.canvas, 2);
    w.slots[0]->_tooltip->_showDescription = false;
    // Capturing starts before init, because the mismatch is logged while the slots are being
    // filled.
    engine::LogCapture logs;
    w.abilities->init(vessa);
    EXPECT_FALSE(w.slots[0]->gameObject().getComponent<TooltipCore>()->enabled())
        << "open and without description: nothing to say";
    EXPECT_TRUE(w.slots[1]->gameObject().getComponent<TooltipCore>()->enabled());
    int lines = 0;
    // Counts matching lines instead of stopping at the first, so a warning repeated per slot would
    // fail the test too.
    for (const auto& line : logs.lines())
        lines += line.find("3 blood abilities for 2 widgets") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// The level is passed in and the champion is not owned here, so the user's inventory cannot
// explain the result. Level 3 opens two slots; the third is hidden altogether, where the user's
// own view would show it locked.
TEST_F(ChampionWidgetsTest, OpponentAbilitiesShowTheLevelsOpenSlots) {
    auto w = makeAbilities(world.canvas, 3);
    w.abilities->setChampionOpponentAbilities(vessa, 3);
    EXPECT_TRUE(w.slots[0]->gameObject().activeSelf());
    EXPECT_TRUE(w.slots[1]->gameObject().activeSelf());
    EXPECT_FALSE(w.slots[2]->gameObject().activeSelf());
    EXPECT_FALSE(w.slots[1]->blocked());
}

// The third icon needs both an owned champion and a deck whose third realm exists. The button
// stands in for it only at the final level, 4 in this table; at level 3 neither appears. For an
// unowned champion the button keeps the state it had, which is shown.
TEST_F(ChampionWidgetsTest, RealmIconsShowTheChampionsThenTheDecksThirdOrTheButton) {
    struct Case {
        const char* name;
        int ownedLevel;  // 0: not owned
        std::string thirdRealm;
        bool withDeck;
        std::vector<std::string> icons;  // shown sprites, in order
        bool buttonShown;
    } cases[] = {
        {.name = "not owned: the deck's third realm is not shown, the button untouched",
         .ownedLevel = 0, .thirdRealm = "l_wild", .withDeck = true,
         .icons = {"icon_order", "icon_chaos"}, .buttonShown = true},
        {.name = "owned with a deck's third realm: three icons, no button",
         .ownedLevel = 2, .thirdRealm = "l_wild", .withDeck = true,
         .icons = {"icon_order", "icon_chaos", "icon_wild"}, .buttonShown = false},
        {.name = "owned at the final level without a third realm: the button",
         .ownedLevel = 4, .thirdRealm = "", .withDeck = false,
         .icons = {"icon_order", "icon_chaos"}, .buttonShown = true},
        {.name = "a third realm naming none counts as none",
         .ownedLevel = 4, .thirdRealm = "l_nowhere", .withDeck = true,
         .icons = {"icon_order", "icon_chaos"}, .buttonShown = true},
        {.name = "owned below the final level: no button",
         .ownedLevel = 3, .thirdRealm = "", .withDeck = true,
         .icons = {"icon_order", "icon_chaos"}, .buttonShown = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ownership would otherwise carry over from the previous case and change the result of an
        // unowned one.
        inventory()->userChampions.clear();
        if (c.ownedLevel)
            ownChampion("c_vessa", c.ownedLevel);
        std::vector<engine::Ref<engine::Image>> icons;
        // Four icons are made although three are managed, so the last one can prove that it is
        // left alone.
        for (int i = 0; i < 4; ++i) {
            auto* icon = engine::UiFactory::image("Realm" + std::to_string(i), world.canvas);
            icon->gameObject().addComponent<TooltipCore>();
            icons.emplace_back(icon);
        }
        auto* button = engine::UiFactory::object("ThirdRealm", world.canvas);
        UserDeck deck(true, "c_vessa", "d1");
        deck.thirdRealm = c.thirdRealm;
        ChampionRealmsUI::setupLoreSphereIcons(icons, ChampionsManager::getUserChampion("c_vessa").get(),
                                               *vessa, c.withDeck ? &deck : nullptr, button);
        std::vector<std::string> shown;
        // Only the three managed icons are collected. An active icon without a sprite is listed as
        // "none", so it fails the comparison instead of crashing it.
        for (int i = 0; i < 3; ++i)
            if (icons[i]->gameObject().activeSelf())
                shown.push_back(icons[i]->sprite() ? icons[i]->sprite()->name : "none");
        EXPECT_EQ(shown, c.icons);
        EXPECT_TRUE(icons[3]->gameObject().activeSelf()) << "icons past the third are not managed";
        EXPECT_EQ(button->activeSelf(), c.buttonShown);
        EXPECT_EQ(icons[0]->gameObject().getComponent<TooltipCore>()->_text, "The Order");
    }
}

// One id for three images: the first shows it and the two left over must be hidden, not left with
// an empty picture.
TEST_F(ChampionWidgetsTest, SetRealmsShowsOneIconPerId) {
    auto* realms = engine::UiFactory::object("Realms", world.canvas)->addComponent<ChampionRealmsUI>();
    for (int i = 0; i < 3; ++i)
        realms->_images.emplace_back(engine::UiFactory::image("Realm" + std::to_string(i), world.canvas));
    realms->setRealms({"l_wild"});
    EXPECT_TRUE(realms->_images[0]->gameObject().activeSelf());
    EXPECT_EQ(realms->_images[0]->sprite()->name, "icon_wild");
    EXPECT_FALSE(realms->_images[1]->gameObject().activeSelf());
    EXPECT_FALSE(realms->_images[2]->gameObject().activeSelf());
}

// Three realm texts are wired for a champion with two realms, so the spare text must be switched
// off. The placeholder receives "Asc_1" or "Asc_3", not the bare number.
TEST_F(ChampionWidgetsTest, TheSelectorTipNamesTheLevelAndTheRealmsOnly) {
    setTexts({{"ascension_level", "Level {0}"}, {"realm_order", "The Order"},
              {"realm_chaos", "The Chaos"}});
    auto* object = engine::UiFactory::object("Tip", world.canvas);
    auto* tip = object->addComponent<ChampionGridItemZoom>();
    tip->_ascensionLevel = engine::UiFactory::text("Level", object, "");
    for (int i = 0; i < 3; ++i)
        tip->_realms.emplace_back(engine::UiFactory::text("Realm" + std::to_string(i), object, ""));
    struct Case {
        const char* name;
        int owned;  // 0: not owned
        const char* level;
    } cases[] = {{.name = "not owned: level 1", .owned = 0, .level = "Level Asc_1"},
                 {.name = "owned at 3", .owned = 3, .level = "Level Asc_3"}};
    // Nothing clears the inventory between the cases, so the unowned case has to stay first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.owned)
            ownChampion("c_vessa", c.owned);
        tip->init(*vessa);
        EXPECT_EQ(tip->_ascensionLevel->text(), c.level);
        EXPECT_EQ(tip->_realms[0]->text(), "The Order");
        EXPECT_EQ(tip->_realms[1]->text(), "The Chaos");
        EXPECT_TRUE(tip->_realms[1]->gameObject().activeSelf());
        EXPECT_FALSE(tip->_realms[2]->gameObject().activeSelf()) << "two realms, two texts";
    }
}

// Covers the setup that works on plain images and lock objects instead of ability widgets. Open
// slots come from the same table: level 3 gives two, so only the last lock shows. With two images
// for three abilities the call must change nothing.
TEST_F(ChampionWidgetsTest, BareAbilityImagesLockTheSlotsTheLevelKeepsShut) {
    struct Case {
        const char* name;
        int owned;  // 0: not owned
        int images;
        std::vector<bool> locks;  // empty: nothing touched
    } cases[] = {
        {.name = "not owned: one slot open", .owned = 0, .images = 3, .locks = {false, true, true}},
        {.name = "level 3 opens two", .owned = 3, .images = 3, .locks = {false, false, true}},
        {.name = "every slot open: no lock", .owned = 4, .images = 3, .locks = {false, false, false}},
        {.name = "fewer than three images", .owned = 0, .images = 2, .locks = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is handed over directly and never enters the inventory; the unowned cases
        // pass null instead, so their level 0 is never read.
        UserChampion record;
        record.level = c.owned;
        std::vector<engine::Ref<engine::Image>> images;
        std::vector<engine::Ref<engine::GameObject>> locks;
        for (int i = 0; i < c.images; ++i) {
            auto* slot = engine::UiFactory::object("Slot" + std::to_string(i), world.canvas);
            // Slots start hidden so that the test can see whether the setup switched them on. In
            // the two-image case they must still be hidden afterwards.
            slot->setActive(false);
            auto* image = engine::UiFactory::image("Image", slot);
            image->gameObject().addComponent<Tooltip>();
            images.emplace_back(image);
            locks.emplace_back(engine::UiFactory::object("Lock", slot));
        }
        ChampionPanelUI::setupChampionAbilities(images, locks, c.owned ? &record : nullptr, *vessa);
        for (int i = 0; i < c.images; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(images[i]->gameObject().parent()->activeSelf(), !c.locks.empty());
            if (!c.locks.empty()) {
                EXPECT_EQ(locks[i]->activeSelf(), c.locks[i]);
            }
        }
    }
}

}  // namespace
}  // namespace qm
