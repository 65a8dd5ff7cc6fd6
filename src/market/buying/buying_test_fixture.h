#pragma once
// Test support for the buying screens: the market's models over content served from memory, a
// UI world on a manual clock whose canvas holds the popups the dialog hook opens (our purchase
// templates, made at once), and the recorded "open" lines.
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/ui_test_world.h"
#include "market/buying/buying_hooks.h"
#include "market/buying/purchase_popup_templates.h"
#include "market/market_test_fixture.h"
#include "shell/define_views.h"
#include "ui/ui_hooks.h"

namespace qm::testing {

class BuyingTest : public MarketTest {
  protected:
    void SetUp() override {
        MarketTest::SetUp();
        BuyingHooks::restoreDefaults();
        registerPurchasePopupTemplates();
        UiHooks::current().modalViews = [this] { return world.canvas; };
        UiHooks::current().isMobileDevice = [this] { return mobile; };
    }
    void TearDown() override {
        BuyingHooks::restoreDefaults();
        MarketTest::TearDown();
    }

    void advance(double seconds, double dt = 1.0 / 60) {
        for (double t = 0; t < seconds - 1e-9; t += dt)
            world.engine.step(dt);
    }
    // Destroyed by the end of one frame, as a close does.
    void destroyNow(engine::Object* object) {
        if (!object)
            return;
        engine::Object::destroy(object);
        world.engine.step(1.0 / 60);
    }
    // The live popup made from `templateName`, null when none.
    engine::GameObject* popup(const std::string& templateName) {
        for (auto* child : world.canvas->children())
            if (!child->isDestroyed() && child->name() == templateName + "(Clone)")
                return child;
        return nullptr;
    }
    template <class T>
    T* popupOf(const std::string& templateName) {
        auto* object = popup(templateName);
        return object ? object->getComponent<T>() : nullptr;
    }

    bool mobile = false;
    engine::testing::UiWorld world;
};

}  // namespace qm::testing
