/*
 * Checks that reads and writes go to a backend while it is installed, and that the text set before
 * then comes back untouched once it is removed.
 */
#include "engine/clipboard.h"

#include <gtest/gtest.h>

namespace qm::engine {
namespace {

// Counts the writes, to show that one setText reaches the backend exactly once.
struct Recording final : ClipboardBackend {
    std::string held = "from the system";
    int writes = 0;
    std::string text() override { return held; }
    void setText(std::string_view t) override {
        held = std::string(t);
        ++writes;
    }
};

TEST(Clipboard, KeepsItsTextInTheProcessUntilABackendIsInstalled) {
    Clipboard::setText("h\xC3\xA9llo");
    EXPECT_EQ(Clipboard::text(), "h\xC3\xA9llo");
    Recording system;
    Clipboard::setBackend(&system);
    EXPECT_EQ(Clipboard::text(), "from the system");
    Clipboard::setText("copied");
    EXPECT_EQ(system.held, "copied");
    EXPECT_EQ(system.writes, 1);
    Clipboard::setBackend(nullptr);
    EXPECT_EQ(Clipboard::text(), "h\xC3\xA9llo") << "the process's own text is back";
}

}  // namespace
}  // namespace qm::engine
