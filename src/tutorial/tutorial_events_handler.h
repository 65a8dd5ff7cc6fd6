#pragma once
// The one door through which battles and screens tell the tutorial what happened. Each hook
// turns an event into steps (queued into the battle, or shown one after another on a screen), a
// re-read of the stored checkpoint, a dismissal of the current step, or a hint reported to the
// server. Every hook is safe at any time: it checks the tutorial's active flag or the stored
// checkpoint first. Main thread only.
#include <optional>
#include <string>
#include <string_view>

#include "tutorial/tutorial_manager.h"

namespace qm {

class BattleController;
class CardInstance;
class CardSlot;

class TutorialEventsHandler {
  public:
    // ---- battles
    static void battleStarted(BattleController& battle);
    static void turnStarted(BattleController& battle);
    static void mulligansPresented(BattleController& battle);
    static void cardsDrawn(BattleController& battle);
    static void cardPlayed(BattleController& battle, const CardInstance& card,
                           const CardSlot* slot);
    static void cardFailedToPlay(BattleController& battle, const CardInstance& card);
    static void bloodAbilityPlayed(BattleController& battle, const CardInstance& equipment);
    static void onVoidOpened(bool isPlayer);

    // ---- screens and flow
    static void onLandOnMarket();
    static void onPurchasePack();
    static bool onMonetizationPackPurchased();
    static void onLandOnOpenPack();
    static void onDraggedPackOutside() { onLandOnOpenPack(); }
    static void startDragPack() { onUIAction(); }
    static bool onPackOpened();
    static bool onClickCloseOpenPack();
    static void onCloseOpenPack();
    static void onLandOnQuests();
    static void onLandGloryPath();
    static void onLandCollection();
    static void onLandCollectionDeck();
    static void onLandSelectCampaign();
    static void onLandArena();
    static void onMissionCompleteDismissed();
    static bool onFinishCompleteMissionDialog();
    static bool onVictoryPopupDismissed() { return startCurrentCheckpoint(); }
    static void onCampaignFinished();
    static void onUIAction();

    static void showHint(const std::string& hint);
    static void showHint(const std::string& hint, TutorialScreen screen, TutorialEvent event);
    static bool isHintAlreadyViewed(std::string_view hint);
    static bool startCurrentCheckpoint();
    static void runInSequence(TutorialManager::Steps steps);

    // Lets the first close click on the pack result be turned into steps once; for tests.
    static void resetForTests() { _preventClosingPack = true; }

  private:
    static void runBattleEvent(BattleController& battle, TutorialEvent event, bool insertSteps,
                               std::string_view reference = {});
    static void runScreenSteps(TutorialScreen screen, TutorialEvent event);
    static void dismissCardPlayed();

    static inline bool _preventClosingPack = true;
};

}  // namespace qm
