#pragma once
// Test support for the pack screens: a UI world with the pack templates, cards of every rarity
// (each broken for its own essence price), a five-card and a one-card pack, the user's packs,
// and the session's opened cards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/content/open_pack_data.h"
#include "core/services/data_store.h"
#include "core/user/user_resources.h"
#include "engine/engine.h"
#include "engine/ui/ui_test_world.h"
#include "market/card_pack_manager.h"
#include "market/market_test_fixture.h"
#include "market/packs/card_back_refs.h"
#include "market/packs/open_pack_popup.h"
#include "market/packs/pack_templates.h"
#include "shell/input_open_pack.h"
#include "ui/ui_hooks.h"

namespace qm::testing {

class PacksTest : public MarketTest {
  protected:
    void SetUp() override {
        MarketTest::SetUp();
        registerPackTemplates();
        InputOpenPack::overCardOnLastClick = false;
        InputOpenPack::pressedMouse = false;
        std::string allies;
        for (const auto& [id, rarity, essence] :
             std::vector<std::tuple<std::string, std::string, int>>{{"c1", "COMMON", 5},
                                                                    {"c2", "UNCOMMON", 6},
                                                                    {"b1", "SOUL_RARITY", 7},
                                                                    {"r1", "RARE", 20},
                                                                    {"e1", "EPIC_RARE", 100},
                                                                    {"l1", "LEGEND_RARE", 400},
                                                                    {"x1", "MYTHIC", 1}})
            allies += std::string(allies.empty() ? "" : ",") + R"({"idString": ")" + id +
                      R"(", "name": "Card )" + id +
                      R"(", "cardType": "ALLY", "itemType": "Card", "rarity": ")" + rarity +
                      R"(", "breakReward": {"CraftingEssence": )" + std::to_string(essence) + "}}";
        setList("Ally", "[" + allies + "]");
        setList("Spell", "[]");
        setList("Champion", "[]");
        setList("CardPackDefinition", R"([
            {"idString": "core", "name": "Core Pack", "itemType": "CardPack", "nameKey": "core_name",
             "imagePath": "pack_core", "amountOfCards": 5},
            {"idString": "single", "name": "Single Pack", "itemType": "CardPack", "nameKey": "single_name",
             "imagePath": "pack_single", "amountOfCards": 1}])");
        setTexts({{"resource_craftingessence", "Essence"},
                  {"core_name", "Core"},
                  {"single_name", "Single"}});
    }

    // The screens go before the content they hold cards of.
    void TearDown() override {
        worldHolder.reset();
        MarketTest::TearDown();
    }

    // The session's opened cards: ids in order (a repeated id counts as another copy), those
    // the server broke.
    static void opened(const std::vector<std::string>& ids,
                       const std::vector<std::string>& broken = {}) {
        auto data = std::make_shared<OpenPackData>();
        for (const auto& id : ids)
            data->cards.push_back(std::make_shared<UserCardInfo>(id, 1));
        if (!broken.empty())
            data->cardsAutoBreak = broken;
        DataStore::session().UpdateOrAddData(data);
    }
    static void ownPacks(const std::vector<std::pair<std::string, int>>& packs) {
        inventory()->packs.clear();
        for (const auto& [id, count] : packs)
            inventory()->packs[id] = count;
    }
    static int essence() {
        auto resources = DataStore::session().GetData<UserResources>();
        return resources ? resources->getCraftingEssence() : 0;
    }

    // A reveal of the pack laid out and flown in (1.1 s).
    OpenPackPopup* openPopup(const std::string& packId) {
        auto* root = world.engine.instantiate("Open Pack Popup", world.canvas);
        auto* popup = root->getComponent<OpenPackPopup>();
        popup->startOpeningPack(CardPackManager::getPackDefinition(packId));
        step(1.1);
        return popup;
    }
    static std::vector<CardBackRefs*> backs(OpenPackPopup& popup) {
        std::vector<CardBackRefs*> out;
        for (auto& back : popup.cardBacks)
            out.push_back(back.get());
        return out;
    }
    // Frames of 0.05 s up to `seconds`.
    void step(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.05)
            world.engine.step(0.05);
    }

    std::unique_ptr<engine::testing::UiWorld> worldHolder =
        std::make_unique<engine::testing::UiWorld>();
    engine::testing::UiWorld& world = *worldHolder;
};

}  // namespace qm::testing
