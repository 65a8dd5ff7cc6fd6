// The filter widgets' looks: the bar under the card book (filter button, mana row, search
// field) and the filter popup ("Filter Popup") with its rarity, card type and ownership groups.
#include "collection/model/card_filter.h"
#include "collection/view/cards_book_ui.h"
#include "collection/view/collection_templates.h"
#include "collection/view/filters/filter_button.h"
#include "collection/view/filters/filter_popup_controller.h"
#include "collection/view/filters/filter_toggles_ui.h"
#include "collection/view/filters/mana_filter_ui.h"
#include "collection/view/filters/search_cards_input.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "shell/menu_controller.h"

namespace qm {

using namespace template_parts;

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

// Fill of the "On" image that captionToggle lays over the row-coloured background, so it is seen
// only while the toggle is on.
constexpr Color kToggleOn{0.24f, 0.43f, 0.78f, 1.f};
// Width and height of one mana toggle. manaRow adds its spacing of 6 to the width, so each toggle
// takes 52 of the row.
constexpr Vector2 kManaToggle{46.f, 46.f};
// The groups leave 30 free on each side of the panel, so their toggles share a width of 900 - 60 =
// 840.
constexpr float kPopupWidth = 900.f;

// A one-pixel sprite of one colour: the filter button's two looks without art of their own.
std::shared_ptr<engine::Sprite> solid(std::string name, Color c) {
    auto sprite = engine::Sprite::create(std::move(name), 1, 1);
    // The pixel goes into a copy of the sprite's texture, which then replaces the first one; the
    // texture that create made is left as it was.
    auto texture = std::make_shared<engine::Texture>(*sprite->texture);
    // Maps 0..1 to 0..255, where the added 0.5 rounds to the nearest step: 0.6 gives 153.5 and is
    // cut to 153. Values outside 0..1 would not fit the byte.
    const auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255.f + 0.5f); };
    texture->rgba = std::make_shared<const std::vector<std::uint8_t>>(
        std::vector<std::uint8_t>{byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
    sprite->texture = texture;
    return sprite;
}

// Makes the text key's ending from a filter key: "EPIC_RARE" gives "epic_rare". The cast to
// unsigned char is needed because std::tolower is undefined for negative values.
std::string lower(std::string_view key) {
    std::string out(key);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The row of mana toggles: child i stands for bucket i, the last for 8 and more.
ManaFilterUI* manaRow(GameObject* parent, Vector2 at) {
    GameObject* row = UiFactory::object("ManaRow", parent);
    // Nine buckets (0 to 8) of 46 + 6 give a width of 468.
    const float width = (CardFilterMana::MAXMana + 1) * (kManaToggle.x + 6.f);
    UiFactory::place(*row, at, {width, kManaToggle.y});
    // The layout group spaces the toggles, which is why they are all made at {0, 0}.
    auto* layout = row->addComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 6.f;
    auto* group = row->addComponent<engine::ToggleGroup>();
    // Lets the row stand with no toggle on. The toggles join this group in ManaFilterUI::start,
    // not here.
    group->allowSwitchOff = true;
    // ManaFilterUI takes the bucket from the child index, so the toggles must be made in ascending
    // order and be the row's first children. The last one is named "8" and reads "8+".
    for (int bucket = 0; bucket <= CardFilterMana::MAXMana; ++bucket)
        captionToggle(std::to_string(bucket), row,
                      bucket == CardFilterMana::MAXMana ? std::to_string(bucket) + "+"
                                                        : std::to_string(bucket),
                      {0.f, 0.f}, kManaToggle);
    return row->addComponent<ManaFilterUI>();
}

// Builds the field with its clear button and hands both to a SearchCardsInput on the field's own
// object. The book is left for the caller to set.
SearchCardsInput* searchField(GameObject* parent, Vector2 at, float width) {
    auto* field = UiFactory::inputField("Search", parent, text("collection_search_cards"));
    UiFactory::place(field->gameObject(), at, {width, 46.f});
    if (auto* image = field->gameObject().getComponent<engine::Image>())
        image->setColor(kRow);
    if (engine::Text* typed = field->textComponent.get()) {
        typed->setFontSize(22);
        typed->setColor(kInk);
    }
    if (GameObject* hint = field->placeholder.get())
        if (auto* t = hint->getComponent<engine::Text>()) {
            t->setFontSize(22);
            t->setColor(engine::withAlpha(kInk, 0.6f));
        }
    auto* search = field->gameObject().addComponent<SearchCardsInput>();
    search->inputField = engine::Ref<engine::InputField>(field);
    // Positions count from the parent's centre: in a field 320 wide the button sits at 138 and
    // ends at 156, 4 short of the field's edge.
    auto* cross = button("Clear", &field->gameObject(), "x", kDanger, {width / 2 - 22.f, 0.f},
                         {36.f, 36.f});
    search->crossButton = engine::Ref<engine::Button>(cross);
    return search;
}

// Builds a titled row with one toggle per key. `keys` must not be empty, since the row's width is
// divided by their number.
FilterTogglesUI* toggleGroup(GameObject* parent, const char* name, const std::string& title,
                             FilterTogglesUI::TypeFilter type, std::vector<std::string> keys,
                             bool canDisableAll, float y) {
    GameObject* root = UiFactory::object(name, parent);
    UiFactory::place(*root, {0.f, y}, {kPopupWidth - 60.f, 100.f});
    label("Title", root, title, 24, {0.f, 30.f}, {kPopupWidth - 60.f, 36.f});
    auto* group = root->addComponent<FilterTogglesUI>();
    group->typeFilter = type;
    group->canDisableAll = canDisableAll;
    // Four keys give a step of 210, toggles 200 wide and centres at -315, -105, 105 and 315.
    const float step = (kPopupWidth - 60.f) / static_cast<float>(keys.size());
    float x = -(kPopupWidth - 60.f) / 2 + step / 2;
    for (const auto& key : keys) {
        // The key names the toggle's object unchanged, because FilterTogglesUI passes that name to
        // the filter as the entry's key. Only the text key is lowered, as in
        // "collection_filter_epic_rare".
        engine::Toggle* toggle = captionToggle(key, root, text("collection_filter_" + lower(key)),
                                               {x, -20.f}, {step - 10.f, 48.f});
        if (type == FilterTogglesUI::TypeFilter::CardRarity) {
            auto* glow = UiFactory::image("Vfx", &toggle->gameObject(), kGold);
            // Negative insets let the glow reach 3 beyond the toggle on every side. As the first
            // sibling it is drawn beneath the "On" image and the label, and it takes no clicks
            // from the toggle.
            UiFactory::stretch(glow->gameObject(), -3.f, -3.f, -3.f, -3.f);
            glow->raycastTarget = false;
            glow->gameObject().setSiblingIndex(0);
            glow->gameObject().setActive(false);
            // Sits on the toggle's object, not on the glow, because ToggleRarityUI looks for the
            // Toggle beside itself and switches the glow from there.
            toggle->gameObject().addComponent<ToggleRarityUI>()->vfx =
                engine::Ref<GameObject>(&glow->gameObject());
        }
        group->toggles.emplace_back(toggle);
        x += step;
    }
    return group;
}

// Lays out the popup and wires its buttons, but binds no filter: until setFilter is called on a
// group, its filterMulti is null and a click on its toggles changes no filter.
void buildFilterPopup(GameObject& root) {
    root.ensureRectTransform();
    UiFactory::stretch(root);
    root.addComponent<MenuController>();
    // Made before the panel, so it is drawn behind it and darkens what lies under the popup.
    auto* dim = UiFactory::image("Dim", &root, {0.f, 0.f, 0.f, 0.6f});
    UiFactory::stretch(dim->gameObject());
    auto* panel = UiFactory::image("Panel", &root, kPanel);
    UiFactory::place(panel->gameObject(), {0.f, 0.f}, {kPopupWidth, 560.f});
    GameObject* body = &panel->gameObject();
    label("Title", body, text("collection_filter_title"), 34, {0.f, 240.f}, {600.f, 50.f});
    auto* popup = root.addComponent<FilterPopupController>();
    using T = FilterTogglesUI::TypeFilter;
    // The groups are 100 high and their centres 120 apart (140, 20, -100), which leaves gaps of
    // 20. A further group would run into the buttons at -230.
    popup->toggless.emplace_back(toggleGroup(body, "Rarity", text("collection_filter_rarity"),
                                             T::CardRarity,
                                             {"COMMON", "RARE", "EPIC_RARE", "LEGEND_RARE"}, true,
                                             140.f));
    popup->toggless.emplace_back(toggleGroup(body, "Type", text("collection_filter_type"),
                                             T::CardType, {"ALLY", "SPELL", "EQUIPMENT", "RELIC"},
                                             true, 20.f));
    // The false is canDisableAll: one of the two ownership toggles stays on, and both on is how
    // "no restriction" looks here.
    popup->toggless.emplace_back(toggleGroup(body, "Owned", text("collection_filter_owned"),
                                             T::FilterOwned, {"User", "NoUser"}, false, -100.f));
    auto* reset = button("Default", body, text("collection_filter_default"), kRow,
                         {-180.f, -230.f}, {300.f, 56.f});
    popup->defaultButton = engine::Ref<engine::Button>(reset);
    auto* ok = button("Ok", body, text("button_ok"), kButton, {180.f, -230.f}, {300.f, 56.f});
    // The listener keeps a Ref and checks it at the click, so it does not rely on the popup still
    // being there.
    engine::Ref<FilterPopupController> held(popup);
    ok->onClick.addListener([held] {
        if (FilterPopupController* p = held.get())
            p->onClickOk();
    });
}

}  // namespace

namespace template_parts {

// The background image carries the name, the toggle and the clicks; "On" and the label are its
// children. The label is made last so that it is drawn over the "On" fill.
engine::Toggle* captionToggle(const std::string& name, GameObject* parent,
                              const std::string& caption, Vector2 at, Vector2 box) {
    auto* background = UiFactory::image(name, parent, kRow, box);
    UiFactory::place(background->gameObject(), at, box);
    GameObject* root = &background->gameObject();
    auto* toggle = root->addComponent<engine::Toggle>();
    auto* on = UiFactory::image("On", root, kToggleOn);
    // The inset of 3 leaves a rim of the background visible around the fill.
    UiFactory::stretch(on->gameObject(), 3.f, 3.f, 3.f, 3.f);
    on->raycastTarget = false;
    label("Label", root, caption, 20, {0.f, 0.f}, box);
    toggle->targetGraphic = engine::Ref<engine::Graphic>(background);
    toggle->graphic = engine::Ref<engine::Graphic>(on);
    // Comes after `graphic` is set, so that the "On" image starts out matching the off state, and
    // raises no change event.
    toggle->setIsOnWithoutNotify(false);
    return toggle;
}

// Sets the filter button at the left end, the search field at the right and the mana row 60 left
// of the centre. The row spans -294 to 174 and the field starts at width / 2 - 330, so a bar
// narrower than 1008 makes them overlap.
void bookFilterBar(GameObject& parent, CardsBookUI& book, Vector2 at, float width) {
    GameObject* bar = UiFactory::object("Filters", &parent);
    UiFactory::place(*bar, at, {width, 60.f});
    auto* filter = button("FilterButton", bar, text("collection_filter_title"), kRow,
                          {-width / 2 + 90.f, 0.f}, {170.f, 50.f});
    auto* state = filter->gameObject().addComponent<FilterButton>();
    state->cardBookUI = engine::Ref<CardsBookUI>(&book);
    state->background = engine::Ref<engine::Image>(filter->gameObject().getComponent<engine::Image>());
    state->excludeBottomFilters = true;
    state->activeFilterImage = solid("filter_active", kButton);
    state->disabledFilterImage = solid("filter_inactive", kRow);
    // The two sprites bring their own colour, and white leaves it unchanged; the kRow tint given
    // by button() would darken them.
    if (engine::Image* image = state->background.get())
        image->setColor(Color::white());
    ManaFilterUI* mana = manaRow(bar, {-60.f, 0.f});
    // The book is assigned directly instead of through init, which would read the filters at once.
    // ManaFilterUI::start reads them later, and the search field below works the same way.
    mana->cardsBookUI = engine::Ref<CardsBookUI>(&book);
    SearchCardsInput* search = searchField(bar, {width / 2 - 170.f, 0.f}, 320.f);
    search->cardsBook = engine::Ref<CardsBookUI>(&book);
}

}  // namespace template_parts

// Only registers the builder. The popup is built when the template is asked for by this exact
// name.
void registerFilterTemplates() {
    engine::Engine::current().registerTemplate("Filter Popup", buildFilterPopup);
}

}  // namespace qm
