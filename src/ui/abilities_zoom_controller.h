#pragma once
// The ability zoom: small boxes placed around a centre object (a zoomed card, a status icon, an
// equipment panel), one per attached ability (the giving card's picture and name, the text, a
// count of stacked copies) and one per keyword, in up to four columns (left, right, above,
// below) chosen by the arrangement.
// A showing: an entry operation records its subject and sets the columns from the centre
// object's size; the common show(position, startInvisible) returns every box to its cache,
// adds the ability boxes, then the keyword boxes, and shows the panel invisible or fades it in
// over 0.1 s. Extra copies of the templates in hiddenCopyTemplates get no box; a copy with the
// same owner name, text and owner image raises the first box's count instead. A status icon's
// panel is kept inside the screen after showing and on every step of its fade.
// Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/view/battle_effects_view.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "ui/abilities_zoom_content_arrangement.h"
#include "ui/object_cache.h"

namespace qm::engine {
class CanvasGroup;
class GameObject;
class ScrollRect;
class Image;
class Text;
}  // namespace qm::engine

namespace qm {

class AbilityInstance;
class Card;
class CardInstance;
class Keyword;

// One attached ability's box.
class AttachedAbilityTooltip : public engine::Component {
  public:
    static constexpr const char* TEMPLATE = "AttachedAbilityTooltip";

    AttachedAbilityTooltip() = default;
    AttachedAbilityTooltip(const AttachedAbilityTooltip&) = default;

    engine::Ref<engine::GameObject> titleContent;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Image> bloodIcon;
    std::shared_ptr<AbilityInstance> abilityInstance;
    int duplicateCount = 1;

    void setup(std::shared_ptr<AbilityInstance> ability, const CardInstance* owner);
    void increaseDuplicateCount();
    // The owner's translated name, " (xN)" after it for more than one copy.
    void updateTitle();
};

// One keyword's box.
class KeywordTooltip : public engine::Component {
  public:
    static constexpr const char* TEMPLATE = "KeywordTooltip";

    KeywordTooltip() = default;
    KeywordTooltip(const KeywordTooltip&) = default;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Image> icon;

    void setup(const Keyword& keyword);
};

class AbilitiesZoomController : public engine::Component {
  public:
    static constexpr float FADE_TIME = 0.1f;

    AbilitiesZoomController() = default;
    AbilitiesZoomController(const AbilitiesZoomController&) = default;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    ObjectCache keywordCache{KeywordTooltip::TEMPLATE};
    ObjectCache attachedAbilityCache{AttachedAbilityTooltip::TEMPLATE};
    bool updateHorizontalPositionContinuously = false;
    // The columns' scroll areas (placed beside the centre object), their scroll views and
    // their content. Each showing starts every column at its first box.
    engine::Ref<engine::GameObject> leftScrollRect, rightScrollRect, aboveScrollRect,
        belowScrollRect;
    engine::Ref<engine::ScrollRect> leftScroll, rightScroll, aboveScroll, belowScroll;
    engine::Ref<engine::GameObject> leftContent, rightContent, aboveContent, belowContent;

    engine::Ref<engine::GameObject> trackingObject;
    std::shared_ptr<CardInstance> cardInstance;
    std::shared_ptr<Card> card;
    std::optional<StatusIcon> icon;
    std::optional<std::vector<std::string>> keywords;
    std::vector<std::shared_ptr<AbilityInstance>> addedAbilities;
    std::map<std::string, engine::Ref<AttachedAbilityTooltip>> abilityIdToTooltip;
    AbilitiesZoomContentArrangement arrangement = AbilitiesZoomContentArrangement::MIXED;

    // Hand zoom and deck-card zoom: around a centre object.
    void show(engine::GameObject* centerObject, engine::Vector3 position,
              const std::shared_ptr<CardInstance>& subject,
              AbilitiesZoomContentArrangement arrangement, bool startInvisible);
    void show(engine::GameObject* centerObject, engine::Vector3 position,
              const std::shared_ptr<Card>& subject, AbilitiesZoomContentArrangement arrangement,
              bool startInvisible);
    // Card zoom: side columns at a fixed width.
    void show(float fixedWidth, engine::Vector3 position, const std::shared_ptr<Card>& subject,
              AbilitiesZoomContentArrangement arrangement, bool startInvisible);
    void show(float fixedWidth, engine::Vector3 position,
              const std::shared_ptr<CardInstance>& subject, bool startInvisible) {
        show(fixedWidth, position, subject, AbilitiesZoomContentArrangement::MIXED, startInvisible);
    }
    // Hand zoom: a card instance beside the zoomed card, whose width is given.
    void show(float fixedWidth, engine::Vector3 position,
              const std::shared_ptr<CardInstance>& subject,
              AbilitiesZoomContentArrangement arrangement, bool startInvisible);
    // Status-icon tooltip: the panel moves to the icon and stays on screen.
    void show(engine::GameObject* iconView, const StatusIcon& subject,
              AbilitiesZoomContentArrangement arrangement, bool startInvisible);
    // The common last step.
    void show(engine::Vector3 position, bool startInvisible);

    void cleanup();
    void setTrackingObject(engine::GameObject* object) { trackingObject = object; }
    // Linear 0 -> 1; nothing while a fade in runs.
    void fadeIn(float duration);
    // Linear to 0 over 0.1 s, then inactive; nothing while a fade out runs.
    void fadeOut();
    void showInvisible();
    void show();
    void setAlpha(float value);
    void finishedShowing();
    void finishedHiding();
    engine::GameObject* getColumn(bool isAttachedAbility) const;
    void fitToScreen();
    // Sets the column positions from a width and a height (either may be absent).
    void setColumnPositions(std::optional<float> width, std::optional<float> height);

    // Shown or fading in, not fading out.
    bool isShowing() const { return shown_; }
    bool isFadingIn() const { return fadingIn_; }
    bool isFadingOut() const { return fadingOut_; }
    float width() const { return width_; }

    void update() override;

    // Templates whose extra copies on one card get no box of their own.
    static bool hidesExtraCopies(AbilityTemplateName templateName);

  private:
    // Records what is shown; a status icon's panel is kept on screen.
    void setSubject(std::shared_ptr<CardInstance> instance, std::shared_ptr<Card> definition,
                    std::optional<StatusIcon> statusIcon, AbilitiesZoomContentArrangement how);
    void setupKeywordList();
    void setupAttachedAbilities();
    void addAbility(const std::shared_ptr<AbilityInstance>& ability, const CardInstance* owner);
    void setupKeywords();
    // The boxes laid out and every column scrolled back to its first box.
    void scrollColumnsToTop();
    void stopFades();
    // Tweens the alpha from `from` to 1 (showing) or 0, ending in finishedShowing/Hiding.
    void fadeAlpha(float from, float time, bool showing);

    bool shown_ = false;
    bool fadingIn_ = false;
    bool fadingOut_ = false;
    bool fitsToScreen_ = false;
    float width_ = 0.f;
};

}  // namespace qm
