/*
 * Fills and shows the tooltip panel of an equipment's ability. AbilityTooltipCore holds the user
 * and the equipment, and its show() passes them to the panel's init() before the base class shows
 * the tooltip. setOnPositionDelayed() then waits for the end of the frame and has the panel set up
 * its zoom content from what init() stored. buildEquipmentTooltip() assembles such a panel in code
 * and leaves it switched off.
 */
#include "battle/view/info/ability_tooltip_core.h"

#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/content/equipment.h"
#include "core/services/logger.h"
#include "core/text/text_icons_parser.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "ui/abilities_zoom_controller.h"
#include "ui/zoom_view_templates.h"

namespace qm {

namespace {

std::string withIcons(const std::string& text) {
    return TextIconsParser::parseTextIcons(text, false, TypeString::All, false);
}

// Rules texts name their icons as placeholders ("{Health}"): the tooltip style turns those into
// icon tags, which the word search then leaves alone. Unstyled, the word search would put the
// icon between the placeholder's braces.
std::string panelText(const Card& card) {
    return withIcons(card.abilityDescriptionLongStyleTooltip());
}

constexpr engine::Vector2 kPanelSize{420.f, 240.f};
const engine::Color kPanelColour{0.08f, 0.07f, 0.1f, 0.92f};
const engine::Color kLabelColour{0.96f, 0.94f, 0.88f, 1.f};

}  // namespace

// The place of the equipment in the champion's list, counted from 1. It is matched by address, so
// an equal but separate instance is not found: the third entry gives 3. Without a user or a
// champion, or when the instance is not in the list, the answer is 2.
int AbilityTooltipCoreUI::unlockStep(const GameUser* gameUser,
                                     const EquipmentInstance& equipment) {
    const auto champion = gameUser ? gameUser->champion() : nullptr;
    if (champion) {
        const auto& list = champion->equipmentInstances;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == &equipment)
                return static_cast<int>(i) + 1;
    }
    return 2;
}

// Accepts a null equipment or one without a definition: title and text are then emptied, so
// nothing remains from the equipment shown before.
void AbilityTooltipCoreUI::init(const GameUser* gameUser,
                                std::shared_ptr<EquipmentInstance> equipment, bool onTheRight,
                                bool withTooltips) {
    const Equipment* definition = equipment ? equipment->equipment.get() : nullptr;
    if (engine::Text* t = title.get())
        t->setText(definition ? definition->nameTranslated() : std::string());
    if (engine::Text* t = _text.get())
        t->setText(definition ? panelText(*definition) : std::string());
    const bool locked = equipment && equipment->locked;
    if (engine::GameObject* area = lockedContentArea.get())
        area->setActive(locked);
    if (locked && lockTooltipText) {
        // locked is true only when equipment is set, so it can be dereferenced here.
        const int step = unlockStep(gameUser, *equipment);
        // The step is turned into a level only if a function for it is set. Without one the step
        // itself is printed, so the second entry of the list reads 2.
        const int level = levelUnlockingAbilities ? levelUnlockingAbilities(step) : step;
        lockTooltipText->setText(withIcons(
            TextManager::getText(UNLOCK_TEXT, std::vector<std::string>{std::to_string(level)})));
    }
    if (AbilitiesZoomController* zoom = abilitiesZoomController.get())
        zoom->cleanup();
    showTooltips = withTooltips;
    showOnTheRight = onTheRight;
    // Moved last because the parameter is empty afterwards, and the lock text above still needs
    // it.
    equipmentInstance = std::move(equipment);
}

// Needs init() first, since it reads the stored equipment and side.
void AbilityTooltipCoreUI::setupTootips() {
    AbilitiesZoomController* zoom = abilitiesZoomController.get();
    if (!zoom)
        return;
    const bool locked = equipmentInstance && equipmentInstance->locked;
    // The locked area is active only for locked equipment, so the zoom content is centred on it
    // just in that case and on the background otherwise.
    engine::GameObject* centre = locked ? lockedContentArea.get() : background.get();
    // Brings the layout up to date now, so that the zoom is arranged from current sizes, not from
    // those before the texts changed.
    engine::Canvas::forceUpdateCanvases();
    zoom->show(centre, transform().localPosition(), std::shared_ptr<CardInstance>(equipmentInstance),
               showOnTheRight ? AbilitiesZoomContentArrangement::ALL_LEFT
                              : AbilitiesZoomContentArrangement::ALL_RIGHT,
               false);
    zoom->transform().setPosition(transform().position());
}

// The second argument is dropped and the base class always gets an empty one in its place.
void AbilityTooltipCoreUI::show(const std::string& text, const std::string&) {
    visible = true;
    TooltipCoreUI::show(text, {});
}

void AbilityTooltipCore::init(const GameUser* user, std::shared_ptr<EquipmentInstance> equipment) {
    gameUser = user;
    equipmentInstance = std::move(equipment);
    setTimeToShow(0.5f);
}

// A missing equipment or definition gives an empty string too, so callers need only one check for
// having nothing to show.
std::string AbilityTooltipCore::longDescription() const {
    const Equipment* definition = equipmentInstance ? equipmentInstance->equipment.get() : nullptr;
    return definition ? definition->abilityDescriptionLong() : std::string();
}

void AbilityTooltipCore::show() {
    if (longDescription().empty()) {
        Logger::warn(*this, "{0}", EMPTY_DESCRIPTION);
        return;
    }
    // The panel needs its equipment before the base class shows it, because the delayed set-up
    // reads it from the panel.
    if (AbilityTooltipCoreUI* panel = tooltipUI.get())
        panel->init(gameUser, equipmentInstance, true, true);
    TooltipCore::show();
}

// Points the base class at the current panel on each call, moves that panel under this object if
// it hangs elsewhere, and refreshes the text.
TooltipCoreUI* AbilityTooltipCore::getTooltipUI() {
    AbilityTooltipCoreUI* panel = tooltipUI.get();
    _toolTipUI = panel;
    if (!panel)
        return nullptr;
    if (panel->gameObject().parent() != &gameObject())
        panel->gameObject().setParent(&gameObject(), false);
    const Equipment* definition = equipmentInstance ? equipmentInstance->equipment.get() : nullptr;
    if (longDescription().empty())
        Logger::warn(*this, "{0}", EMPTY_DESCRIPTION);
    else
        _text = panelText(*definition);
    return panel;
}

engine::Task AbilityTooltipCore::setOnPositionDelayed() {
    co_await engine::endOfFrame();
    // The panel is looked up after the wait, so the one set at that moment is used.
    if (AbilityTooltipCoreUI* panel = tooltipUI.get())
        panel->setupTootips();
}

// Returns null-free but partly optional contents: the panel always exists, while its zoom
// controller may stay unset.
AbilityTooltipCoreUI* buildEquipmentTooltip(engine::GameObject& parent) {
    using engine::UiFactory;
    engine::GameObject* root = UiFactory::object("EquipmentTooltip", &parent, kPanelSize);
    auto* panel = root->addComponent<AbilityTooltipCoreUI>();
    engine::Image* background = UiFactory::image("Background", root, kPanelColour, kPanelSize);
    // Keeps the background from catching pointer events meant for what lies beneath it.
    background->raycastTarget = false;
    panel->_background = background;
    panel->background = &background->gameObject();
    engine::Text* title = UiFactory::text("Title", root, "", 30, {kPanelSize.x - 30.f, 44.f});
    // Offsets count from the panel's centre. With a height of 240 the title sits at 120 - 30 = 90
    // and the locked strip at -120 - 34 = -154. Being 60 high, the strip begins at -124, 4 below
    // the panel's lower edge.
    UiFactory::place(title->gameObject(), {0.f, kPanelSize.y / 2.f - 30.f}, {kPanelSize.x - 30.f, 44.f});
    panel->title = title;
    engine::Text* text = UiFactory::text("Text", root, "", 24, {kPanelSize.x - 30.f, 140.f});
    UiFactory::place(text->gameObject(), {0.f, -10.f}, {kPanelSize.x - 30.f, 140.f});
    panel->_text = text;
    engine::GameObject* locked = UiFactory::object("Locked", root, {kPanelSize.x, 60.f});
    UiFactory::place(*locked, {0.f, -kPanelSize.y / 2.f - 34.f}, {kPanelSize.x, 60.f});
    UiFactory::image("LockedBackground", locked, kPanelColour, {kPanelSize.x, 60.f})->raycastTarget =
        false;
    panel->lockedContentArea = locked;
    panel->lockTooltipText = UiFactory::text("LockText", locked, "", 22, {kPanelSize.x - 30.f, 50.f});
    for (engine::Text* t : {title, text, panel->lockTooltipText.get()}) {
        t->setColor(kLabelColour);  // the text factory's dark default is lost on the panel
        t->raycastTarget = false;
        t->setAlignment(engine::TextAnchor::MiddleCenter);
    }
    engine::Engine& engine = engine::Engine::current();
    // Registered on first need, so building a second tooltip does not register the templates
    // again.
    if (!engine.hasTemplate(kAbilitiesZoomTemplate))
        registerZoomViewTemplates();
    // If no zoom object comes back, the controller stays empty, which init() and setupTootips()
    // both check for.
    if (engine::GameObject* zoom = engine.instantiate(kAbilitiesZoomTemplate, root))
        panel->abilitiesZoomController = zoom->getComponent<AbilitiesZoomController>();
    root->setActive(false);
    return panel;
}

}  // namespace qm
