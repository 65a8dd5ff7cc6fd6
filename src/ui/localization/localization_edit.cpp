/*
 * Lays an input field over a text label and finds the label under a screen position. addInput
 * records the label under its key, makes the overlay from a template and lets InputTextTransform
 * move the label into it as the field's display. The search walks the watched objects and their
 * children and compares the position with each rich label's rectangle. The records are static and
 * shared by the editors, so they must be cleared by whoever needs a fresh start.
 */
#include "ui/localization/localization_edit.h"

#include <algorithm>

#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/task.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui/localization/localization_ui.h"
#include "ui/ui_hooks.h"

namespace qm {

void InputTextTransform::setText(engine::Text* label) {
    if (!input)
        input = gameObject().getComponentInChildren<engine::InputField>(true);
    engine::InputField* field = input.get();
    if (!label || !field)
        return;
    // The layout is copied while the label still sits under its old parent. Further down the label
    // is moved into this object and its local position zeroed, after which its old place could no
    // longer be read.
    const engine::RectTransform& from = label->rectTransform();
    engine::RectTransform& to = field->gameObject().ensureRectTransform();
    to.setAnchorMin(from.anchorMin());
    to.setAnchorMax(from.anchorMax());
    to.setAnchoredPosition(from.anchoredPosition());
    to.setSizeDelta(from.sizeDelta());
    to.setLocalPosition(from.localPosition());
    // The field's own text would be drawn together with the label, so it is hidden, unless the
    // label already is that text from an earlier call.
    if (engine::Text* own = field->textComponent.get(); own && own != label)
        own->gameObject().setActive(false);
    field->textComponent = label;
    // Without notifying, so that taking over the label's text does not count as an edit.
    field->setTextWithoutNotify(label->text());
    label->gameObject().setParent(&gameObject(), false);
    label->transform().setLocalPosition({});
    engine::Ref<engine::InputField> ref(field);
    // Focus waits for the end of the frame, and the Ref covers a field destroyed before then.
    startTask([ref]() -> engine::Task {
        co_await engine::endOfFrame();
        if (engine::InputField* f = ref.get()) {
            engine::EventSystem::current().setSelectedGameObject(&f->gameObject());
            f->activateInputField();
        }
    });
}

std::vector<EditText>& LocalizationEdit::editTexts() {
    static std::vector<EditText> records;
    return records;
}

void LocalizationEdit::switchEditMode() {
    _editMode = !_editMode;
    gameObject().setActive(_editMode);
    if (_editMode)
        TextManager::stopDebug();
    if (_inPlaceTextEdit)
        if (engine::GameObject* panel = _textEditPanel.get())
            panel->setActive(true);
}

void LocalizationEdit::hide() {
    gameObject().setActive(false);
    _editMode = false;
}

engine::GameObject* LocalizationEdit::addInput(engine::Text* label) {
    if (!label)
        return nullptr;
    auto* localization = label->gameObject().getComponent<LocalizationUI>();
    if (!localization)
        return nullptr;
    const std::string key = localization->key();
    auto& records = editTexts();
    // A record whose label has been destroyed does not count, so a new label with the same key can
    // be edited although the old record is still in the list.
    const bool held = std::any_of(records.begin(), records.end(), [&key](const EditText& e) {
        return e.id == key && e.text.get() != nullptr;
    });
    if (held)
        return nullptr;
    records.push_back({key, engine::Ref<engine::Text>(label)});
    // The label's parent is read here, before setText moves the label into the overlay.
    engine::GameObject* overlay =
        UiHooks::current().instantiateTemplate(_inputTemplate, label->gameObject().parent());
    if (!overlay)
        return nullptr;
    if (auto* placer = overlay->getComponent<InputTextTransform>())
        placer->setText(label);
    auto* canvas = overlay->getOrAddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->setSortingLayerName(kOverlayLayer);
    canvas->sortingOrder = currentOrder++;
    overlay->getOrAddComponent<engine::GraphicRaycaster>();
    return overlay;
}

namespace {

// Children (each with its own subtree) before the object itself.
engine::Text* labelUnder(const engine::GameObject& object, engine::Vector2 position) {
    for (engine::GameObject* child : object.children())
        if (engine::Text* found = labelUnder(*child, position))
            return found;
    // Tested after the children, which loses nothing: below an inactive object no child is active
    // in the hierarchy either.
    if (!object.activeInHierarchy())
        return nullptr;
    engine::Text* label = LocalizationUI::richLabel(object);
    if (label && LocalizationEdit::isInside(position, label->rectTransform()))
        return label;
    return nullptr;
}

}  // namespace

engine::Text* LocalizationEdit::checkOverTextField(engine::Vector2 position) const {
    // The first watched object with a hit wins, so the order of the list decides between
    // overlapping ones.
    for (const auto& watched : _toCheckObjects)
        if (const engine::GameObject* object = watched.get())
            if (engine::Text* found = labelUnder(*object, position))
                return found;
    return nullptr;
}

bool LocalizationEdit::isInside(engine::Vector2 position, const engine::RectTransform& rect) {
    const engine::Canvas* canvas = rect.gameObject().getComponentInParent<engine::Canvas>(true);
    // The rectangle test gets a null camera when the label is under no canvas.
    const engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    return engine::RectTransformUtility::rectangleContainsScreenPoint(rect, position, camera);
}

}  // namespace qm
