/*
 * Walks the placeholder trees from the top down, making one instance of the template per node and
 * using it as the parent for that node's children. A separate static routine lists the scene's
 * battle effects as text.
 */
#include "devtools/tools/effect_importer.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log_console.h"
#include "engine/transform.h"
#include "ui/battle_effect.h"

namespace qm {

void EffectImporter::importEffects() {
    auto* importer = engine::Engine::current().findObjectOfType<EffectImporter>();
    // The template is not checked here; without one deepClone returns null for every tree and
    // nothing is created.
    if (!importer || !importer->nodesParent || !importer->layoutParent)
        return;
    for (engine::GameObject* node : importer->nodesParent->children())
        importer->deepClone(*node, importer->layoutParent.get());
}

engine::GameObject* EffectImporter::deepClone(engine::GameObject& node,
                                              engine::GameObject* parent) {
    if (!template_)
        return nullptr;
    engine::GameObject* copy = engine::Engine::current().instantiate(*template_, parent);
    if (!copy)
        return nullptr;
    copy->setName(node.name());
    copy->transform().setLocalPosition(node.transform().localPosition());
    copy->transform().setLocalRotationZ(node.transform().localRotationZ());
    // The copy already holds the template's own children, so the cloned ones join them; they are
    // placed by local values, hence after their parent exists.
    for (engine::GameObject* child : node.children())
        deepClone(*child, copy);
    return copy;
}

std::string EffectImporter::printEffectNames() {
    std::string text;
    for (const BattleEffect* effect : engine::Engine::current().findObjectsOfType<BattleEffect>())
        text += "existingEffects[\"Spells/" + effect->gameObject().name() + "\"] = true;\n";
    engine::writeLog(engine::LogSeverity::Log, text);
    return text;
}

void EffectImporter::CopyComponent(const engine::Component&, engine::GameObject&) {}

}  // namespace qm
