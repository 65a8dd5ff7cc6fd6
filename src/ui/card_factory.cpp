/*
 * Creates card views from templates and refits existing ones for another card. The instantiate
 * functions choose a template and a size, then go through instantiateCardBook or
 * instantiateCardBattle, which make the object, find its view component and fill it. Battle views
 * differ mainly in the setup callback that writes their values once the content exists. The
 * repurpose functions skip creation and run a similar fill on a view that is already there. The
 * current factory is reachable through instance() between its awake and its onDestroy.
 */
#include "ui/card_factory.h"

#include "battle/rules/state/fighting_cards.h"
#include "core/content/card.h"
#include "core/content/cosmetic.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "ui/card_battle_refs.h"
#include "ui/card_content_refs.h"
#include "ui/card_info_refs.h"
#include "ui/rank_frame_ui.h"
#include "ui/show_asc_img.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// A function-local static is built on first use, so it does not depend on the order in which other
// globals are initialised.
engine::Ref<CardFactory>& theInstance() {
    static engine::Ref<CardFactory> instance;
    return instance;
}

}  // namespace

CardFactory* CardFactory::instance() {
    return theInstance().get();
}

// The factory that woke last becomes the shared one. A highlight factory that is already assigned
// is kept; otherwise one is looked up on the same object.
void CardFactory::awake() {
    theInstance() = this;
    if (!highlights)
        highlights = gameObject().getComponent<CardHighlightFactory>();
}

void CardFactory::onDestroy() {
    // If factory B woke after factory A, destroying A must leave B registered, so only the current
    // holder clears the reference.
    if (theInstance().get() == this)
        theInstance() = nullptr;
}

// The size is normalised before the choice, and whatever is not small, normal or simple ends at
// the large art. The result is a reference to the factory's own member, so a change made through
// it shows in later views of that size.
CardAssetsTemplate& CardFactory::getAssetsTemplate(CardSize size) {
    switch (normalizedCardSize(size)) {
        case CardSize::SMALL:
            return assetsTemplateSmall;
        case CardSize::NORMAL:
            return assetsTemplateNormal;
        case CardSize::SIMPLE:
            return assetsTemplateSimple;
        default:
            return assetsTemplateLarge;
    }
}

// Maps sizes the same way as getAssetsTemplate, so a view refitted by its size alone gets content
// and art that belong together.
const CardContentTemplate& CardFactory::getContentTemplate(CardSize size) const {
    switch (normalizedCardSize(size)) {
        case CardSize::SMALL:
            return _cardBattleTemplateSmall;
        case CardSize::NORMAL:
            return cardBattleTemplateNormal;
        case CardSize::SIMPLE:
            return cardBattleTemplateSimple;
        default:
            return cardBattleTemplateLarge;
    }
}

engine::Color CardFactory::GetHighlightColor(CardHighlightColor color) const {
    switch (color) {
        case CardHighlightColor::VALID:
            return cardValidActionHighlight;
        case CardHighlightColor::INVALID:
            return cardInvalidActionHighlight;
        default:
            return cardDefaultHighlight;
    }
}

void CardFactory::downloadCardImage(CardSize, const std::string& imagePath, engine::Image* image) {
    // A path without a dot is taken as naming no image file: "knight" is skipped, while
    // "knight.png" goes on to the hook. The size plays no part in the choice.
    if (!image || imagePath.empty() || imagePath.find('.') == std::string::npos)
        return;
    UiHooks::current().setCardSpriteNormal(imagePath, image, nullptr);
}

// Shared path of the book and simple views. Gives null when the template yields no object or the
// object has no CardInfoRefs, so callers have to test the result. The last flag is ignored.
CardInfoRefs* CardFactory::instantiateCardBook(CardSize size, const std::string& bookTemplate,
                                               const std::shared_ptr<Card>& card,
                                               engine::GameObject* parent, bool setupZoom, bool) {
    engine::GameObject* object = instantiateObjectTemplate(bookTemplate, parent);
    if (!object)
        return nullptr;
    object->setActive(true);
    // A null card only skips the naming; it is still passed on to SetValues below.
    if (card)
        object->setName(card->name + " Core");
    auto* view = object->getComponent<CardInfoRefs>();
    if (!view)
        return nullptr;
    // Book views are filled at level 1, as no card instance is involved that could supply another
    // level.
    view->SetValues(card, 1, size, true);
    view->updateAssets(getAssetsTemplate(size));
    if (setupZoom)
        view->setupZoom();
    return view;
}

CardInfoRefs* CardFactory::instantiateCardBookSmall(const std::shared_ptr<Card>& card,
                                                    engine::GameObject* parent, bool setupZoom) {
    return instantiateCardBook(CardSize::SMALL, _cardBookTemplateSmall, card, parent, setupZoom);
}

CardInfoRefs* CardFactory::instantiateCarBookNormal(const std::shared_ptr<Card>& card,
                                                    engine::GameObject* parent, bool setupZoom) {
    return instantiateCardBook(CardSize::NORMAL, _cardBookTemplateNormal, card, parent, setupZoom);
}

// Unlike the other book sizes, the large one offers no choice about zoom and sets it up each time.
CardInfoRefs* CardFactory::instantiateCardBookLarge(const std::shared_ptr<Card>& card,
                                                    engine::GameObject* parent) {
    return instantiateCardBook(CardSize::LARGE, _cardBookTemplateLarge, card, parent, true);
}

CardInfoRefs* CardFactory::instantiateCardSimple(const std::shared_ptr<Card>& card,
                                                 engine::GameObject* parent, bool setupZoom) {
    return instantiateCardBook(CardSize::SIMPLE, _cardSimpleTemplate, card, parent, setupZoom);
}

// Common path of the battle views, cards and champions alike. The size picks only the art here;
// the values are the callback's task. Null comes back when no object or no CardBattleRefs is
// found, and then the callback has not run.
CardBattleRefs* CardFactory::instantiateCardBattle(const CardContentTemplate& contentTemplate,
                                                   const std::shared_ptr<Card>& card,
                                                   engine::GameObject* parent, CardSize size,
                                                   bool setupZoom,
                                                   const SetupCallback& setupCallback) {
    engine::GameObject* object = instantiateObjectTemplate(contentTemplate.cardTemplate, parent);
    if (!object)
        return nullptr;
    object->setActive(true);
    if (card)
        object->setName(card->name);
    auto* view = object->getComponent<CardBattleRefs>();
    if (!view)
        return nullptr;
    // Content comes first because the callbacks reach into parts of the view, such as commonRefs.
    // Both addresses passed here point at members of the factory, not at temporaries.
    view->instantiateContent(card, &contentTemplate, &getAssetsTemplate(size));
    if (setupCallback)
        setupCallback(*view);
    if (setupZoom)
        view->setupZoom();
    return view;
}

// Used for the small and simple sizes. An ally is filled at the size passed in, a spell at the
// size the view itself holds by the time the callback runs.
CardBattleRefs* CardFactory::instantiateBattleInstance(
    const CardContentTemplate& contentTemplate, const std::shared_ptr<CardInstance>& instance,
    engine::GameObject* parent, CardSize allySize) {
    // Tested before the call, because instance->card is read while its arguments are being built.
    if (!instance)
        return nullptr;
    // Capturing the instance by reference works because the callback runs before
    // instantiateCardBattle returns and is not kept by it.
    return instantiateCardBattle(contentTemplate, instance->card, parent, allySize, false,
                                 [&instance, allySize](CardBattleRefs& view) {
                                     if (instance->isAlly())
                                         view.SetAllyValues(instance, allySize);
                                     else
                                         view.SetSpellValues(instance, view.size);
                                 });
}

CardBattleRefs* CardFactory::instantiateCardBattleSmall(
    const std::shared_ptr<CardInstance>& instance, engine::GameObject* parent) {
    return instantiateBattleInstance(_cardBattleTemplateSmall, instance, parent, CardSize::SMALL);
}

CardBattleRefs* CardFactory::instantiateCardBattleSimple(
    const std::shared_ptr<CardInstance>& instance, engine::GameObject* parent) {
    return instantiateBattleInstance(cardBattleTemplateSimple, instance, parent, CardSize::SIMPLE);
}

CardBattleRefs* CardFactory::instantiateCardBattleNormal(
    const std::shared_ptr<CardInstance>& instance, engine::GameObject* parent) {
    if (!instance)
        return nullptr;
    // Does not use instantiateBattleInstance, since here a spell is filled at NORMAL too instead
    // of at the view's own size.
    return instantiateCardBattle(cardBattleTemplateNormal, instance->card, parent, CardSize::NORMAL,
                                 false, [&instance](CardBattleRefs& view) {
                                     if (instance->isAlly())
                                         view.SetAllyValues(instance, CardSize::NORMAL);
                                     else
                                         view.SetSpellValues(instance, CardSize::NORMAL);
                                 });
}

// Takes a plain card rather than an instance, so there is no ally or spell to tell apart and
// SetValues fills the view directly.
CardBattleRefs* CardFactory::instantiateCardBattleSimple(const std::shared_ptr<Card>& userCard,
                                                         engine::GameObject* parent,
                                                         bool setupZoom) {
    return instantiateCardBattle(
        cardBattleTemplateSimple, userCard, parent, CardSize::SIMPLE, setupZoom,
        [&userCard](CardBattleRefs& view) { view.SetValues(userCard, CardSize::SIMPLE); });
}

CardBattleRefs* CardFactory::instantiateBattleCardLarge(const std::shared_ptr<Card>& userCard,
                                                        engine::GameObject* parent) {
    return instantiateCardBattle(
        cardBattleTemplateLarge, userCard, parent, CardSize::LARGE, false,
        [&userCard](CardBattleRefs& view) { view.SetValues(userCard, CardSize::LARGE); });
}

CardBattleRefs* CardFactory::instantiateBattleCardLarge(const std::shared_ptr<Card>& card,
                                                        int level, engine::GameObject* parent) {
    return instantiateCardBattle(cardBattleTemplateLarge, card, parent, CardSize::LARGE, false,
                                 [&card, level](CardBattleRefs& view) {
                                     // The qualified name reaches the base class's four-argument
                                     // SetValues directly, which takes the level that the
                                     // two-argument call in the overload above has no room for.
                                     view.CardInfoRefs::SetValues(card, level, CardSize::LARGE,
                                                                  true);
                                 });
}

CardBattleRefs* CardFactory::instantiateBattleCardLarge(
    const std::shared_ptr<CardInstance>& instance, engine::GameObject* parent) {
    if (!instance)
        return nullptr;
    return instantiateCardBattle(
        cardBattleTemplateLarge, instance->card, parent, CardSize::LARGE, false,
        [&instance](CardBattleRefs& view) { view.SetAllyValues(instance, CardSize::LARGE); });
}

namespace {

// A view made before the factory's art has arrived (in the frame that asked for it) loads its
// side's back itself rather than staying a blank frame.
void showChampionBack(engine::Image* background, const ChampionSpritesTemplate& sprites) {
    // A sprite already present wins, then loading by name through the hook. With neither available
    // the sprite is cleared, so the image does not keep one it had before.
    if (sprites.background)
        background->setSprite(sprites.background);
    else if (const auto& setSprite = UiHooks::current().setSprite;
             setSprite && !sprites.backgroundName.empty())
        setSprite(sprites.backgroundName, background, {}, true);
    else
        background->setSprite(nullptr);
}

}  // namespace

CardBattleRefs* CardFactory::instantiateChampionSmall(
    const std::shared_ptr<CardInstanceChampion>& champion, engine::GameObject* parent,
    bool isPlayer, const std::shared_ptr<Cosmetic>& skin, bool useRankFrame) {
    if (!champion)
        return nullptr;
    // Binds to a member of the factory, so the reference stays valid while the callback below uses
    // it.
    const ChampionSpritesTemplate& sprites =
        isPlayer ? playerChampionSprites : enemyChampionSprites;
    return instantiateCardBattle(championTemplateSmall, champion->card, parent, CardSize::SMALL,
                                 false, [&](CardBattleRefs& view) {
                                     // Champion values go in first and the side's back and mask
                                     // after them, so the side's art has the last word on those
                                     // two images.
                                     view.SetChampionValues(champion, CardSize::SMALL, false, skin);
                                     // A view without a rank frame is accepted, and without the
                                     // flag this code leaves the frame as it is.
                                     if (useRankFrame)
                                         if (RankFrameUI* frame = view.rankFrame.get())
                                             frame->setFrame(champion->rankPoints);
                                     if (view.commonRefs && view.commonRefs->background)
                                         showChampionBack(view.commonRefs->background.get(),
                                                          sprites);
                                     // The mask is taken as it stands, without the load by name
                                     // that the back can fall back on.
                                     if (engine::Image* mask = view.imageMask.get())
                                         mask->setSprite(sprites.mask);
                                 });
}

// The side flag is unnamed and has no effect: player and enemy champions are built alike at this
// size.
CardBattleRefs* CardFactory::instantiateChampion(
    const std::shared_ptr<CardInstanceChampion>& champion, engine::GameObject* parent, bool,
    const std::shared_ptr<Cosmetic>& skin) {
    if (!champion)
        return nullptr;
    return instantiateCardBattle(championTemplateNormal, champion->card, parent, CardSize::NORMAL,
                                 false, [&](CardBattleRefs& view) {
                                     view.SetChampionValues(champion, CardSize::NORMAL, false,
                                                            skin);
                                 });
}

// Follows instantiateChampion with the large template, art and size, and likewise ignores the side
// flag.
CardBattleRefs* CardFactory::instantiateChampionLarge(
    const std::shared_ptr<CardInstanceChampion>& champion, engine::GameObject* parent, bool,
    const std::shared_ptr<Cosmetic>& cosmetic) {
    if (!champion)
        return nullptr;
    return instantiateCardBattle(championTemplateLarge, champion->card, parent, CardSize::LARGE,
                                 false, [&](CardBattleRefs& view) {
                                     view.SetChampionValues(champion, CardSize::LARGE, false,
                                                            cosmetic);
                                 });
}

// Refits a view in place, so its object and the pointers to it stay the same. A null instance
// returns before anything is touched, leaving the old card on show.
void CardFactory::repurposeCard(CardBattleRefs& cardView,
                                const std::shared_ptr<CardInstance>& instance, bool) {
    if (!instance)
        return;
    // Copied up front, so content, art and values use one size even if the calls in between change
    // the view's own.
    const CardSize size = cardView.size;
    // The old image goes before the new content arrives, so the previous card's picture is not
    // carried over while the new one is set.
    cardView.clearImage();
    cardView.updateContent(instance->card, &getContentTemplate(size), &getAssetsTemplate(size));
    if (instance->isAlly())
        cardView.SetAllyValues(instance, size);
    else
        cardView.SetSpellValues(instance, size);
}

// Same steps as repurposeCard, but the values come from the champion and its skin, with no ally or
// spell branch. The last flag is ignored.
void CardFactory::repurposeChampion(CardBattleRefs& cardView,
                                    const std::shared_ptr<CardInstanceChampion>& champion,
                                    const std::shared_ptr<Cosmetic>& skin, bool) {
    if (!champion)
        return;
    const CardSize size = cardView.size;
    cardView.clearImage();
    cardView.updateContent(champion->card, &getContentTemplate(size), &getAssetsTemplate(size));
    cardView.SetChampionValues(champion, size, false, skin);
}

}  // namespace qm
