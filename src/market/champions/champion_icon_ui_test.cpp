/*
 * Checks which sprite or card each portrait look asks for, by replacing the drawing hooks with
 * recorders so that no art is loaded. The fixture provides one champion, one skin of that champion
 * and one portrait image, and both drawing hooks append to one shared list of names. The tests
 * draw, then compare the whole list with what they expect, so a second, unwanted load fails as
 * well. Because the list outlives a single draw, it has to be cleared between draws.
 */
#include "market/champions/champion_icon_ui.h"

#include <gtest/gtest.h>

#include "core/content/card_reference.h"
#include "core/content/champion.h"
#include "core/content/cosmetic.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/buying_test_fixture.h"

namespace qm {
namespace {

class ChampionIconTest : public testing::BuyingTest {
  protected:
    void SetUp() override {
        BuyingTest::SetUp();
        // The dot and the extension in the image name matter: the expected names use vessa alone
        // for portraits, champion.vessa.png for the card and champion_large.vessa_large for the
        // mission brief.
        setList("Champion", R"([{"idString": "c_vessa", "name": "Vessa", "cardType": "CHAMPION",
            "itemType": "Champion", "_image": "champion.vessa.jpg"}])");
        skin = std::make_shared<Cosmetic>();
        skin->idString = "skin_frost";
        skin->image = "frost";
        skin->champion = std::make_shared<CardReference>("c_vessa");
        // Knows one skin and answers null for other ids, which is how the skin_none case reaches
        // the default look.
        UiHooks::current().getCosmetic = [this](const std::string& id) {
            return id == skin->idString ? skin : nullptr;
        };
        // Notes the name and ignores the callback it is given, so nothing that waits for a
        // finished load runs in these tests.
        UiHooks::current().setSprite = [this](const std::string& name, engine::Image*,
                                              std::function<void(engine::Image*)>, bool) {
            loaded.push_back(name);
        };
        // Card art takes a separate hook. The "card " prefix shows which hook was used, and the
        // appended skin id shows that the cosmetic was passed along.
        UiHooks::current().setCardSpriteNormal = [this](const std::string& name, engine::Image*,
                                                        const Cosmetic* cosmetic) {
            loaded.push_back("card " + name + (cosmetic ? " " + cosmetic->idString : ""));
        };
        auto* image = engine::UiFactory::image("Portrait", world.canvas);
        icon = image->gameObject().addComponent<ChampionIconUI>();
        icon->_image = image;
    }

    std::shared_ptr<Cosmetic> skin;
    std::vector<std::string> loaded;
    ChampionIconUI* icon = nullptr;
};

TEST_F(ChampionIconTest, EachStyleLoadsItsSpriteAndOnlyMissionBriefDropsTheSkin) {
    using T = ChampionIconUI::type;
    struct Case {
        const char* name;
        T style;
        std::string cosmetic;
        std::string expected;
    } cases[] = {
        {.name = "collection, skinned",
         .style = T::CollectionChamp,
         .cosmetic = "skin_frost",
         .expected = "vessa_frost_large[portraitSquare]"},
        {.name = "card art with the skin",
         .style = T::Card,
         .cosmetic = "skin_frost",
         .expected = "card champion.vessa.png skin_frost"},
        {.name = "big card, default look",
         .style = T::CardBig,
         .cosmetic = "",
         .expected = "champ_portrait_vessa[main]"},
        {.name = "icon, skinned",
         .style = T::Icon,
         .cosmetic = "skin_frost",
         .expected = "vessa_frost_ui_collection_champ_portrait"},
        {.name = "mission brief never wears the skin; dots in the image name kept",
         .style = T::MissionBrief,
         .cosmetic = "skin_frost",
         .expected = "champion_large.vessa_large[missionBrief]"},
        {.name = "an unknown cosmetic id is the default look",
         .style = T::Icon,
         .cosmetic = "skin_none",
         .expected = "champ_portrait_vessa[main]"},
    };
    const auto vessa = ChampionsManager::getChampion("c_vessa");
    ASSERT_TRUE(vessa);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loaded.clear();
        icon->_type = c.style;
        // Switched off before each draw so that the check below proves this style's own call
        // turned it on, not an earlier case.
        icon->_image->setPreserveAspect(false);
        icon->init(*vessa, c.cosmetic);
        EXPECT_EQ(loaded, std::vector<std::string>{c.expected});
        EXPECT_TRUE(icon->_image->preserveAspect());
    }
}

TEST_F(ChampionIconTest, ASkinIsDrawnThroughItsOwnChampion) {
    engine::Image* image = icon->_image.get();
    ChampionIconUI::setSprite(*skin, image, ChampionIconUI::type::Icon);
    EXPECT_EQ(loaded, std::vector<std::string>{"vessa_frost_ui_collection_champ_portrait"});
    loaded.clear();
    // Points the same skin at an id that the champion list lacks. The recorder was cleared just
    // before, so an empty list can only mean that this second call drew nothing.
    skin->champion = std::make_shared<CardReference>("c_nobody");
    ChampionIconUI::setSprite(*skin, image, ChampionIconUI::type::Icon);
    EXPECT_TRUE(loaded.empty()) << "a skin of an unknown champion draws nothing";
}

}  // namespace
}  // namespace qm
