/*
 * Checks the popup from the stored pack to the closing key, and the small pack views beside it.
 * The fixture loads one pack definition with three rarity rules and the texts it refers to;
 * makePopup then builds a popup by hand, and one engine step lets its start run. Texts are read
 * back from the labels, while exit calls are counted and sprite requests captured. The current
 * pack lives in the session store, so it has to be set or removed before the step that starts the
 * popup.
 */
#include "market/pack_info_popup.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_test_world.h"
#include "market/card_pack_manager.h"
#include "market/market_test_fixture.h"
#include "market/pack_info_ui.h"
#include "ui/tooltip_core.h"

namespace qm {
namespace {

class PackInfoPopupTest : public testing::MarketTest {
  protected:
    void SetUp() override {
        MarketTest::SetUp();
        // Rare stands before Common here, so a list that comes out as Common, Rare shows the
        // sorting at work. The third rule shares the expression of the second but has a starred
        // description, and the rows test expects no row for it.
        setList("CardPackDefinition", R"([
            {"idString": "core", "name": "Core Pack", "itemType": "CardPack", "nameKey": "core_name",
             "packInfoKey": "core_info", "packInfo2Key": "core_dist",
             "distributionRules": [
               {"quantity": 1, "expression": "rarity@RARE", "description": "Rare"},
               {"quantity": 3, "expression": "rarity@COMMON", "description": "Common"},
               {"quantity": 1, "expression": "rarity@COMMON", "description": "*filler"}]}])");
        setTexts({{"core_name", "Core Pack"}, {"core_info", "Rare cards"}, {"core_dist", "*"}});
    }

    // The popup as its template builds it: texts, a rows container and an inactive row.
    PackInfoPopup* makePopup() {
        auto* root = engine::UiFactory::object("PackInfoPopup", world.canvas);
        auto* popup = root->addComponent<PackInfoPopup>();
        popup->title = engine::UiFactory::text("Title", root, "title as built");
        popup->description = engine::UiFactory::text("Description", root, "description as built");
        popup->distribution = engine::UiFactory::text("Distribution", root, "distribution as built");
        auto* rows = engine::UiFactory::object("Rows", root);
        popup->distributionRowsParent = rows;
        // The row template sets no icon, so setup writes the description and passes over the
        // sprite.
        world.engine.registerTemplate("RarityRow", [](engine::GameObject& row) {
            auto* refs = row.addComponent<RarityDistributionRowRefs>();
            refs->description = engine::UiFactory::text("Text", &row, "");
        });
        popup->rowTemplate = "RarityRow";
        return popup;
    }
    static std::vector<std::string> rowTexts(const PackInfoPopup& popup) {
        std::vector<std::string> out;
        // Inactive children are left out, so a row counts here once start has switched it on.
        for (auto* row : popup.distributionRowsParent->children())
            if (row->activeSelf())
                out.push_back(row->getComponent<RarityDistributionRowRefs>()->description->text());
        return out;
    }

    engine::testing::UiWorld world;
};

TEST_F(PackInfoPopupTest, ShowsTheCurrentPacksTextsAndVisibleRowsFewestStarsFirst) {
    PackInfoPopup::setCurrentPack(CardPackManager::getPackDefinition("core"));
    auto* popup = makePopup();
    world.engine.step(0.02);
    EXPECT_EQ(popup->title->text(), "Core Pack");
    // The source text is "Rare cards"; the colouring wraps the rarity word alone.
    EXPECT_EQ(popup->description->text(), "<color=#5D6EBB>Rare</color> cards");
    EXPECT_EQ(popup->distribution->text(), "") << "a starred distribution text is hidden";
    EXPECT_EQ(rowTexts(*popup), (std::vector<std::string>{"Common", "Rare"}));
}

TEST_F(PackInfoPopupTest, EscapeOrEnterClosesItWithOrWithoutACurrentPack) {
    struct Case {
        const char* name;
        bool withPack;
        engine::KeyCode key;
    } cases[] = {
        {"no current pack, Escape", false, engine::KeyCode::Escape},
        {"a current pack, Enter", true, engine::KeyCode::Return},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what an earlier case or test stored, so the first case really has no pack.
        DataStore::session().RemoveData<CurrentPackInfo>();
        if (c.withPack)
            PackInfoPopup::setCurrentPack(CardPackManager::getPackDefinition("core"));
        // Emptied before the popup exists, so the count of one below belongs to this case.
        engine::Recorder::current().clear();
        auto* popup = makePopup();
        world.engine.step(0.02);
        if (!c.withPack) {
            EXPECT_EQ(popup->title->text(), "title as built");
            EXPECT_TRUE(rowTexts(*popup).empty());
        }
        world.driver.key(c.key);
        EXPECT_EQ(engine::Recorder::current().count("exit"), 1u);
    }
}

TEST_F(PackInfoPopupTest, ThePackIconShowsItsCountSpriteAndTooltipText) {
    std::vector<std::string> sprites;
    UiHooks::current().setSprite = [&sprites](const std::string& name, engine::Image*,
                                              std::function<void(engine::Image*)>, bool) {
        sprites.push_back(name);
    };
    auto* root = engine::UiFactory::object("PackInfo", world.canvas);
    auto* tooltip = root->addComponent<TooltipCore>();
    auto* info = root->addComponent<PackInfoUI>();
    // _icon stays unset; init still calls the sprite hook, with a null image.
    info->_countText = engine::UiFactory::text("Count", root, "");
    info->init("core", 7);
    EXPECT_EQ(sprites, (std::vector<std::string>{""})) << "the pack's image path (none here)";
    EXPECT_EQ(info->_countText->text(), "7");
    EXPECT_EQ(tooltip->_text, "Rare cards");
    info->updateCount(0);
    EXPECT_EQ(info->_countText->text(), "0");

    // init writes the count before it looks at the pack, hence "2" beside the old tooltip;
    // _packDef becomes null and does not keep the former pack.
    info->init("nowhere", 2);
    EXPECT_EQ(info->_packDef, nullptr);
    EXPECT_EQ(info->_countText->text(), "2");
    EXPECT_EQ(tooltip->_text, "Rare cards") << "an unknown pack keeps the tooltip";

    auto* line = root->addComponent<DescriptionPackUI>();
    line->_description = engine::UiFactory::text("Line", root, "");
    // The same pack text as in the popup's description, but without the colour tags.
    line->init(*CardPackManager::getPackDefinition("core"));
    EXPECT_EQ(line->_description->text(), "Rare cards");
}

}  // namespace
}  // namespace qm
