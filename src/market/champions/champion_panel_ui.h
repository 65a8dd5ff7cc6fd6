#pragma once
// The detail panel of one champion: portrait, name, description (or the favourite skin's name),
// realm icons, ability slots, strength and health, the experience bar and, when the user does
// not own the champion, the not-owned look and the buy button, which opens the market's champion
// tab on that champion. Main thread only.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class Champion;
class ChampionAbilitiesUI;
class ChampionIconUI;
class ChampionRealmsUI;
class UserChampion;
class UserDeck;

class ChampionAtackUI : public engine::Component {
  public:
    engine::Ref<engine::Text> _textStrenght;
    engine::Ref<engine::Text> _textHealth;

    void init(const UserChampion* userChampion);
};

class ChampionPanelUI : public engine::Component {
  public:
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _descriptionText;
    engine::Ref<ChampionRealmsUI> _championsRealms;
    engine::Ref<ChampionIconUI> _championIcon;
    engine::Ref<ChampionAbilitiesUI> _championAbilities;
    engine::Ref<ChampionAtackUI> _championAttack;
    engine::Ref<engine::GameObject> _vfx_buy;
    bool _showCompleteDescription = false;
    bool _useSkin = true;
    engine::Ref<engine::GameObject> _buyButton;
    engine::Ref<engine::GameObject> _content;
    std::shared_ptr<Champion> _champion;

    void init(std::shared_ptr<Champion> champion, const UserDeck* deck);
    void show(std::shared_ptr<Champion> champion, const UserDeck* deck);
    void onClickBuyChampion() { openMarketOn(_champion); }
    // Stores the champion as the session's current one (the champion tab starts on it when the
    // user does not own it) and opens the tab.
    static void openMarketOn(std::shared_ptr<Champion> champion);
    // The text under the name: the long ability description, the champion's own text for its
    // default look, or the favourite skin's name.
    static std::string descriptionOf(const Champion& champion, bool complete);
    // The blood abilities as bare images (at least three, else nothing): each image's parent
    // shown with the ability's art and tooltip; lock i shown while the level keeps slot i shut.
    static void setupChampionAbilities(const std::vector<engine::Ref<engine::Image>>& abilityImages,
                                       const std::vector<engine::Ref<engine::GameObject>>& abilityLockImages,
                                       const UserChampion* userChampion, const Champion& champ);
};

}  // namespace qm
