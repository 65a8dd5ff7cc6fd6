// The tree dump's lines.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "engine/ui/tree_dump.h"
#include "engine/ui/ui_test_world.h"

namespace qm::engine {
namespace {

using testing::UiWorld;

TEST(TreeDump, OneLinePerActiveObjectWithWhatItShows) {
    UiWorld w;
    w.canvas->getComponent<Canvas>()->setSortingLayerName("Views");
    // Centred on (100,50) and 40 by 20 in size, so the lower left corner is at (80,40).
    Image* image = w.box("Icon", {100, 50}, {40, 20});
    image->setSprite(Sprite::create("atk", 8, 8));
    // Half alpha is 127.5 of 255, which the hex form rounds up to 80.
    image->setColor({1.f, 0.f, 0.f, 0.5f});
    Text* label = UiFactory::text("Label", w.canvas, "say \"hi\"", 20);
    // The offset is from the canvas centre, (960,540), so a 100 by 30 box starts at (910,525).
    UiFactory::place(label->gameObject(), {0, 0}, {100, 30});
    GameObject* hidden = UiFactory::object("Hidden", w.canvas);
    hidden->setActive(false);
    // Made outside the canvas and without components, so its line is the path alone.
    GameObject::create("Plain");
    w.engine.step(0.25);
    const std::string dump = TreeDump::dump(w.engine);
    EXPECT_EQ(dump,
              "Canvas rect=(0,0,1920,1080) layer=\"Views\" order=0\n"
              "Canvas/Icon rect=(80,40,40,20) sprite=atk color=#FF000080 alpha=0.5\n"
              "Canvas/Label rect=(910,525,100,30) text=\"say \\\"hi\\\"\" color=#323232FF alpha=1\n"
              "Plain\n");
    TreeDump::addField("tag", [](const GameObject& g, std::string& line) {
        if (g.name() == "Plain")
            line += " tag=x";
    });
    EXPECT_NE(TreeDump::dump(w.engine).find("Plain tag=x\n"), std::string::npos);
    // The list of writers outlives this test, so the null writer keeps the field out of later
    // dumps.
    TreeDump::addField("tag", nullptr);
}

TEST(TreeDump, NumbersHaveAtMostTwoDecimals) {
    struct Case {
        double value;
        const char* text;
    };
    // The last two cases cover a sign lost in rounding to zero, and whole-number zeros that must
    // survive the trimming.
    const Case cases[] = {
        {12.0, "12"}, {0.5, "0.5"}, {-3.254, "-3.25"}, {-0.001, "0"}, {1e9, "1000000000"}};
    for (const Case& c : cases)
        EXPECT_EQ(TreeDump::number(c.value), c.text);
}

}  // namespace
}  // namespace qm::engine
