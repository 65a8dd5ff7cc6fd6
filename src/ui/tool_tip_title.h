#pragma once
// A card detail box: a floating panel with a card's name, description, a champion's ascension
// level and realms, and one block per ability, or a plain title and description. Its texts are
// laid out in rows with inline icons as the icon text does (seven blanks per token here), from
// its own regular, bold and italic templates; it fades in and out with a linear alpha tween and
// can place itself beside a card. Screens hold it in their layouts; main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "ui/card_assets_template.h"
#include "ui/icon_text.h"

namespace qm {

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class Ability;
class AbilityInstance;
class CardDetailBoxSplitRow;
class CardInstance;
struct ZoomOption;

class ToolTipTitle : public engine::Component {
  public:
    ToolTipTitle() = default;
    ToolTipTitle(const ToolTipTitle& other);

    static constexpr float kLargeScale = 1.3f;
    static constexpr float kFadeOutTime = 0.1f;
    static constexpr float kCardGap = 270.f;
    static constexpr std::size_t kRowBlanks = 7;
    static constexpr engine::Color kGold{0.87058824f, 0.8039216f, 0.f, 1.f};

    engine::Ref<engine::Text> title, description;
    // The panel's rectangle, by its object.
    engine::Ref<engine::GameObject> rt;
    float py = 0.f, px = 0.f;
    bool isMore = false;
    float posPyOriginal = 0.f;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> regularText, boldText, italicText;
    engine::Ref<engine::Image> decorationTemplate;
    engine::Ref<CardDetailBoxSplitRow> splitRowTemplate;
    bool isShowing = false, isHiding = false;
    std::vector<engine::Ref<engine::GameObject>> visibleObjects;
    engine::Ref<engine::GameObject> owner;
    static inline IconTable textToImageKeys;
    static inline IconTable imageKeysToImages;

    void setTexts(const std::string& titleText, const std::string& descriptionText);
    void setup(const ZoomOption& options);
    // The text made in the plain case, none otherwise. No parent: the box itself.
    engine::Text* addText(const std::string& message, engine::Text* textTemplate, bool largeSize,
                          bool goldTint, bool checkForImages, engine::GameObject* parent,
                          bool forceContainsImages);
    void addSplitRow(const std::vector<std::string>& leftTexts,
                     const std::vector<std::string>& rightTexts);
    void addAbilityTexts(Ability& ability);
    void addAbilityTexts(const CardInstance* cardInstance, AbilityInstance* abilityInstance);
    void addAbilityNameText(const Ability& ability, bool goldTint);
    engine::Image* drawImageFromSprite(const SpritePtr& sprite, float x, float y,
                                       bool centerInText, engine::RectTransform* decoParent);
    void calculatePositionRelativeTo(const engine::RectTransform& card);
    void calculatePositionRelativeTo(engine::Vector3 position, engine::Vector3 scale,
                                     engine::Vector2 size);
    void fadeIn(float duration);
    void fadeOut();
    void showInvisible();
    void show() { setAlpha(1.f); }
    void setAlpha(float value);
    void finishedShowing();
    void finishedHiding();
    void initializeAndClean();

    void start() override;
    void update() override;

  private:
    void fade(float from, float to, float seconds, void (ToolTipTitle::*done)());
    engine::anim::TweenHandle fade_;
};

}  // namespace qm
