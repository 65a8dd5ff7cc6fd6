#pragma once
// A button that opens the market on the tab its type word names: "GOLD" and "SILVER" the
// currency tab (MARKET_COINS; the views of gold and silver have no row of their own),
// "EVENTBOX" the special offers (MARKET with its start tab), "CHAMPION" the champions, "PACK",
// any other word and none the card packs. A word is matched as written.
#include <string>

#include "engine/component.h"
#include "shell/view_type.h"

namespace qm {

class GoToMarket : public engine::Component {
  public:
    GoToMarket() = default;
    GoToMarket(const GoToMarket&) = default;

    std::string type;

    // The view a word opens.
    static ViewType viewFor(const std::string& word);
    void onClick();
};

}  // namespace qm
