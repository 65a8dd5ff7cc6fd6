#pragma once
// The new-champion popup (PURCHASED_CHAMPION), after a purchase, a reward, a tutorial step or a
// developer command: 0.1 s after init it shows the champion's default-look portrait, its name
// and description, and the title "new_champion_banner". Sound, tap and end callback are the
// item-added popup's.
#include "market/buying/added_item_controller.h"

namespace qm {

class Champion;

class PurchasedChampionController : public AddedItemController {
  public:
    static constexpr double FILL_DELAY = 0.1;

    engine::Ref<engine::Image> _championIcon;
    engine::Ref<engine::Text> _textChampionName;
    engine::Ref<engine::Text> _textChampionSubtitle;

    void init(std::shared_ptr<Champion> champ, std::function<void()> onFinish);
};

}  // namespace qm
