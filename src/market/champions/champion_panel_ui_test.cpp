/*
 * Runs the detail panel on a small set of content and checks what ownership and the favourite skin
 * change, then follows the buy click into the session and the market. The fixture wires real text,
 * image and object widgets to the panel, and a hook collects sprite names in place of loading
 * them. Calls to other screens are read back from the recorder as text lines. Widgets, inventory
 * and recorder are shared by the cases of a test, so they are reset before each one.
 */
#include "market/champions/champion_panel_ui.h"

#include <gtest/gtest.h>

#include "core/content/champion.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/buying_test_fixture.h"
#include "market/champions/champion_icon_ui.h"

namespace qm {
namespace {

class ChampionPanelTest : public testing::BuyingTest {
  protected:
    void SetUp() override {
        BuyingTest::SetUp();
        setList("Champion", R"([{"idString": "c_vessa", "name": "Vessa", "nameKey": "n_vessa",
            "descriptionKey": "d_vessa", "cardType": "CHAMPION", "itemType": "Champion", "strength": 3, "health": 31}])");
        // Two skins of one champion: the first serves as the default look, the second has a
        // translated name that replaces the description when it is the favourite.
        setList("Cosmetic", R"([
            {"idString": "v_default", "itemType": "Skin", "image": "", "champion": {"id": "c_vessa"}},
            {"idString": "v_frost", "itemType": "Skin", "image": "Frost", "nameKey": "frost_name", "champion": {"id": "c_vessa"}}])");
        setList("ChampionAscension", R"([{"idString": "a1", "level": 1, "xpRequired": 0, "equipments": 1}])");
        setTexts({{"n_vessa", "Vessa"}, {"d_vessa", "Queen of frost"}, {"frost_name", "Frostbound"}});
        auto* root = engine::UiFactory::object("Panel", world.canvas);
        // The realm and ability widgets stay unset, so init skips those parts and the sprite list
        // holds the portrait alone.
        panel = root->addComponent<ChampionPanelUI>();
        panel->_nameText = engine::UiFactory::text("Name", root, "");
        panel->_descriptionText = engine::UiFactory::text("Description", root, "");
        panel->_vfx_buy = engine::UiFactory::object("NotOwned", root);
        panel->_buyButton = engine::UiFactory::object("Buy", root);
        auto* portrait = engine::UiFactory::image("Portrait", root);
        panel->_championIcon = portrait->gameObject().addComponent<ChampionIconUI>();
        panel->_championIcon->_image = portrait;
        // The Icon look decides the sprite names expected below; another look would ask for
        // different ones.
        panel->_championIcon->_type = ChampionIconUI::type::Icon;
        auto* attack = engine::UiFactory::object("Attack", root)->addComponent<ChampionAtackUI>();
        attack->_textStrenght = engine::UiFactory::text("Strength", &attack->gameObject(), "-");
        attack->_textHealth = engine::UiFactory::text("Health", &attack->gameObject(), "-");
        panel->_championAttack = attack;
        // Collects the requested names without running the callback.
        UiHooks::current().setSprite = [this](const std::string& name, engine::Image*,
                                              std::function<void(engine::Image*)>, bool) {
            sprites.push_back(name);
        };
    }

    ChampionPanelUI* panel = nullptr;
    std::vector<std::string> sprites;
};

TEST_F(ChampionPanelTest, OwnershipDecidesTheBuyLookTheBarAndTheStats) {
    struct Case {
        const char* name;
        bool owned;
        std::string favourite;
        std::string description;
        std::string sprite;
    } cases[] = {
        {.name = "unowned, default look", .owned = false, .favourite = "",
         .description = "Queen of frost", .sprite = "champ_portrait_vessa[main]"},
        {.name = "owned, the default skin as favourite", .owned = true, .favourite = "v_default",
         .description = "Queen of frost", .sprite = "champ_portrait_vessa[main]"},
        {.name = "owned, another skin as favourite: its name", .owned = true, .favourite = "v_frost",
         .description = "Frostbound", .sprite = "vessa_Frost_ui_collection_champ_portrait"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ownership and favourites are cleared first, so each case starts from an unowned champion
        // with no favourite, whatever the case before it set.
        inventory()->userChampions.clear();
        inventory()->favoriteCosmetics.clear();
        if (c.owned)
            ownChampion("c_vessa", 1);
        if (!c.favourite.empty())
            inventory()->favoriteCosmetics = {c.favourite};
        // Cleared after the inventory is prepared and right before init, so the lines compared
        // below come from init alone.
        engine::Recorder::current().clear();
        sprites.clear();
        // Puts the placeholder back, because init leaves the stats alone for an unowned champion
        // and numbers from an owned case would otherwise remain.
        panel->_championAttack->_textStrenght->setText("-");
        panel->_championAttack->_textHealth->setText("-");
        panel->init(ChampionsManager::getChampion("c_vessa"), nullptr);
        EXPECT_EQ(panel->_buyButton->activeSelf(), !c.owned);
        EXPECT_EQ(panel->_vfx_buy->activeSelf(), !c.owned);
        EXPECT_EQ(recordedLines({"ascension init"}),
                  std::vector<std::string>{c.owned ? "ascension init c_vessa" : "ascension init"})
            << "no record for an unowned champion: the bar stands at level 1";
        EXPECT_EQ(panel->_nameText->text(), "Vessa");
        EXPECT_EQ(panel->_descriptionText->text(), c.description);
        // One entry is expected, so a portrait loaded twice would fail too. The skin's image name
        // keeps its capital letter, as in vessa_Frost_ui_collection_champ_portrait.
        EXPECT_EQ(sprites, std::vector<std::string>{c.sprite});
        // The owned cases show the card's values, 3 and 31; the unowned case must still show the
        // placeholder.
        EXPECT_EQ(panel->_championAttack->_textStrenght->text(), c.owned ? "3" : "-");
        EXPECT_EQ(panel->_championAttack->_textHealth->text(), c.owned ? "31" : "-");
    }
}

TEST_F(ChampionPanelTest, BuyStoresTheChampionAndOpensTheChampionTab) {
    // The click handler takes no argument and reads the champion stored by init, so the panel has
    // to be shown first.
    panel->show(ChampionsManager::getChampion("c_vessa"), nullptr);
    // Drops what show recorded, which leaves the click's own line to compare.
    engine::Recorder::current().clear();
    panel->onClickBuyChampion();
    // The session is asked by type, the same way a reader of the stored champion would get it.
    const auto stored = DataStore::session().GetData<Champion>();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->idString, "c_vessa");
    EXPECT_EQ(recordedLines({"open"}), std::vector<std::string>{"open MARKET_CHAMPIONS"});
}

}  // namespace
}  // namespace qm
