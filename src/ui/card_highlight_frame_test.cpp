// The per-frame step of idle highlights only compares what is shown with what is asked: a frame
// of them allocates nothing.
#include <gtest/gtest.h>

#include "engine/allocation_counter.h"
#include "ui/card_highlight.h"
#include "ui/testing/card_view_fixture.h"

namespace qm {
namespace {

using engine::allocation_counter::allocations;
using IdleHighlights = testing::CardViewTest;

TEST_F(IdleHighlights, AFrameOfThemAllocatesNothing) {
    std::vector<CardHighlight*> highlights;
    for (int i = 0; i < 100; ++i) {
        CardInfoRefs* view = factory->instantiateCardBookSmall(ally(), canvas(), false);
        highlights.push_back(view->highlight.get());
    }
    for (auto* h : highlights)
        h->SetFlat(CardHighlightColor::VALID);
    frame();
    for (auto* h : highlights)
        h->Hide(false);
    for (int i = 0; i < 3; ++i)
        frame();
    const long before = allocations.load();
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_FALSE(highlights.front()->IsVisible());
}

}  // namespace
}  // namespace qm
