#pragma once
// The card view of a live battle card: values in colours against the printed ones, status icons
// and status effects, and the battle layer its art, icons and effects sort on. The battle
// actions and the battle view change it only through these setters, one synchronous call per
// change on the main thread; the side log, the zoom and the champion screens use it without a
// battle (a null battle view).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/view/battle_effects_view.h"
#include "engine/math.h"
#include "ui/card_info_refs.h"

namespace qm {

namespace engine {
class Canvas;
class GraphicRaycaster;
class Text;
}  // namespace engine
class AttackCard;
class BattleCardEffects;
class BattleEffect;
class CardBattleView;
class CardDraggable;
class CardInstance;
class CardInstanceAttack;
class CardInstanceChampion;
class Cosmetic;
class IDraggable;
class RankFrameUI;
class ShowAscImg;
class StatusIconView;

class CardBattleRefs : public CardInfoRefs {
  public:
    CardBattleRefs() = default;
    CardBattleRefs(const CardBattleRefs&) = default;

    engine::Ref<CardDraggable> cardDraggable;
    IDraggable* iDraggable = nullptr;
    engine::Ref<engine::Component> fader;
    engine::Ref<BattleCardEffects> effects;
    engine::Ref<engine::GameObject> Abilities;
    engine::Ref<engine::GameObject> leftIcons;
    engine::Ref<engine::Canvas> leftIconsCanvas;
    engine::Ref<ShowAscImg> ascensionIcon;
    engine::Ref<RankFrameUI> rankFrame;
    engine::Ref<engine::Image> imageMask;
    engine::Ref<engine::Canvas> imageCanvas;
    engine::Ref<engine::GameObject> imageNoCanvas;
    // Only while raised over the board.
    engine::Ref<engine::Canvas> bodyCanvas;
    engine::Ref<engine::GraphicRaycaster> bodyRaycaster;
    std::string AbilityIconTemplate;
    std::string AbilityIconTemplateLarge;
    std::vector<engine::Ref<StatusIconView>> statusIconViews;
    std::vector<engine::Ref<BattleEffect>> statusEffects;
    int currentLayer = 0;
    std::shared_ptr<CardInstance> cardInstance;
    std::shared_ptr<CardInstanceChampion> championData;
    bool disableZoom = false;
    bool inPlay = false;
    bool mouseOverHighlight = false;
    engine::Ref<CardBattleRefs> handReplica;
    std::shared_ptr<Cosmetic> cosmetic;

    void onDestroy() override;

    // Filling.
    void SetValues(const std::shared_ptr<Card>& userCardData, CardSize size);
    void SetSpellValues(const std::shared_ptr<CardInstance>& cardData, CardSize cardSize);
    void SetAllyValues(const std::shared_ptr<CardInstance>& cardData, CardSize cardSize);
    void SetChampionValues(const std::shared_ptr<CardInstanceChampion>& cardData, CardSize cardSize,
                           bool showLockedRealm, const std::shared_ptr<Cosmetic>& skin);
    void SetDescriptionLong();

    // Setters of a running battle.
    void SetStrength(int value);
    void SetHealth(int value);
    void SetShield(CardBattleView* battleView, int value);
    void SetManaCost(int value) override;
    void ClearAbilityStatus() {}
    void SetStatusIcons(CardBattleView* battleView, const std::vector<StatusIcon>* icons);
    void SetStatusEffects(CardBattleView* battleView, const std::vector<StatusEffect>* records,
                          const CardInstanceAttack* cardAttack);
    void moveOneShotEffectsToDragPanel(engine::GameObject* dragPanel);
    void hideRemainingVFX();
    // None (not an empty list) when no icon is shown.
    std::optional<std::vector<StatusIconView*>> getUpkeepIcons() const;
    StatusIconView* getShieldIcon() const;
    StatusIconView* getStatusIconAtPointerPosition(engine::Vector2 pointerPosition) const;
    // Also moves a raised view's body canvas with the layer; a layer below the drag panel's
    // lowers the view.
    void updateBattleViewLayer(int viewLayer);
    static void setBattleViewLayer(engine::GameObject* object, int viewLayer);
    // Raised over the board (a flight on the drag panel), the whole view sorts on a canvas of
    // its own, BODY_ORDER below its layer: over every board card's picture and icons, under its
    // own picture, which a champion's opaque frame would hide. Lowered, that canvas goes and the
    // frame draws on its parent's canvas again. Outside a canvas there is nothing to sort over.
    static constexpr int BODY_ORDER = -3;
    void raiseOverBoard();
    void lowerOntoBoard();
    bool raisedOverBoard() const { return bodyCanvas.get() != nullptr; }
    int updateBattleViewLayerForHandIndex(int index);
    static int getEffectLayer(int handIndex);
    void replaceAssetsForSize(CardSize newAssetSize);
    void SetParent(engine::GameObject* newParent, bool worldPositionStays = true);
    void moveCardContentUp(bool animated);
    void moveCardContentDown(bool animated);
    void lockCardContentDown();
    void onCardHiddenInsideBattleCardSelector();
    void onCardPresentedInsideBattleCardSelector();
    void onPointerEnter() {}
    void onPointerExit();
    std::string getLogName() const;

    void clearImage();
    void downloadImage() override;
    void recolorHealthAttack(engine::Color color);
    void setComponentsAlpha(float value);
    void onClearFinish();
    void enableDragging();
    engine::GameObject* getIconParent(const StatusIcon& statusIcon) const;
    void updateLeftIconsLayer(int viewLayer);

  private:
    void showStat(engine::Text* label, int value,
                  engine::Color (*colour)(const AttackCard&, const CardInstance&, int));
};

}  // namespace qm
