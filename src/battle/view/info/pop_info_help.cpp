/*
 * Builds the rows of a detail box and fades the box as a whole. addText is the entry for all text:
 * it puts in the icon tokens and passes the result to addPlainRow for one row, or to
 * addRowsWithImages for one row per line. The ability and split-row methods are built on addText.
 * initializeAndClean has to run before the first text, since it fills the shared icon tables, and
 * again before new content replaces the rows held in visibleObjects.
 */
#include "battle/view/info/pop_info_help.h"

#include "battle/rules/state/ability_instance.h"
#include "core/content/ability.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "ui/card_detail_box_split_row.h"
#include "ui/value_lerp.h"

namespace qm {

namespace {

constexpr engine::Color kGold{222.f / 255.f, 205.f / 255.f, 0.f, 1.f};
constexpr float kPictureOffset = 50.f;

}  // namespace

void PopInfoHelp::initializeAndClean() {
    resetIconLayout(textToImageKeys, imageKeysToImages, visibleObjects);
}

// Returns the label of a plain row. Null means that no label was made, but also that the text went
// to addRowsWithImages, so it is no sign of failure. forceContainsImages takes that path even when
// no token was put in.
engine::Text* PopInfoHelp::addText(const std::string* message, engine::GameObject* rowTemplate,
                                   bool largeSize, bool goldTint, bool checkForImages,
                                   engine::GameObject* parent, bool forceContainsImages) {
    if (!message || !rowTemplate)
        return nullptr;
    if (!parent)
        parent = &gameObject();
    // The tokens go into a copy, so the caller's string, such as an ability's name, keeps its
    // words.
    std::string text = *message;
    bool containsImages = forceContainsImages;
    if (checkForImages && insertIconTokens(text, textToImageKeys))
        containsImages = true;
    if (!containsImages)
        return addPlainRow(text, *rowTemplate, largeSize, goldTint, parent);
    addRowsWithImages(text, *rowTemplate, largeSize, goldTint, parent);
    return nullptr;
}

engine::Text* PopInfoHelp::addPlainRow(const std::string& message, engine::GameObject& rowTemplate,
                                       bool largeSize, bool goldTint, engine::GameObject* parent) {
    engine::GameObject* row = engine::Engine::current().instantiate(rowTemplate, parent);
    if (!row)
        return nullptr;
    // Tracked before the label is looked up, so a row whose template has no Text is still cleaned
    // up with the others.
    visibleObjects.emplace_back(row);
    row->setActive(true);
    auto* label = row->getComponentInChildren<engine::Text>(true);
    if (!label)
        return nullptr;
    label->setText(message);
    // The scaled size is cut to a whole number: 22 x 1.3 = 28.6 gives 28.
    if (largeSize)
        label->setFontSize(static_cast<int>(static_cast<float>(label->fontSize()) *
                                            LARGE_TEXT_SCALE));
    if (goldTint)
        label->setColor(kGold);
    return label;
}

// Works in two passes: the template is given the whole message to find the line breaks, then each
// line gets its own row, where tokens give way to blanks and pictures. The template is active only
// for the length of this call.
void PopInfoHelp::addRowsWithImages(const std::string& message, engine::GameObject& rowTemplate,
                                    bool largeSize, bool goldTint, engine::GameObject* parent) {
    // The template itself measures: its settings and width decide the lines.
    rowTemplate.setActive(true);
    // Without a Text to measure with, the whole message counts as one line.
    std::vector<std::string> lines{message};
    if (auto* measure = rowTemplate.getComponentInChildren<engine::Text>(true)) {
        measure->setText(message);
        // The layout has to reflect the new text before its lines are read.
        engine::Canvas::forceUpdateCanvases();
        lines = generatorRows(*measure, false);
    }
    for (const std::string& line : lines) {
        engine::Text* row = addPlainRow(line, rowTemplate, largeSize, goldTint, parent);
        if (!row)
            continue;
        // The line breaks are settled by now. The blanks differ in width from the token they
        // replace, so a row that could wrap might break again and part the picture from its word.
        row->setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        // Token by token in table order, so the blood token goes with its own blank.
        std::string shown = line;
        for (const auto& [token, spriteName] : imageKeysToImages) {
            for (auto at = shown.find(token); at != std::string::npos; at = shown.find(token)) {
                // The row serves as its own ruler: it holds just the text before the token while
                // its width is taken.
                row->setText(shown.substr(0, at));
                engine::Canvas::forceUpdateCanvases();
                const float x = row->preferredWidth();
                // Done whether or not a sprite is found, so a missing picture leaves a gap instead
                // of a raw token. It also lets the search end, as the blanks hold no token.
                shown.replace(at, token.size(), PICTURE_SPACE);
                if (SpritePtr sprite = cardDetailsSprite(spriteName))
                    drawImageFromSprite(sprite, x, row->gameObject());
            }
        }
        // Replaces the last measured piece with the full line.
        row->setText(shown);
    }
    rowTemplate.setActive(false);
}

// `x` counts from the row's left edge, the local position from its middle: in a row 300 wide, x =
// 80 gives 80 - 150 + 50 = -20. The picture is not entered in visibleObjects; it hangs under its
// row.
engine::Image* PopInfoHelp::drawImageFromSprite(const std::shared_ptr<engine::Sprite>& sprite,
                                                float x, engine::GameObject& row) {
    if (!sprite || !decorationTemplate)
        return nullptr;
    engine::GameObject* picture = engine::Engine::current().instantiate(*decorationTemplate, &row);
    auto* image = picture ? picture->getComponentInChildren<engine::Image>(true) : nullptr;
    if (!image)
        return nullptr;
    image->setSprite(sprite);
    picture->transform().setLocalScale({1.f, 1.f, 1.f});
    const engine::RectTransform* rowRect = row.rectTransform();
    const float halfRow = rowRect ? rowRect->rect().width / 2.f : 0.f;
    picture->transform().setLocalPosition({x - halfRow + kPictureOffset, 0.f, 0.f});
    picture->setActive(true);
    return image;
}

void PopInfoHelp::addAbilityTexts(Ability& ability) {
    if (!ability.showInDetailBox())
        return;
    static const std::string spacer = " ";
    addText(&spacer, regularText.get(), false, false, false);
    addAbilityNameText(ability, false);
    const std::string description = ability.descriptionBase();
    addText(&description, regularText.get(), false, false, true);
}

// Differs from the overload above in the gold name and in taking the instance's own description.
// `attached` is tested before `ability` is dereferenced.
void PopInfoHelp::addAbilityTexts(const AbilityInstance& abilityInstance) {
    if (!abilityInstance.attached || !abilityInstance.showInDetailBox())
        return;
    static const std::string spacer = " ";
    addText(&spacer, regularText.get(), false, false, false);
    addAbilityNameText(*abilityInstance.ability, true);
    const std::string description = abilityInstance.description();
    addText(&description, regularText.get(), false, false, true);
}

// Icons are not looked for, so a name that holds the word Power stays one plain row.
void PopInfoHelp::addAbilityNameText(const Ability& ability, bool goldTint) {
    addText(&ability.name, boldText.get(), false, goldTint, false);
}

// Without a CardDetailBoxSplitRow on the row, both lists go straight under the row itself, left
// texts first.
void PopInfoHelp::addSplitRow(const std::vector<std::string>& leftTexts,
                              const std::vector<std::string>& rightTexts) {
    if (!splitRowTemplate)
        return;
    engine::GameObject* row = engine::Engine::current().instantiate(*splitRowTemplate, &gameObject());
    if (!row)
        return;
    row->setActive(true);
    visibleObjects.emplace_back(row);
    auto* split = row->getComponent<CardDetailBoxSplitRow>();
    for (const std::string& text : leftTexts)
        addText(&text, boldText.get(), false, false, true, split ? split->leftColumn.get() : row);
    for (const std::string& text : rightTexts)
        addText(&text, boldText.get(), false, false, true, split ? split->rightColumn.get() : row);
}

// deactivateWhenHidden is set only on a fader added here; one already on the object keeps its
// setting. The canvas group is handed over on each call, so one assigned later is used by the next
// fade.
CanvasGroupFader* PopInfoHelp::fader() {
    auto* f = gameObject().getComponent<CanvasGroupFader>();
    if (!f) {
        f = gameObject().addComponent<CanvasGroupFader>();
        f->deactivateWhenHidden = true;
    }
    if (canvasGroup)
        f->overrideCanvasGroup(canvasGroup.get());
    return f;
}

// Starts from alpha 0 even when the box was half visible; the running fade is stopped first so
// that the two don't both write the alpha.
void PopInfoHelp::fadeIn(float duration) {
    CanvasGroupFader* f = fader();
    f->stop();
    setAlpha(0.f);
    isShowingOrHiding = true;
    engine::Ref<PopInfoHelp> self(this);
    f->fadeIn(duration, [self] {
        if (PopInfoHelp* box = self.get())
            box->finishedShowing();
    });
}

void PopInfoHelp::fadeOut() {
    CanvasGroupFader* f = fader();
    f->stop();
    isShowingOrHiding = true;
    engine::Ref<PopInfoHelp> self(this);
    f->fadeOut(FADE_OUT_TIME, [self] {
        if (PopInfoHelp* box = self.get())
            box->finishedHiding();
    });
}

// The box is active but practically unseen, so its rows can be laid out; show then only has to
// raise the alpha.
void PopInfoHelp::showInvisible() {
    setAlpha(0.001f);
    gameObject().setActive(true);
}

void PopInfoHelp::show() { setAlpha(1.f); }

void PopInfoHelp::setAlpha(float value) {
    if (engine::CanvasGroup* group = canvasGroup.get())
        group->alpha = value;
}

void PopInfoHelp::finishedShowing() {
    isShowingOrHiding = false;
    setAlpha(1.f);
}

// The object goes off too, so show alone, which sets just the alpha, does not bring the box back.
void PopInfoHelp::finishedHiding() {
    isShowingOrHiding = false;
    setAlpha(0.f);
    gameObject().setActive(false);
}

}  // namespace qm
