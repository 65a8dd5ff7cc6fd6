/*
 * Leaves a derived test with a ready CardFactory in factory. SetUp() installs the sprite hook and
 * the content lists before it creates the factory, then fills in the factory's art. A test builds
 * cards from the JSON helpers, lets views ask for sprites, inspects spriteRequests and calls
 * deliverSprites() to finish the loads. The hook points at the fixture, so TearDown() restores the
 * defaults.
 */
#pragma once
// Test support for card views: a UI world on the manual clock with our card templates, the
// factory built from "CardFactory" with every art sprite made in memory, content lists served
// from memory (realms and rarity rows by default), and a sprite hook that records each request
// and delivers it when the test says so.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/rules/state/fighting_cards.h"
#include "core/content/ally.h"
#include "core/content/card_test_support.h"
#include "core/content/champion.h"
#include "core/content/equipment.h"
#include "core/content/record_json.h"
#include "core/content/record_mapping.h"
#include "core/content/relic.h"
#include "core/content/spell.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_world.h"
#include "ui/card_battle_refs.h"
#include "ui/card_factory.h"
#include "ui/card_view_templates.h"
#include "ui/ui_hooks.h"

namespace qm::testing {

// "Shadow" and "shadow" differ only in case and have different images, so a lookup by name shows
// which of the two rows it picks.
inline const char* kRealms = R"([
  {"idString": "lore_order", "name": "Order", "image": "realm_order"},
  {"idString": "lore_shadow", "name": "Shadow", "image": "realm_shadow"},
  {"idString": "lore_lower", "name": "shadow", "image": "realm_lower"},
  {"idString": "lore_nature", "name": "Nature", "image": "realm_nature"}
])";

// RARE appears twice, with 3 and 5 stars, so a lookup by rarity shows which row wins. The orders
// 0, 2, 3, 7 and 9 have gaps, so an order cannot pass for a row index, and the stars do not rise
// steadily with them.
inline const char* kRarities = R"([
  {"idString": "r_common", "order": 0, "starsAmount": 1, "rarity": "COMMON"},
  {"idString": "r_rare", "order": 2, "starsAmount": 3, "rarity": "RARE"},
  {"idString": "r_rare_again", "order": 3, "starsAmount": 5, "rarity": "RARE"},
  {"idString": "r_soul", "order": 7, "starsAmount": 2, "rarity": "SOUL_RARITY"},
  {"idString": "r_many", "order": 9, "starsAmount": 9, "rarity": "MANY"}
])";

// One call of the sprite hook, kept until deliverSprites() answers it. The image is held by
// reference and checked on delivery, so a request without an image is skipped.
struct SpriteRequest {
    std::string name;
    engine::Ref<engine::Image> image;
    bool overrideColor = false;
};

class CardViewTest : public ContentTest {
  protected:
    engine::testing::UiWorld world;
    std::vector<SpriteRequest> spriteRequests;
    CardFactory* factory = nullptr;

    void SetUp() override {
        ContentTest::SetUp();
        // Starts from the default hooks, so nothing set by an earlier test remains beside the
        // sprite hook installed next.
        UiHooks::restoreDefaults();
        UiHooks::current().setSprite = [this](const std::string& name, engine::Image* image,
                                              std::function<void(engine::Image*)>, bool over) {
            // The image turns fully transparent until its sprite is delivered, so a test can tell
            // a pending icon from a loaded one. The completion callback is ignored, and a request
            // with a null image is still recorded.
            if (image)
                image->setColor({0.f, 0.f, 0.f, 0.f});
            spriteRequests.push_back({name, image, over});
        };
        if (withRealms)
            setList("Lore", kRealms);
        if (withRarities)
            setList("Rarity", kRarities);
        // The templates have to be registered before instantiate() can find "CardFactory" by name.
        registerCardViewTemplates();
        engine::GameObject* object = world.engine.instantiate("CardFactory");
        factory = object ? object->getComponent<CardFactory>() : nullptr;
        // A failed assertion returns from SetUp() here, so makeArt() is not reached with a null
        // factory.
        ASSERT_NE(factory, nullptr);
        makeArt(*factory);
    }
    void TearDown() override {
        UiHooks::restoreDefaults();
        ContentTest::TearDown();
    }

    // Every sprite the factory names, made in memory with the name it was asked by.
    static void makeArt(CardFactory& f) {
        for (CardSize size :
             {CardSize::SMALL, CardSize::NORMAL, CardSize::LARGE, CardSize::SIMPLE}) {
            CardAssetsTemplate& assets = f.getAssetsTemplate(size);
            for (RealmSpritesTemplate* realm : assets.realms()) {
                realm->background = engine::Sprite::create(realm->backgroundName, 8, 8);
                realm->realmIcon = engine::Sprite::create(realm->realmIconName, 8, 8);
            }
            // Names and icons are matched by index, so rarityIcons needs at least as many slots as
            // there are names.
            for (std::size_t i = 0; i < assets.rarityIconNames.size(); ++i)
                assets.rarityIcons[i] = engine::Sprite::create(assets.rarityIconNames[i], 8, 8);
        }
    }

    // Shows every requested sprite, as the asset manager does once they load.
    void deliverSprites() {
        for (auto& r : spriteRequests)
            if (engine::Image* image = r.image.get()) {
                image->setSprite(engine::Sprite::create(r.name, 4, 4));
                // Only requests that asked for it turn white. The others get their sprite but keep
                // their colour, which is still transparent unless the view has set one.
                if (r.overrideColor)
                    image->setColor(engine::Color::white());
            }
        // Forgets the answered requests, so a second call delivers only what was asked for since.
        spriteRequests.clear();
    }

    template <class T>
    static std::shared_ptr<T> card(const std::string& json) {
        return fromJsonText<std::shared_ptr<T>>(json);
    }
    // Realm and rarity are pasted into the JSON unescaped, so they must not contain quotes or
    // backslashes. The realm is an id such as "lore_shadow", not a display name. ally(4, 1) gives
    // mana 4, strength 1 and the default health 5.
    static std::shared_ptr<Ally> ally(int mana = 3, int strength = 2, int health = 5,
                                      const std::string& realm = "lore_order",
                                      const std::string& rarity = "RARE") {
        return card<Ally>(
            R"({"idString": "ally_test", "name": "Test Footman", "nameKey": "ally_test_name",
            "cardType": "ALLY", "rarity": ")" +
            rarity + R"(", "mana": )" + std::to_string(mana) + R"(, "strength": )" +
            std::to_string(strength) + R"(, "health": )" + std::to_string(health) +
            R"(, "_image": "ally_risen_skeleton.jpg",
            "loreSpheres": [{"lore": {"refId": ")" +
            realm + R"("}}]})");
    }
    static std::shared_ptr<Spell> spell(int mana = 2) {
        return card<Spell>(R"({"idString": "spell_test", "name": "Test Bolt", "cardType": "SPELL",
            "rarity": "COMMON", "mana": )" +
                           std::to_string(mana) + R"(, "_image": "spell_bolt.jpg",
            "loreSpheres": [{"lore": {"refId": "lore_order"}}]})");
    }
    // The only card here that has a blood value besides its mana.
    static std::shared_ptr<Equipment> equipment() {
        return card<Equipment>(
            R"({"idString": "eq_test", "name": "Test Axe", "cardType": "EQUIPMENT",
            "rarity": "COMMON", "mana": 1, "blood": 2, "_image": "equipment_axe.jpg",
            "loreSpheres": [{"lore": {"refId": "lore_order"}}]})");
    }
    static std::shared_ptr<Relic> relic() {
        return card<Relic>(R"({"idString": "relic_test", "name": "Test Idol", "cardType": "RELIC",
            "rarity": "COMMON", "mana": 1, "_image": "relic_idol.jpg",
            "loreSpheres": [{"lore": {"refId": "lore_order"}}]})");
    }
    // Carries two realms, Order and Nature, where the other cards have one.
    static std::shared_ptr<Champion> championCard() {
        return card<Champion>(
            R"({"idString": "champion_test", "name": "Test Oren", "cardType": "CHAMPION",
            "rarity": "LEGEND_RARE", "mana": 0, "strength": 1, "health": 30, "_image": "champion_oren.jpg",
            "loreSpheres": [{"lore": {"refId": "lore_order"}}, {"lore": {"refId": "lore_nature"}}]})");
    }
    // The id is fixed, so two instances built here share "c1"; a test that needs to tell them
    // apart has to change one.
    static std::shared_ptr<CardInstance> instance(const std::shared_ptr<Card>& definition) {
        return CardInstance::BuildCardInstance("c1", *definition, false);
    }
    // Filled in by hand, without BuildCardInstance(): the realms are taken over from the
    // definition, and current and maximum health both equal its 30, so the champion starts unhurt.
    static std::shared_ptr<CardInstanceChampion> champion() {
        auto c = std::make_shared<CardInstanceChampion>();
        c->id = "hero";
        c->card = championCard();
        c->level = 2;
        c->maxHealth = 30;
        c->healthCurrent = 30;
        c->loreSpheres = c->card->loreSpheres;
        return c;
    }

    engine::GameObject* canvas() { return world.canvas; }
    void frame() { world.engine.step(1.0 / 60.0); }

    // SetUp() reads both flags, so a derived fixture has to clear them before it calls the base
    // SetUp(); later changes have no effect.
    bool withRealms = true;
    bool withRarities = true;
};

}  // namespace qm::testing
