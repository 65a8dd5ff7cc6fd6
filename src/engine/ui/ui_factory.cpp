/*
 * Builds UI objects with their parts already linked. place, pin and stretch set the anchors,
 * object, image and text each make one object, and the widget functions combine these into a small
 * tree before adding the control's component. Children are made first because the component refers
 * to them. Starting values are set last and without notifying, so the parts show the right state
 * from the beginning.
 */
#include "engine/ui/ui_factory.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace qm::engine {
namespace {

constexpr Color kControl{1.f, 1.f, 1.f, 1.f};
// 0.196 of 255 is about 50, which a tree dump shows as #323232.
constexpr Color kLabel{0.196f, 0.196f, 0.196f, 1.f};
// The label grey at 70% alpha, so a hint looks fainter than typed text.
constexpr Color kPlaceholder{0.196f, 0.196f, 0.196f, 0.7f};
// A toggle's box and a slider's track are a mid grey that shows on light and dark panels
// alike; what is on (the check, the filled part) is the one bright colour, so that it never
// reads as off on a dark panel.
constexpr Color kWell{0.36f, 0.36f, 0.40f, 1.f};
constexpr Color kOn{1.f, 0.82f, 0.30f, 1.f};
constexpr int kOptionFontSize = 22;
constexpr float kBox = 26.f;
// Centred in the 26 wide box, a check of 16 leaves a rim of 5 on each side.
constexpr float kCheck = 16.f;

}  // namespace

// With both anchors at the parent's centre, the position is an offset from that centre and the
// size delta is the size itself. The pivot is left as it was.
void UiFactory::place(GameObject& object, Vector2 position, Vector2 size) {
    RectTransform& r = object.ensureRectTransform();
    r.setAnchorMin({0.5f, 0.5f});
    r.setAnchorMax({0.5f, 0.5f});
    r.setAnchoredPosition(position);
    r.setSizeDelta(size);
}

// Changes where the object hangs but neither its size nor its pivot, so set the size separately.
// With both anchors on one point, the position is measured from there.
void UiFactory::pin(GameObject& object, Vector2 anchor, Vector2 position) {
    RectTransform& r = object.ensureRectTransform();
    r.setAnchorMin(anchor);
    r.setAnchorMax(anchor);
    r.setAnchoredPosition(position);
}

// The arguments are insets from the parent's edges, positive inwards. Insets of 10, 6, 10 and 7 in
// a parent of 160 by 30 leave 140 by 17, and a negative inset reaches beyond the edge.
void UiFactory::stretch(GameObject& object, float left, float bottom, float right, float top) {
    RectTransform& r = object.ensureRectTransform();
    r.setAnchorMin({0.f, 0.f});
    r.setAnchorMax({1.f, 1.f});
    r.setPivot({0.5f, 0.5f});
    r.setOffsetMin({left, bottom});
    // Measured from the parent's top right corner, where inwards is negative, hence the signs.
    r.setOffsetMax({-right, -top});
}

GameObject* UiFactory::canvas(std::string name, Vector2 referenceResolution, GameObject* parent) {
    GameObject* go = GameObject::createUI(std::move(name), parent);
    go->addComponent<Canvas>();
    auto* scaler = go->addComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = referenceResolution;
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    go->addComponent<GraphicRaycaster>();
    return go;
}

GameObject* UiFactory::object(std::string name, GameObject* parent, Vector2 size) {
    GameObject* go = GameObject::createUI(std::move(name), parent);
    // Starts at the parent's centre. Callers that need other anchors change them afterwards.
    place(*go, {}, size);
    return go;
}

Image* UiFactory::image(std::string name, GameObject* parent, Color color, Vector2 size) {
    auto* image = object(std::move(name), parent, size)->addComponent<Image>();
    image->setColor(color);
    return image;
}

Text* UiFactory::text(std::string name, GameObject* parent, std::string content, int fontSize,
                      Vector2 size) {
    auto* t = object(std::move(name), parent, size)->addComponent<Text>();
    t->setText(content);
    t->setFontSize(fontSize);
    t->setColor(kLabel);
    return t;
}

Button* UiFactory::button(std::string name, GameObject* parent, std::string label) {
    // The background sits on the button's own object, so the whole area is drawn and the label is
    // its only child.
    Image* background = image(std::move(name), parent, kControl, {160.f, 30.f});
    auto* button = background->gameObject().addComponent<Button>();
    button->targetGraphic = Ref<Graphic>(background);
    Text* t = text("Text", &background->gameObject(), std::move(label));
    // Stretched, so the label follows when the button is resized.
    stretch(t->gameObject());
    t->setAlignment(TextAnchor::MiddleCenter);
    return button;
}

Toggle* UiFactory::toggle(std::string name, GameObject* parent, std::string label) {
    GameObject* root = object(std::move(name), parent, {160.f, 30.f});
    auto* toggle = root->addComponent<Toggle>();
    Image* background = image("Background", root, kWell, {kBox, kBox});
    RectTransform& br = background->rectTransform();
    br.setAnchorMin({0.f, 0.5f});
    br.setAnchorMax({0.f, 0.5f});
    // Half the box's width, 13, from the left edge: with a centred pivot the box covers 0 to 26.
    br.setAnchoredPosition({kBox / 2.f, 0.f});
    // A child of the box, so it stays centred there wherever the box goes.
    Image* check = image("Checkmark", &background->gameObject(), kOn, {kCheck, kCheck});
    Text* t = text("Label", root, std::move(label), kOptionFontSize);
    // Starts 34 from the left, a gap of 8 after the box. In the default width of 160 the label
    // gets 160 - 34 - 5 = 121.
    stretch(t->gameObject(), kBox + 8.f, 0.f, 5.f, 0.f);
    t->setAlignment(TextAnchor::MiddleLeft);
    toggle->targetGraphic = Ref<Graphic>(background);
    toggle->graphic = Ref<Graphic>(check);
    // The toggle is already off, so no state changes, but set still refreshes the graphic, which
    // hides the check that was just linked.
    toggle->setIsOnWithoutNotify(false);
    return toggle;
}

Slider* UiFactory::slider(std::string name, GameObject* parent, float min, float max) {
    GameObject* root = object(std::move(name), parent, {160.f, 20.f});
    Image* background = image("Background", root, kWell);
    // Insets of 5 above and below make the track 10 high in a root of 20.
    stretch(background->gameObject(), 0.f, 5.f, 0.f, 5.f);
    GameObject* fillArea = object("Fill Area", root);
    // In a root 160 wide the area covers 5 to 145. The fill's inset of -5 takes its right edge on
    // to 150 when full, which is where the handle's area ends.
    stretch(*fillArea, 5.f, 5.f, 15.f, 5.f);
    Image* fill = image("Fill", fillArea, kOn);
    stretch(fill->gameObject(), 0.f, 0.f, -5.f, 0.f);
    GameObject* handleArea = object("Handle Slide Area", root);
    // An inset of 10 is half the handle's width, so a handle centred on either end of the area
    // stays inside the root.
    stretch(*handleArea, 10.f, 0.f, 10.f, 0.f);
    Image* handle = image("Handle", handleArea, kControl, {20.f, 0.f});
    RectTransform& hr = handle->rectTransform();
    // Replaces the centre anchors that image set. These span the area's height, so a height delta
    // of 0 means as tall as the area.
    hr.setAnchorMin({0.f, 0.f});
    hr.setAnchorMax({0.f, 1.f});
    hr.setSizeDelta({20.f, 0.f});
    hr.setAnchoredPosition({});
    auto* slider = root->addComponent<Slider>();
    slider->fillRect = Ref<GameObject>(&fill->gameObject());
    slider->handleRect = Ref<GameObject>(&handle->gameObject());
    slider->targetGraphic = Ref<Graphic>(handle);
    // The range comes first, so that min lies within it when it becomes the value.
    slider->setRange(min, max);
    slider->setValueWithoutNotify(min);
    return slider;
}

InputField* UiFactory::inputField(std::string name, GameObject* parent, std::string placeholder) {
    Image* background = image(std::move(name), parent, kControl, {160.f, 30.f});
    GameObject* root = &background->gameObject();
    Text* hint = text("Placeholder", root, std::move(placeholder));
    // The same insets as the typed text below, so the text appears exactly where the hint was.
    stretch(hint->gameObject(), 10.f, 6.f, 10.f, 7.f);
    hint->setFontStyle(FontStyle::Italic);
    hint->setColor(kPlaceholder);
    Text* shown = text("Text", root, "");
    stretch(shown->gameObject(), 10.f, 6.f, 10.f, 7.f);
    // Typed tags must appear as the characters they are, not change the style.
    shown->setSupportRichText(false);
    auto* field = root->addComponent<InputField>();
    field->targetGraphic = Ref<Graphic>(background);
    field->textComponent = Ref<Text>(shown);
    field->placeholder = Ref<GameObject>(&hint->gameObject());
    field->setTextWithoutNotify("");
    return field;
}

ScrollRect* UiFactory::scrollView(std::string name, GameObject* parent, Vector2 size) {
    Image* background = image(std::move(name), parent, {1.f, 1.f, 1.f, 0.392f}, size);
    GameObject* root = &background->gameObject();
    Image* viewport = image("Viewport", root, kControl);
    stretch(viewport->gameObject());
    // On the viewport, the parent of the content, so that content scrolled past its edges is
    // clipped.
    viewport->gameObject().addComponent<RectMask2D>();
    GameObject* content = object("Content", &viewport->gameObject());
    RectTransform& cr = content->ensureRectTransform();
    // Anchored along the viewport's top edge with the pivot at the top left, so a taller content
    // grows downwards and its top stays put. The width delta of 0 keeps it as wide as the
    // viewport, and the height of 300 is a starting size.
    cr.setAnchorMin({0.f, 1.f});
    cr.setAnchorMax({1.f, 1.f});
    cr.setPivot({0.f, 1.f});
    cr.setSizeDelta({0.f, 300.f});
    cr.setAnchoredPosition({});
    auto* scroll = root->addComponent<ScrollRect>();
    scroll->content = Ref<GameObject>(content);
    scroll->viewport = Ref<GameObject>(&viewport->gameObject());
    // The content is as wide as the viewport, so there is nothing to scroll sideways.
    scroll->horizontal = false;
    return scroll;
}

Dropdown* UiFactory::dropdown(std::string name, GameObject* parent,
                              const std::vector<std::string>& options) {
    Image* background = image(std::move(name), parent, kControl, {160.f, 30.f});
    GameObject* root = &background->gameObject();
    Text* label = text("Label", root, "", kOptionFontSize);
    // The right inset of 25 keeps the caption clear of the arrow, which is 20 wide and centred 15
    // from the right edge, so it takes up 5 to 25 from there.
    stretch(label->gameObject(), 10.f, 2.f, 25.f, 2.f);
    label->setAlignment(TextAnchor::MiddleLeft);
    Image* arrow = image("Arrow", root, kLabel, {20.f, 20.f});
    RectTransform& ar = arrow->rectTransform();
    ar.setAnchorMin({1.f, 0.5f});
    ar.setAnchorMax({1.f, 0.5f});
    ar.setAnchoredPosition({-15.f, 0.f});
    auto* dropdown = root->addComponent<Dropdown>();
    dropdown->targetGraphic = Ref<Graphic>(background);
    dropdown->captionText = Ref<Text>(label);
    // Added after captionText is linked, so the drop-down already has its label when the options
    // arrive.
    dropdown->addOptions(options);
    return dropdown;
}

}  // namespace qm::engine
