#pragma once
// A battle view for card view tests: records the effects played at objects, plays status effects
// as plain BattleEffect objects under the card's effects parent (none for records named
// "missing") and icon effects under the icon, and owns a drag panel.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "ui/battle_effect.h"
#include "ui/card_battle_refs.h"
#include "ui/card_battle_view.h"

namespace qm::testing {

class RecordingCardBattleView : public CardBattleView {
  public:
    struct Played {
        std::string effectPath;
        std::string target;
        int layer = 0;
        std::uint64_t frame = 0;
    };
    std::vector<Played> played;
    engine::Ref<engine::GameObject> dragPanel;

    void playEffectAtPosition(const std::string& effectPath, engine::GameObject& target,
                              int viewLayer) override {
        played.push_back(
            {effectPath, target.name(), viewLayer, engine::Engine::current().frameCount()});
    }
    BattleEffect* playStatusEffect(const StatusEffect& record, CardBattleRefs& view,
                                   int viewLayer) override {
        if (record.statusAnimation == "missing" || !view.effectsParent)
            return nullptr;
        auto* object = engine::Engine::current().createObject(
            "Effect " + std::string(enumName(record.templateName)), view.effectsParent.get());
        auto* effect = object->addComponent<BattleEffect>();
        effect->statusEffect = record;
        effect->setupForBattleViewLayer(viewLayer);
        return effect;
    }
    // Icon effects as plain BattleEffect objects under the icon, each one recorded.
    std::vector<std::string> iconEffects;
    BattleEffect* playIconEffect(const std::string& effectPath, engine::GameObject& icon,
                                 int viewLayer) override {
        iconEffects.push_back(effectPath);
        auto* object = engine::Engine::current().createObject("Icon effect " + effectPath, &icon);
        auto* effect = object->addComponent<BattleEffect>();
        effect->setupForBattleViewLayer(viewLayer);
        return effect;
    }
    engine::GameObject* getDragPanel() override {
        if (!dragPanel)
            dragPanel = engine::Engine::current().createObject("DragPanel");
        return dragPanel.get();
    }
};

}  // namespace qm::testing
