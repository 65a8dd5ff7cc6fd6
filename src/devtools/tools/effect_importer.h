#pragma once
// Turns trees of placeholder objects of a test scene into trees of copies of one object
// template: each node becomes a copy of `template_` with the node's name, local position and
// rotation, its children cloned under the copy depth first, in child order. The import is
// class-wide and runs on the first EffectImporter of the scene. Main thread only.
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}

class EffectImporter : public engine::Component {
  public:
    engine::Ref<engine::GameObject> template_;     // copied for every node
    engine::Ref<engine::GameObject> nodesParent;   // its children are the trees to import
    engine::Ref<engine::GameObject> layoutParent;  // receives the copies

    // Each child of nodesParent, in order, cloned under layoutParent; nothing without an
    // importer in the scene or without its parts.
    static void importEffects();
    // A line `existingEffects["Spells/<name>"] = true;` per battle effect of the scene, written
    // to the log as one message; returns the text.
    static std::string printEffectNames();
    // The copy of `node` under `parent`, none without a template.
    engine::GameObject* deepClone(engine::GameObject& node, engine::GameObject* parent);
    // Components are not copied across by the import; the scenes still call this.
    static void CopyComponent(const engine::Component& component, engine::GameObject& target);
};

}  // namespace qm
