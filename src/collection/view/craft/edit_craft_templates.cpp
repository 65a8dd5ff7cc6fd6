// The mass break bar of the collection screen: "Bars/Craft" with its title, total, one row per
// rarity ("Rows/COMMON" .. "Rows/LEGEND_RARE", each "Count" and "Essence"), the break button
// "BreakAll", the effect "Fx" and the close button "Close".
#include "collection/view/collection_templates.h"
#include "collection/view/craft/edit_craft_ui.h"

#include <utility>

#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace qm::template_parts {

namespace {

constexpr float kRowHeight = 64.f;
// Each row is keyed by its rarity and captioned with the rarity's display name.
constexpr std::pair<const char*, const char*> kRarityRows[] = {
    {"COMMON", "rarity_common"}, {"UNCOMMON", "rarity_uncommon"}, {"RARE", "rarity_rare"},
    {"EPIC_RARE", "rarity_epic"}, {"LEGEND_RARE", "rarity_legendary"}};

}  // namespace

EditCraftUI* massBreakBar(engine::GameObject& bars, float width) {
    using engine::UiFactory;
    auto* panel = UiFactory::image("Craft", &bars, kPanel);
    UiFactory::stretch(panel->gameObject());
    engine::GameObject* root = &panel->gameObject();
    auto* bar = root->addComponent<EditCraftUI>();
    // Below the header's left buttons, which hang over the bar's top; the total sits just above
    // the rows. Both keep the bar's top edge and the buttons its bottom one.
    auto* title = label("Title", root, TextManager::getText("collection_mass_break_title"), 30, {},
                        {width - 40.f, 50.f});
    UiFactory::pin(title->gameObject(), {0.5f, 1.f}, {0.f, -100.f});
    bar->_totalEssence =
        engine::Ref<engine::Text>(label("Total", root, "", 40, {}, {width - 40.f, 60.f}));
    UiFactory::pin(bar->_totalEssence->gameObject(), {0.5f, 1.f}, {0.f, -160.f});

    engine::GameObject* rows = UiFactory::object("Rows", root);
    UiFactory::stretch(*rows, 16.f, 200.f, 16.f, 170.f);
    auto* column = rows->addComponent<engine::VerticalLayoutGroup>();
    column->spacing = 8.f;
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    auto* rarities = rows->addComponent<RaritiesCraftUI>();
    bar->_rarities = engine::Ref<RaritiesCraftUI>(rarities);
    for (const auto& [rarity, caption] : kRarityRows) {
        auto* back = UiFactory::image(rarity, rows, kRow, {width - 32.f, kRowHeight});
        back->rectTransform().setSizeDelta({width - 32.f, kRowHeight});
        auto* row = back->gameObject().addComponent<RarityCraftUI>();
        label("Name", &back->gameObject(), TextManager::getText(caption), 22,
              {-width / 2 + 100.f, 0.f}, {160.f, kRowHeight});
        row->_text1 = engine::Ref<engine::Text>(
            label("Count", &back->gameObject(), "", 24, {10.f, 0.f}, {90.f, kRowHeight}));
        row->_text2 = engine::Ref<engine::Text>(label("Essence", &back->gameObject(), "", 24,
                                                      {width / 2 - 90.f, 0.f}, {130.f, kRowHeight}));
    }

    auto* fx = UiFactory::image("Fx", root, kGold);
    UiFactory::stretch(fx->gameObject(), 0.f, 0.f, 0.f, 0.f);
    fx->setColor({kGold.r, kGold.g, kGold.b, 0.2f});
    fx->raycastTarget = false;
    fx->gameObject().setActive(false);
    bar->_craftFX = engine::Ref<engine::GameObject>(&fx->gameObject());
    auto* breakAll = button("BreakAll", root, TextManager::getText("collection_break_all"), kDanger,
                            {}, {width - 40.f, 60.f});
    UiFactory::pin(breakAll->gameObject(), {0.5f, 0.f}, {0.f, 110.f});
    bar->_craftButton = engine::Ref<engine::Button>(breakAll);
    engine::Ref<EditCraftUI> held(bar);
    breakAll->onClick.addListener([held] {
        if (EditCraftUI* b = held.get())
            b->onClickMassBreak();
    });
    auto* close = button("Close", root, TextManager::getText("button_done"), kButton, {},
                         {width - 40.f, 50.f});
    UiFactory::pin(close->gameObject(), {0.5f, 0.f}, {0.f, 40.f});
    close->onClick.addListener([held] {
        if (EditCraftUI* b = held.get())
            b->onClickExit();
    });
    return bar;
}

}  // namespace qm::template_parts
