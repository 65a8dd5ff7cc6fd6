/*
 * Keeps the chosen index within the options, mirrors it in the caption, and builds the open list
 * from scratch each time it is shown. Opening creates two objects, a blocker under the outermost
 * canvas and a list under the dropdown itself; closing destroys both. Item toggles and the
 * blocker's button call back into this object, so a choice passes through the same setter as a
 * value set from code.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"

namespace qm::engine {

void Dropdown::set(int v, bool notify) {
    const int count = static_cast<int>(options.size());
    // With three options, 7 becomes 2 and -4 becomes 0.
    v = count == 0 ? -1 : std::clamp(v, 0, count - 1);
    if (v == value_) {
        // The caption is refreshed even for an unchanged index, since the option's text may have
        // been edited.
        refreshShownValue();
        return;
    }
    value_ = v;
    refreshShownValue();
    if (notify)
        onValueChanged.invoke(value_);
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts)
        options.push_back({t, nullptr});
    // Only the "no options" value moves to the first entry; an existing choice stays.
    if (value_ < 0 && !options.empty())
        value_ = 0;
    refreshShownValue();
}

void Dropdown::clearOptions() {
    options.clear();
    value_ = -1;
    refreshShownValue();
}

void Dropdown::refreshShownValue() {
    // The options are public and can shrink without the value following, so the index is checked
    // here and a stale one shows an empty caption.
    const OptionData* shown = value_ >= 0 && value_ < static_cast<int>(options.size())
                                  ? &options[static_cast<std::size_t>(value_)]
                                  : nullptr;
    if (Text* t = captionText.get())
        t->setText(shown ? shown->text : std::string());
    if (Image* i = captionImage.get())
        i->setSprite(shown ? shown->image : nullptr);
}

void Dropdown::show() {
    if (isExpanded() || !isInteractable())
        return;
    Canvas* canvas = nullptr;
    // No break on a match: the walk goes on to the top, so the outermost canvas wins and the
    // stretched blocker covers all of it.
    for (GameObject* g = &gameObject(); g; g = g->parent())
        if (Canvas* c = g->getComponent<Canvas>())
            canvas = c;
    if (!canvas)
        return;
    // The blocker sits just under the list and over everything else.
    GameObject* blocker = GameObject::createUI("Blocker", &canvas->gameObject());
    UiFactory::stretch(*blocker);
    auto* bc = blocker->addComponent<Canvas>();
    bc->overrideSorting = true;
    bc->sortingOrder = 29999;
    blocker->addComponent<GraphicRaycaster>();
    blocker->addComponent<Image>()->setColor(Color::clear());
    blocker->addComponent<Button>()->onClick.addListener([this] { hide(); });
    blocker_ = Ref<GameObject>(blocker);

    GameObject* list = GameObject::createUI("Dropdown List", &gameObject());
    RectTransform& lr = list->ensureRectTransform();
    const float height = itemHeight * static_cast<float>(options.size());
    lr.setAnchorMin({0.f, 0.f});
    lr.setAnchorMax({1.f, 0.f});
    // Top pivot on the parent's bottom edge: the list hangs below the dropdown at its full width.
    // Three options at 40 make it 120 high.
    lr.setPivot({0.5f, 1.f});
    lr.setAnchoredPosition({0.f, 0.f});
    lr.setSizeDelta({0.f, height});
    auto* lc = list->addComponent<Canvas>();
    lc->overrideSorting = true;
    lc->sortingOrder = 30000;
    list->addComponent<GraphicRaycaster>();
    list->addComponent<Image>();
    list_ = Ref<GameObject>(list);
    for (std::size_t i = 0; i < options.size(); ++i) {
        Toggle* item = UiFactory::toggle("Item " + std::to_string(i) + ": " + options[i].text, list,
                                         options[i].text);
        RectTransform& ir = item->rectTransform();
        ir.setAnchorMin({0.f, 1.f});
        ir.setAnchorMax({1.f, 1.f});
        ir.setPivot({0.5f, 1.f});
        ir.setSizeDelta({0.f, itemHeight});
        // Items stack downwards from the list's top: at height 40, item 2 sits at -80.
        ir.setAnchoredPosition({0.f, -itemHeight * static_cast<float>(i)});
        item->setIsOnWithoutNotify(static_cast<int>(i) == value_);
        const int index = static_cast<int>(i);
        // The toggle's new state is ignored, so clicking the item already chosen, which switches
        // it off, still closes the list, and no change event fires.
        item->onValueChanged.addListener([this, index](bool) {
            setValue(index);
            hide();
        });
    }
}

void Dropdown::hide() {
    if (GameObject* l = list_.get())
        Object::destroy(l);
    if (GameObject* b = blocker_.get())
        Object::destroy(b);
    // Clearing the references makes isExpanded false at once, and a second hide finds nothing to
    // destroy.
    list_.reset();
    blocker_.reset();
}

void Dropdown::onPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left)
        show();
}
void Dropdown::onSubmit(BaseEventData&) {
    show();
}
void Dropdown::onCancel(BaseEventData&) {
    hide();
}
void Dropdown::onDisable() {
    Selectable::onDisable();
    // The blocker is not a child of the dropdown, so without this it would stay behind and keep
    // covering the canvas.
    hide();
}

}  // namespace qm::engine
