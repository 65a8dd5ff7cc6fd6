#pragma once
// The champion zoom popup: the entry (clicks off), the blood abilities and the owned or the
// not-owned description. A click anywhere or the back key closes it; its buy button closes it
// too, and the market's champion tab opens on the champion once the popup is gone.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Text;
}  // namespace engine
class Champion;
class ChampionAbilitiesUI;
class ChampionOnBookUI;
class UserDeck;

class ChampionDescriptionUI : public engine::Component {
  public:
    engine::Ref<engine::Text> _description;
    engine::Ref<engine::Text> _title;

    void init(const Champion& champion);
};

class ChampionOnBookZoomController : public engine::Component {
  public:
    engine::Ref<ChampionOnBookUI> _championOnBook;
    engine::Ref<ChampionAbilitiesUI> _abilities;
    engine::Ref<ChampionDescriptionUI> _description;
    engine::Ref<ChampionDescriptionUI> _descriptionBuy;
    std::shared_ptr<Champion> _champion;
    bool _goingToStore = false;

    void init(std::shared_ptr<Champion> champion, std::shared_ptr<UserDeck> deck);
    void close();
    void onClickBuy();

    // The back key closes it.
    void start() override;
    void onDestroy() override;
};

}  // namespace qm
