#pragma once
// Test support for the champion screens: four listed champions (two owned) plus the hidden one
// and a starter deck naming none, a cell template with every part, and a grid of three columns in
// a scroll view.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/content/champion.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/buying_test_fixture.h"
#include "market/champions/champion_grid.h"

namespace qm::testing {

// Used both to register the template and as the grid's cellTemplate; the two have to agree for
// cells to be built.
inline constexpr const char* kCell = "ChampionCell";

class ChampionGridTest : public BuyingTest {
  protected:
    // A derived fixture that overrides this has to call it before touching `grid` or `scroll`,
    // which are null until then.
    void SetUp() override {
        BuyingTest::SetUp();
        // The spacing in loreSphereNames matters: Vessa's realms have no space after the comma and
        // Alba's do, which the realm filter test relies on.
        setList("Champion", R"([
            {"idString": "c_vessa", "name": "Vessa", "nameKey": "n_vessa", "cardType": "CHAMPION", "itemType": "Champion", "loreSphereNames": "Order,Chaos"},
            {"idString": "c_oren", "name": "Oren", "nameKey": "n_oren", "cardType": "CHAMPION", "itemType": "Champion", "loreSphereNames": "Wild"},
            {"idString": "c_alba", "name": "Alba", "nameKey": "n_alba", "cardType": "CHAMPION", "itemType": "Champion", "loreSphereNames": "Chaos, Wild"},
            {"idString": "574720568c1d2f1fbf3175e5", "name": "Hidden", "cardType": "CHAMPION", "itemType": "Champion"},
            {"idString": "c_brann", "name": "Brann", "nameKey": "n_brann", "cardType": "CHAMPION", "itemType": "Champion", "loreSphereNames": "Order"}])");
        // The decks are deliberately out of name and ownership order. One points to the hidden
        // champion and one to an id absent from the champion list; neither may produce a cell.
        setList("StarterDeck", R"([{"champion": {"id": "c_oren"}}, {"champion": {"id": "574720568c1d2f1fbf3175e5"}},
            {"champion": {"id": "c_vessa"}}, {"champion": {"id": "c_alba"}}, {"champion": {"id": "c_brann"}},
            {"champion": {"id": "c_nobody"}}])");
        setList("ChampionAscension", R"([{"idString": "a1", "level": 1, "xpRequired": 0, "equipments": 1},
            {"idString": "a2", "level": 2, "xpRequired": 100, "equipments": 2}])");
        setTexts({{"n_vessa", "Vessa"}, {"n_oren", "Oren"}, {"n_alba", "Alba"}, {"n_brann", "Brann"},
                  {"collection_sort_champions_name", "By name"},
                  {"collection_sort_champions_ascension", "By ascension"}});
        // Creates a sprite carrying the requested name and calls `done` before returning, so tests
        // need not wait for loading. `done` runs even when the image is null.
        UiHooks::current().setSprite = [](const std::string& name, engine::Image* image,
                                          std::function<void(engine::Image*)> done, bool) {
            if (image)
                image->setSprite(engine::Sprite::create(name, 4, 4));
            if (done)
                done(image);
        };
        world.engine.registerTemplate(kCell, [this](engine::GameObject& g) {
            auto* cell = g.addComponent<ChampionGridItemRefs>();
            cell->avatar = engine::UiFactory::image("Avatar", &g);
            cell->frame = engine::UiFactory::image("Frame", &g);
            cell->button = engine::UiFactory::button("Button", &g, "");
            // The collections look tints an Image on the button's own object, so the template adds
            // one there.
            cell->button->gameObject().addComponent<engine::Image>();
            cell->textName = engine::UiFactory::text("Name", &g, "");
            cell->cardZoomDetails = engine::UiFactory::object("Tip", &g);
            // Cells share the fixture's two frame sprites and grey material, which lets tests
            // recognise a look by comparing pointers.
            cell->defaultFrame = defaultFrame;
            cell->frame->setSprite(defaultFrame);
            cell->selectedFrame = selectedFrame;
            cell->greyMaterial = grey;
        });
        scroll = engine::UiFactory::scrollView("Scroll", world.canvas, {300.f, 200.f});
        // The grid sits on the scroll content itself, so its cells are direct children of its
        // object, as shown() expects.
        auto* content = scroll->content.get();
        grid = content->addComponent<ChampionGrid>();
        grid->championGridLayout = content->addComponent<engine::GridLayoutGroup>();
        // Three columns put the four listed champions in two rows.
        grid->championGridLayout->constraintCount = 3;
        grid->championsScrollRect = scroll;
        grid->cellTemplate = kCell;
        ownChampion("c_vessa", 1);
        ownChampion("c_brann", 2);
    }

    // Follows the grid's own list, so cells hidden by a realm filter are included, unlike in
    // shown().
    std::vector<std::string> order() const {
        std::vector<std::string> out;
        for (auto& cell : grid->championItems)
            out.push_back(cell->champion()->idString);
        return out;
    }
    // The shown cells in layout order.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        // An active child must carry a cell component, as the result is dereferenced unchecked;
        // hidden children are skipped first.
        for (auto* child : grid->gameObject().children())
            if (child->activeSelf())
                out.push_back(child->getComponent<ChampionGridItemRefs>()->champion()->idString);
        return out;
    }
    // Throws for an unknown id, so a missing cell ends the test with its name. The reference is
    // good only until the next setup(), which replaces the cells.
    ChampionGridItemRefs& cell(const std::string& id) {
        for (auto& c : grid->championItems)
            if (c->champion()->idString == id)
                return *c.get();
        throw std::runtime_error("no cell " + id);
    }
    void setup(ChampionGridType type, std::optional<std::string> selected = std::nullopt,
               bool hideUnowned = false) {
        // The callback appends and nothing here clears `selections`, so reports add up over
        // several setups until a test clears them.
        grid->setup(selected, hideUnowned,
                    [this](ChampionGridItemRefs& c) { selections.push_back(c.champion()->idString); },
                    type);
    }

    std::shared_ptr<engine::Sprite> defaultFrame = engine::Sprite::create("frame", 4, 4);
    std::shared_ptr<engine::Sprite> selectedFrame = engine::Sprite::create("frame_on", 4, 4);
    std::shared_ptr<engine::Material> grey = std::make_shared<engine::Material>("grey");
    engine::ScrollRect* scroll = nullptr;
    ChampionGrid* grid = nullptr;
    std::vector<std::string> selections;
};

}  // namespace qm::testing
