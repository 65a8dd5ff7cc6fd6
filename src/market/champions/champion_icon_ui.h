#pragma once
// A champion's portrait in one of five looks, with the favourite skin, a deck's skin or a given
// cosmetic. The mission-brief look never wears a skin. Main thread only.
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Image;
}  // namespace engine
class Champion;
class Cosmetic;
class UserDeck;

class ChampionIconUI : public engine::Component {
  public:
    enum class type { CollectionChamp = 0, Card = 1, CardBig = 2, MissionBrief = 3, Icon = 4 };
    enum class cosmeticMode { None = 0, Campaign = 1, Solo = 2, Champion = 3 };

    engine::Ref<engine::Image> _image;
    type _type = type::Card;
    cosmeticMode _cosmeticMode = cosmeticMode::None;

    void setImage(const Champion& champion, bool useFavorite);
    void setImage(const UserDeck& deck);
    void setImage(const Champion* champion, const UserDeck* deck, bool useFavorite);
    void init(const Champion& champion, const std::string& idCosmetic);

    static void setImage(const Champion& champion, engine::Image* image, const Cosmetic* cosmetic,
                         type style);
    static void setImage(const Champion& champion, const std::string& idCosmetic,
                         engine::Image* image, type style);
    // A skin drawn through its own champion.
    static void setSprite(const Cosmetic& cosmetic, engine::Image* image, type style);
    static void setAvatarAlpha(engine::Image* image);

  private:
    engine::Image* image();
};

}  // namespace qm
