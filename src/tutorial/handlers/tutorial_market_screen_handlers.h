#pragma once
// The market's steps. The pack screens keep the player in the pack flow (the view history is
// cleared at every step) and lift the first and fifth shown cards of an opened pack with the
// MAJUS_CARDS widget; the offers screen picks the tab a step talks about by its text key.
#include "tutorial/tutorial_screen_handler.h"

namespace qm {

class TutorialMarketPacksScreenHandler : public TutorialScreenHandler {
  public:
    // Positions, among the open pack's shown cards, of the cards lifted with MAJUS_CARDS.
    static constexpr int kLiftedCards[] = {0, 4};

    void onEnterStep(TutorialStep& step) override;
    void onHideStep(const TutorialStep& step) override;
    void finishScreen() override;
};

class TutorialMarketScreen : public TutorialScreenHandler {
  public:
    void onEnterStep(TutorialStep& step) override;
    void onHideStep(const TutorialStep& step) override;
};

}  // namespace qm
