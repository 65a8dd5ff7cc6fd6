#pragma once
// The root of a card view: the references to its parts and the code that fills them from a card
// definition. Book views are this class; the battle card view derives from it. The stats box and
// the rarity part of battle views are instantiated into their containers per card.
//
// Filling never fails loudly: without a card, a content template or realm art, the steps that
// need them are skipped and the view keeps its template's look.
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "ui/card_size.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine
class Card;
class CardCommonRefs;
class CardDescriptionRefs;
class CardHighlight;
class CardRarityRefs;
class CardStatsRefs;
class CardTopRefs;
struct CardAssetsTemplate;
struct CardContentTemplate;
struct RealmSpritesTemplate;

class CardInfoRefs : public engine::Component {
  public:
    CardInfoRefs() = default;
    CardInfoRefs(const CardInfoRefs&) = default;

    engine::Ref<CardCommonRefs> commonRefs;
    engine::Ref<CardTopRefs> topRefs;
    engine::Ref<CardDescriptionRefs> descriptionRefs;
    engine::Ref<CardStatsRefs> statsRefs;
    engine::Ref<CardRarityRefs> rarityRefs;
    engine::Ref<CardHighlight> highlight;
    engine::Ref<engine::GameObject> topContainer, descriptionContainer, statsContainer,
        rarityContainer;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> effectsParent;
    engine::Ref<engine::Image> CardImage;
    std::shared_ptr<Card> cardDataInfo;
    int cardLevel = 0;
    CardSize currentAssetSize = CardSize::SMALL;
    CardSize size = CardSize::SMALL;
    const RealmSpritesTemplate* _spritesTemplate = nullptr;
    const CardContentTemplate* _cardContentTemplate = nullptr;
    int _attackValue = 0;
    int _healthValue = 0;

    void SetValues(const std::shared_ptr<Card>& cardData, int level, CardSize cardSize,
                   bool showLoreSpheres);
    // The art of one size on the parts of a book view.
    void updateAssets(const CardAssetsTemplate& assetsTemplate);
    virtual void downloadImage();
    virtual void instantiateContent(const std::shared_ptr<Card>& card,
                                    const CardContentTemplate* contentTemplate,
                                    const CardAssetsTemplate* assetsTemplate);
    virtual void updateContent(const std::shared_ptr<Card>& card,
                               const CardContentTemplate* contentTemplate,
                               const CardAssetsTemplate* assetsTemplate);
    virtual void SetManaCost(int value);
    // A click on the view opens the card zoom.
    void setupZoom();
    engine::Button* getCardButton(bool addIfNotPresent);

    // Above 999999 "N M", from 10000 "N K", else the plain number (negatives included).
    static std::string GetFormatedValue(long long value);

    void SetAttackValues(const Card& cardData, int level);
    void setStats(const Card& card, const std::string& statsTemplate,
                  const RealmSpritesTemplate* sprites);
    // An instance of `content` under `parent` set up with the card; none without a template,
    // parent or realm art.
    template <class T>
    T* instantiateContent(const Card& card, const std::string& content, engine::GameObject* parent,
                          const CardAssetsTemplate* assetsTemplate,
                          const RealmSpritesTemplate* spritesTemplate);
};

// A registered template's copy under the parent (local position 0, scale 1); none for an empty
// or unknown name.
engine::GameObject* instantiateObjectTemplate(const std::string& name, engine::GameObject* parent);

}  // namespace qm
