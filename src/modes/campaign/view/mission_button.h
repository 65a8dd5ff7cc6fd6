#pragma once
// One mission on the campaign map: a picture per state ("Defeated", "Locked", "UnLocked" children
// of the state container), the state computed from the user's progress at the selected
// difficulty, never stored. A tap asks the map to select or open the mission; a won tutorial
// mission ignores taps. The map creates, places and rebuilds the buttons; the one sign of the map
// moves to the selected button. Main thread only.
#include <map>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class Campaign;
class CampaignMapUI;
class ColorToImages;
class Mission;
class MissionButtonSign;

// The state's pictures of a button or the sign, children named after the states.
class MissionStatePictures {
  public:
    enum class State { Defeated = 0, Locked = 1, UnLocked = 2 };
    static const char* name(State state);

    // Fills the table from the container's children; a missing picture logs an error.
    void init(engine::GameObject* container);
    // Hides every picture and shows the one of `state`; none when it has no picture.
    engine::Image* show(State state) const;
    bool empty() const { return _states.empty(); }

  private:
    std::map<State, engine::Ref<engine::Image>> _states;
};

class MissionButton : public engine::Component {
  public:
    using State = MissionStatePictures::State;
    static constexpr const char* kCategory = "UI_GAME";

    engine::Ref<engine::GameObject> _containerSign;
    engine::Ref<engine::GameObject> _stateContainer;
    engine::Ref<ColorToImages> _colorImage;

    void init(std::shared_ptr<Mission> aMission, int pos, CampaignMapUI* aMap);
    void initStates();
    // Locked unless the campaign unlocks it; else Defeated when won; else UnLocked.
    State getState() const;
    void setState(State state);
    State shownState() const { return _state; }
    void onClick();
    void playAudioSelected() const;
    void showSign(MissionButtonSign& sign);
    const std::shared_ptr<Mission>& getMission() const { return _mission; }
    int getPos() const { return _pos; }
    bool isLocked() const { return _state == State::Locked; }
    void selectChapter(int chapterPos);
    void showHiddenOnBackground(bool show);
    void unSelectChapter() { showHiddenOnBackground(false); }

  private:
    MissionStatePictures _states;
    State _state = State::Locked;
    std::shared_ptr<Campaign> _campaign;
    int _pos = 0;
    engine::Ref<CampaignMapUI> _map;
    std::shared_ptr<Mission> _mission;
};

}  // namespace qm
