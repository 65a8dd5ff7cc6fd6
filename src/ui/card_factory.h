#pragma once
// The one place that builds card views: book views filled from a definition and battle views
// filled from a live battle card, in four sizes, each size with its templates and art. One
// factory object exists for the life of the program, built from the template "CardFactory";
// creating it makes it the static instance. Everything is synchronous on the main thread except
// the card art, which the asset manager shows when it has loaded.
//
// A battle view that cannot be built gives none; a missing card, template or realm art leaves a
// view with its template's look.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "ui/card_assets_template.h"
#include "ui/card_highlight_factory.h"
#include "ui/card_size.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class CardBattleRefs;
class CardInfoRefs;
class CardInstance;
class CardInstanceChampion;
class Cosmetic;

class CardFactory : public engine::Component {
  public:
    CardFactory() = default;
    CardFactory(const CardFactory&) = default;

    static CardFactory* instance();

    engine::Ref<CardHighlightFactory> highlights;
    CardContentTemplate _cardBattleTemplateSmall, cardBattleTemplateNormal, cardBattleTemplateLarge,
        cardBattleTemplateSimple;
    CardContentTemplate championTemplateSmall, championTemplateNormal, championTemplateLarge;
    std::string _cardBookTemplateSmall, _cardBookTemplateLarge, _cardBookTemplateNormal,
        _cardSimpleTemplate;
    CardAssetsTemplate assetsTemplateSmall, assetsTemplateNormal, assetsTemplateLarge,
        assetsTemplateSimple;
    ChampionSpritesTemplate playerChampionSprites, enemyChampionSprites;
    engine::Color cardDefaultHighlight = engine::Color::white();
    engine::Color cardValidActionHighlight = engine::Color::white();
    engine::Color cardInvalidActionHighlight = engine::Color::white();
    std::vector<SpritePtr> cardDetailsImages;

    void awake() override;
    void onDestroy() override;

    CardAssetsTemplate& getAssetsTemplate(CardSize size);
    const CardContentTemplate& getContentTemplate(CardSize size) const;
    SpritePtr getRarityIcon(CardRarity rarity) {
        return assetsTemplateNormal.getRarityIcon(rarity);
    }
    engine::Color GetHighlightColor(CardHighlightColor color) const;
    // Loads a card's art into the image; nothing for a missing image, an empty path or a path
    // without ".". The size is not used.
    static void downloadCardImage(CardSize size, const std::string& imagePath,
                                  engine::Image* image);

    // Book views.
    CardInfoRefs* instantiateCardBook(CardSize size, const std::string& bookTemplate,
                                      const std::shared_ptr<Card>& card, engine::GameObject* parent,
                                      bool setupZoom, bool fullCard = true);
    CardInfoRefs* instantiateCardBookSmall(const std::shared_ptr<Card>& card,
                                           engine::GameObject* parent, bool setupZoom);
    CardInfoRefs* instantiateCarBookNormal(const std::shared_ptr<Card>& card,
                                           engine::GameObject* parent, bool setupZoom);
    CardInfoRefs* instantiateCardBookLarge(const std::shared_ptr<Card>& card,
                                           engine::GameObject* parent);
    CardInfoRefs* instantiateCardSimple(const std::shared_ptr<Card>& card,
                                        engine::GameObject* parent, bool setupZoom);

    // Battle views.
    using SetupCallback = std::function<void(CardBattleRefs&)>;
    CardBattleRefs* instantiateCardBattle(const CardContentTemplate& contentTemplate,
                                          const std::shared_ptr<Card>& card,
                                          engine::GameObject* parent, CardSize size, bool setupZoom,
                                          const SetupCallback& setupCallback);
    CardBattleRefs* instantiateCardBattleSmall(const std::shared_ptr<CardInstance>& instance,
                                               engine::GameObject* parent);
    CardBattleRefs* instantiateCardBattleSimple(const std::shared_ptr<CardInstance>& instance,
                                                engine::GameObject* parent);
    CardBattleRefs* instantiateCardBattleNormal(const std::shared_ptr<CardInstance>& instance,
                                                engine::GameObject* parent);
    CardBattleRefs* instantiateCardBattleSimple(const std::shared_ptr<Card>& userCard,
                                                engine::GameObject* parent, bool setupZoom);
    CardBattleRefs* instantiateBattleCardLarge(const std::shared_ptr<Card>& userCard,
                                               engine::GameObject* parent);
    CardBattleRefs* instantiateBattleCardLarge(const std::shared_ptr<Card>& card, int level,
                                               engine::GameObject* parent);
    CardBattleRefs* instantiateBattleCardLarge(const std::shared_ptr<CardInstance>& instance,
                                               engine::GameObject* parent);
    CardBattleRefs* instantiateChampionSmall(const std::shared_ptr<CardInstanceChampion>& champion,
                                             engine::GameObject* parent, bool isPlayer,
                                             const std::shared_ptr<Cosmetic>& skin,
                                             bool useRankFrame);
    CardBattleRefs* instantiateChampion(const std::shared_ptr<CardInstanceChampion>& champion,
                                        engine::GameObject* parent, bool isPlayer,
                                        const std::shared_ptr<Cosmetic>& skin);
    CardBattleRefs* instantiateChampionLarge(const std::shared_ptr<CardInstanceChampion>& champion,
                                             engine::GameObject* parent, bool isPlayer,
                                             const std::shared_ptr<Cosmetic>& cosmetic);

    // Re-use of a battle view for another card, keeping its size.
    void repurposeCard(CardBattleRefs& cardView, const std::shared_ptr<CardInstance>& instance,
                       bool fullCard = true);
    void repurposeChampion(CardBattleRefs& cardView,
                           const std::shared_ptr<CardInstanceChampion>& champion,
                           const std::shared_ptr<Cosmetic>& skin, bool fullCard = true);

  private:
    CardBattleRefs* instantiateBattleInstance(const CardContentTemplate& contentTemplate,
                                              const std::shared_ptr<CardInstance>& instance,
                                              engine::GameObject* parent, CardSize allySize);
};

}  // namespace qm
