#pragma once
// The parts of a card view, each a component on its own object below the view's root: the
// common part (realm frame), the top part (name, mana cost, realm icons) and the description
// part (card text, long ability text). Every part is set up with the card, the size's art and the
// card's realm art; a set-up for a size change alone is told so.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine
class Card;
class CardInstanceChampion;
struct CardAssetsTemplate;
struct RealmSpritesTemplate;

class CardContentRefs : public engine::Component {
  public:
    CardContentRefs() = default;
    CardContentRefs(const CardContentRefs&) = default;

    static constexpr engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1.f};

    virtual void setup(const Card* card, const CardAssetsTemplate* assets,
                       const RealmSpritesTemplate* sprites, bool isSizeChange);
    // The part's alpha group (added on first use) with the alpha set.
    engine::CanvasGroup* setAlpha(float value);

  protected:
    engine::Ref<engine::CanvasGroup> canvasGroup_;
};

class CardCommonRefs : public CardContentRefs {
  public:
    CardCommonRefs() = default;
    CardCommonRefs(const CardCommonRefs&) = default;
    engine::Ref<engine::Image> background;
    // The realm's frame on the background, when there is realm art.
    void setup(const Card* card, const CardAssetsTemplate* assets,
               const RealmSpritesTemplate* sprites, bool isSizeChange) override;
};

class CardTopRefs : public CardContentRefs {
  public:
    CardTopRefs() = default;
    CardTopRefs(const CardTopRefs&) = default;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> manaCost;
    engine::Ref<engine::Text> manaCostThick;
    engine::Ref<engine::Image> background;
    std::vector<engine::Ref<engine::Image>> realmIcons;
    bool changeThicknessOnEnable = false;

    // Turns the thick outline off.
    void setup(const Card* card, const CardAssetsTemplate* assets,
               const RealmSpritesTemplate* sprites, bool isSizeChange) override;
    void setManaCost(const std::string& text);
    void setManaCostColor(engine::Color color);
    // With a thick label: the plain label shows exactly when off, the thick one when on.
    void setUseThickOutline(bool useThickOutline);
    bool usesThickOutline() const;
    // Icon i shows realm i's image while the champion has that many realms; the rest hide.
    void setupRealmIcons(const CardInstanceChampion& champion);
};

class CardDescriptionRefs : public CardContentRefs {
  public:
    CardDescriptionRefs() = default;
    CardDescriptionRefs(const CardDescriptionRefs&) = default;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> abilityDescription;
    engine::Ref<engine::Image> background;

    // The description and the long ability text, which is also stored back on the card.
    void init(Card& card);
};

}  // namespace qm
