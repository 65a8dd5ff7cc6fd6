#pragma once
// One face-down card of the pack reveal. The reveal popup drives it in this order:
//   showHidden(onTurn, onWaiting)   active, content hidden, 297 x 479 in the layout
//   showFrom(position)              the content flies from there to its place in 0.55 s
//   setup(view, card, noAutoTurn, autoBreak)
//                                   the hidden card is known; a card of rarity level below 3
//                                   turns itself 0.2 s later unless noAutoTurn
//   flipCard / onClickBack          the turn: onTurnShowFX shows the rarity's turn effect,
//                                   onTurnFinish tells the break part, then onTurn(this)
// A flip asked for before setup marks the back waiting and calls onWaiting(this) once. After
// the turn the back no longer reacts to the pointer. Rarity colours and sounds: level 5
// legendary, 4 epic, 3 rare, anything else (no level included) common. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/ui_behaviour.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine
class Card;
class CardBackMovableContent;
class MultiParticleEffect;
class PackCardBreakUI;

// An effect template by name: rarity names and "FX 1".
struct NameVFX {
    std::string name;
    std::string vfx;  // template id (UiHooks::instantiateTemplate)
};

class CardBackRefs : public engine::UIBehaviour,
                     public engine::PointerEnterHandler,
                     public engine::PointerExitHandler,
                     public engine::PointerClickHandler {
  public:
    using Callback = std::function<void(CardBackRefs*)>;

    static constexpr engine::Color commonColor{218 / 255.f, 231 / 255.f, 77 / 255.f, 100 / 255.f};
    static constexpr engine::Color rareColor{99 / 255.f, 161 / 255.f, 255 / 255.f, 140 / 255.f};
    static constexpr engine::Color epicColor{220 / 255.f, 45 / 255.f, 248 / 255.f, 140 / 255.f};
    static constexpr engine::Color legendaryColor{253 / 255.f, 59 / 255.f, 22 / 255.f, 140 / 255.f};
    static constexpr float kPreferredWidth = 297.f;
    static constexpr float kPreferredHeight = 479.f;
    static constexpr float kFlyInSeconds = 0.55f;
    static constexpr float kAutoTurnDelay = 0.2f;
    static constexpr float kRolloverFade = 0.3f;
    static constexpr const char* kMouseOverFx = "FX 1";

    CardBackRefs() = default;
    CardBackRefs(const CardBackRefs&) = default;

    engine::Ref<engine::GameObject> movableContentObject;
    engine::Ref<CardBackMovableContent> movableContent;
    engine::Ref<engine::GameObject> cardContainer;
    engine::Ref<engine::GameObject> turnAroundParent;
    engine::Ref<engine::Image> cardBack;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> buttonAreaImage;
    engine::Ref<PackCardBreakUI> packCardBreak;

    std::vector<NameVFX> _onClickVFX;
    std::vector<NameVFX> _onTurnVFX;
    engine::Ref<MultiParticleEffect> mouseOverEffect;
    engine::Ref<MultiParticleEffect> turnAroundEffect;
    std::string createdMouseOverEffect;
    std::string createdTurnEffect;

    std::string flipAudioName;
    bool mouseOverAudio = false;

    Callback onTurnCallback;
    Callback onWaitingToTurnCallback;

    bool presentationReady = false;
    bool cardSetupReady = false;
    bool isCardTurned = false;
    bool cardFinishedTurning = false;
    bool waitingToTurn = false;
    bool markedAsNew = false;
    bool toAutoBreak = false;

    engine::Ref<engine::GameObject> _card;  // the card view under the back
    std::shared_ptr<Card> _cardDefinition;
    std::string referenceIdCard;
    std::string _rarityName;
    int rarityLevel = 0;

    engine::Vector3 showOrigin{};
    engine::Vector3 showTarget{};

    void showHidden(Callback onTurn, Callback onWaitingToTurn);
    void showFrom(engine::Vector3 worldPosition);
    void setup(engine::GameObject* cardView, std::shared_ptr<Card> card, bool disableAutoTurn,
               bool isAutoBreak);
    void flipCard();
    void onClickBack();
    void playAudioFlip();
    bool canTurn() const { return cardSetupReady && !isCardTurned; }
    bool hasTurned() const { return isCardTurned; }
    bool hasFinishedTurning() const { return cardFinishedTurning; }
    bool isMarkedAsNew() const { return markedAsNew; }
    const std::string& getReferenceIdCard() const { return referenceIdCard; }
    bool isToAutoBreak() const { return toAutoBreak; }
    void showMouseOver();
    void hideMouseOver();
    void stopMouseOverAudio();
    void checkMouseOver() {}

    static engine::Color getEffectColor(int rarityLevel);
    static std::string getFlipAudioName(int rarityLevel, const std::string& rarityName);
    std::string getRolloverAudioName() const;
    bool hasSpecialAudio() const { return rarityLevel >= 3; }

    void onPointerEnter(engine::PointerEventData& e) override;
    void onPointerExit(engine::PointerEventData& e) override;
    void onPointerClick(engine::PointerEventData& e) override;
    void onDestroy() override;

  private:
    void onTurnShowFX();
    void onTurnFinish();
    engine::Task destroyWhenDone(engine::Ref<MultiParticleEffect> fx);
    void createMouseOverEffect(const std::string& name);
    void createTurnEffect(const std::string& name);
    MultiParticleEffect* createEffect(const std::vector<NameVFX>& list, const std::string& name,
                                      std::string& created, engine::Ref<MultiParticleEffect>& kept);
};

}  // namespace qm
