#pragma once
// The deck choice before a battle (SELECT_DECK). When its object first runs it reads the battle
// being prepared (the session's BattleInfo) once, lists the decks (only the fixed champion's for
// solo-arena and versus battles, where a stored deck of another champion is ignored), selects
// the stored deck, and shows the chosen deck's champion panel and whether it is complete. The
// choice is stored as the selected deck only by the play, save and edit buttons.
//
// The play button: a campaign battle goes back to the campaign map with the mission brief
// pending; a practice battle between two own decks passes through the view twice (the player's
// deck, then the opponent's, then the battle starts); any other battle starts with the chosen
// deck. Going back declines a challenge first. Main thread only.
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class BattleInfo;
class DeckForEdit;
class SelectDeckGridUI;
class UserDeck;

class SelectDeckController : public engine::Component {
  public:
    static constexpr const char* kTitleYourDeck = "SELECT YOUR DECK";
    static constexpr const char* kTitleOpponentDeck = "SELECT OPPONENT'S DECK";

    engine::Ref<SelectDeckGridUI> _selectDeckGrid;
    engine::Ref<engine::GameObject> _championPanel;
    engine::Ref<engine::Text> _textSelectedDeck;
    engine::Ref<engine::GameObject> _incompleteDeckTip;
    engine::Ref<engine::Button> _startBattleButton;
    engine::Ref<engine::Text> _editText;
    engine::Ref<engine::GameObject> _textEmptyDeck;
    engine::Ref<engine::Text> _screenTitle;
    engine::Ref<engine::GameObject> _editButton;
    std::shared_ptr<BattleInfo> battleInfo;
    std::string idStartedChampion;

    void setEnableContinueButton(bool on);
    bool isChallengeMode() const;
    bool isCampaignMode() const;
    void goToCampaignMap();
    void onClickBack();
    void exit();
    void onClickSave();
    void saveSelected();
    void onSelected(const std::shared_ptr<DeckForEdit>& deck);
    void onClickEdit();
    void onClickSelectChampion();
    static void startBattle(std::shared_ptr<UserDeck> deck);
    static void startBattle() { startBattle(nullptr); }
    static void onStartedChallange();
    engine::Button* getStartBattleButton() const { return _startBattleButton.get(); }

    void start() override;

  private:
    bool isSoloBattle() const;
    void showChampionPanel(const std::shared_ptr<DeckForEdit>& deck);
};

}  // namespace qm
