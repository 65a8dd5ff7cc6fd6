#pragma once
// The server's answer to opening card packs: the cards obtained, in the server's order, and the
// ids of those it broke down automatically.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/user/card_count.h"

namespace qm {

class OpenPackData {
public:
    std::vector<std::shared_ptr<UserCardInfo>> cards;
    std::optional<std::vector<std::string>> cardsAutoBreak;

    bool isAutoBreak(std::string_view id) const {
        return cardsAutoBreak && std::find(cardsAutoBreak->begin(), cardsAutoBreak->end(), id) != cardsAutoBreak->end();
    }

    template <class V>
    void fields(V& v) {
        v("cards", cards);
        v("cardsAutoBreak", cardsAutoBreak);
    }
};

}  // namespace qm
