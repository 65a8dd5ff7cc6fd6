#include "battle/flow/command_ring.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/command.h"

namespace qm {
namespace {

struct Numbered final : Command {
    explicit Numbered(int n, std::vector<int>* dropped = nullptr) : number(n), dropped_(dropped) {}
    ~Numbered() override {
        if (dropped_)
            dropped_->push_back(number);
    }
    std::string ToString() const override { return std::to_string(number); }
    int number;

  private:
    std::vector<int>* dropped_;
};

std::vector<int> numbers(const CommandRing& ring) {
    std::vector<int> out;
    for (const CommandPtr& c : ring)
        out.push_back(static_cast<const Numbered&>(*c).number);
    return out;
}

std::vector<int> numbers(const std::deque<CommandPtr>& model) {
    std::vector<int> out;
    for (const CommandPtr& c : model)
        out.push_back(static_cast<const Numbered&>(*c).number);
    return out;
}

// Scripts of the queue's three moves, checked against a deque after every move: growth while the
// front is at the first slot and while the ring is wrapped, both ends, emptied and refilled.
TEST(CommandRing, HoldsTheQueueOrderThroughGrowthAndWrapping) {
    struct Step {
        char op;  // 'F' front, 'B' back, 'T' take the front
        int times;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {.name = "front only, past two growths", .steps = {{'F', 70}}},
        {.name = "back only, past two growths", .steps = {{'B', 70}}},
        {.name = "grows while wrapped at the back",
         .steps = {{'B', 20}, {'T', 15}, {'B', 40}, {'T', 3}, {'B', 30}}},
        {.name = "grows while wrapped at the front",
         .steps = {{'B', 10}, {'F', 30}, {'T', 5}, {'F', 40}}},
        {.name = "emptied and refilled from both ends",
         .steps = {{'B', 40}, {'T', 40}, {'F', 5}, {'B', 5}, {'T', 9}, {'F', 33}}},
        {.name = "a battle's pattern: two at the front, two taken",
         .steps = {{'B', 3},
                   {'F', 2},
                   {'T', 2},
                   {'F', 2},
                   {'T', 2},
                   {'F', 2},
                   {'T', 1},
                   {'F', 2},
                   {'T', 3},
                   {'F', 40},
                   {'T', 41},
                   {'B', 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandRing ring;
        std::deque<CommandPtr> model;
        int next = 0;
        int move = 0;
        for (const Step& step : c.steps)
            for (int i = 0; i < step.times; ++i, ++move) {
                if (step.op == 'T') {
                    ASSERT_FALSE(ring.empty()) << "move " << move;
                    const CommandPtr taken = ring.takeFront();
                    EXPECT_EQ(taken, model.front()) << "move " << move;
                    model.pop_front();
                } else {
                    auto command = std::make_shared<Numbered>(next++);
                    if (step.op == 'F') {
                        model.push_front(command);
                        ring.push_front(std::move(command));
                    } else {
                        model.push_back(command);
                        ring.push_back(command);
                    }
                }
                ASSERT_EQ(ring.size(), model.size()) << "move " << move;
                EXPECT_EQ(ring.empty(), model.empty());
                EXPECT_EQ(numbers(ring), numbers(model)) << "move " << move;
                if (!model.empty()) {
                    EXPECT_EQ(ring.front(), model.front()) << "move " << move;
                    EXPECT_EQ(ring.back(), model.back()) << "move " << move;
                    EXPECT_EQ(ring[model.size() / 2], model[model.size() / 2]) << "move " << move;
                }
            }
        // The ring holds the only other reference of each command it still has.
        for (const CommandPtr& command : model)
            EXPECT_EQ(command.use_count(), 2);
    }
}

// Commands go front to back when the ring is cleared or destroyed, wrapped or not, as a deque
// drops them; a command dropped runs after it left the ring.
TEST(CommandRing, ClearingAndDestroyingDropFrontToBack) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "cleared");
        std::vector<int> dropped;
        {
            CommandRing ring;
            for (int n = 10; n < 14; ++n)
                ring.push_back(std::make_shared<Numbered>(n, &dropped));
            for (int n = 9; n > 6; --n)
                ring.push_front(std::make_shared<Numbered>(n, &dropped));
            ring.takeFront();  // 7
            ASSERT_EQ(dropped, std::vector<int>{7});
            dropped.clear();
            if (!destroy) {
                ring.clear();
                EXPECT_TRUE(ring.empty());
                EXPECT_EQ(ring.begin(), ring.end());
            }
        }
        EXPECT_EQ(dropped, (std::vector<int>{8, 9, 10, 11, 12, 13}));
    }
}

// A command the ring holds, put in again when the ring is full: the copy is taken before it grows.
TEST(CommandRing, ACommandItHoldsCanBePutInAgainAsItGrows) {
    for (char end : {'F', 'B'}) {
        SCOPED_TRACE(end == 'F' ? "at the front" : "at the back");
        CommandRing ring;
        int n = 0;
        // Wrapped and full: the first growth comes with the 33rd command.
        for (; n < 8; ++n)
            ring.push_back(std::make_shared<Numbered>(n));
        for (; n < 32; ++n)
            ring.push_front(std::make_shared<Numbered>(n));
        const CommandPtr& held = ring[5];
        const Command* const expected = held.get();
        if (end == 'F')
            ring.push_front(held);
        else
            ring.push_back(held);
        ASSERT_EQ(ring.size(), 33u);
        EXPECT_EQ((end == 'F' ? ring.front() : ring.back()).get(), expected);
        EXPECT_EQ(ring[end == 'F' ? 6 : 5].get(), expected);
        EXPECT_EQ(ring[end == 'F' ? 6 : 5].use_count(), 2);
    }
}

}  // namespace
}  // namespace qm
