#pragma once
// A champion's realm icons: its own realms in order, then a deck's third realm, or for an owned
// champion at its final level the button that would choose one. Icons up to the third that are
// not used are hidden. A third realm naming no realm shows only the champion's own.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class Champion;
class Lore;
class UserChampion;
class UserDeck;

class ChampionRealmsUI : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Image>> _images;

    void init(const Champion& champion, const UserDeck* deck);
    // Icon i shows the realm of realms[i]; the others are hidden.
    void setRealms(const std::vector<std::string>& realms);

    static void setupLoreSphereIcons(const std::vector<engine::Ref<engine::Image>>& championRealms,
                                     const UserChampion* userChampion, const Champion& champ,
                                     const UserDeck* deck, engine::GameObject* btn);
    static void setupRealmIcon(engine::Image* realmIcon, const Lore& lore);
};

}  // namespace qm
