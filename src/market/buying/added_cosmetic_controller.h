#pragma once
// The item-added popup of a cosmetic (ADDED_ITEM_COSMETIC): a skin shows on the champion panel
// and a card back on the item image, both at their native size; a badge shows on the badge panel
// at the badge image's own size. The picture is the cosmetic's "big" one; "ADDED_COSMETIC" is
// posted when it is set up. Sound, tap and end callback are the item-added popup's.
#include "market/buying/added_item_controller.h"

namespace qm {

class Cosmetic;

class AddedCosmeticController : public AddedItemController {
  public:
    engine::Ref<engine::Image> _championImage;
    engine::Ref<engine::GameObject> _championPanel;
    engine::Ref<engine::GameObject> _badgePanel;
    engine::Ref<engine::Image> _badgeImage;

    void init(const Cosmetic& cosmetic, const std::string& titleTextKey,
              const std::string& bodyTextKey, std::function<void()> onFinish);
};

}  // namespace qm
