#include "battle/flow/view/headless_battle_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

// The set hashes an id by its last eight bytes and its length: ids shorter than that, ids that
// end alike and ids that differ only in length must still be told apart.
TEST(HeadlessBattleScreen, MissingCardViewsTellApartIdsThatHashAlike) {
    const std::vector<std::string> ids = {
        "",
        "a",
        "ab",
        "apile0",
        "pile0",
        "1234567",
        "12345678",
        "012345678",
        "left-card-00000001",
        "right-card-00000001",
        "xleft-card-00000001",
        "6f1c2d3e-4b5a-4c6d-8e7f-001122334455",
        "7f1c2d3e-4b5a-4c6d-8e7f-001122334455",
        std::string("nul\0inside", 10),
        std::string("nul\0insidf", 10),
    };
    for (std::size_t gone = 0; gone < ids.size(); ++gone) {
        HeadlessBattleScreen screen;
        screen.missingCardViews.insert(ids[gone]);
        for (std::size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(screen.hasCardView(ids[i]), i != gone)
                << "id #" << i << " with #" << gone << " missing";
    }

    HeadlessBattleScreen screen;
    for (std::size_t i = 0; i < ids.size(); i += 2)
        screen.missingCardViews.insert(ids[i]);
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(screen.hasCardView(ids[i]), i % 2 == 1) << "id #" << i << " among several";
}

}  // namespace
}  // namespace qm
