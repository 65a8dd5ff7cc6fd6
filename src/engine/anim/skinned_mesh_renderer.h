#pragma once
// A mesh deformed by a skeleton's animation (a pack model bursting), as far as logic reaches
// it: the mesh's name and the materials it is drawn with, first one first. The renderer does not
// draw it; the headless engine keeps what screens set so that they can be checked.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

namespace qm::engine {

class Material;

class SkinnedMeshRenderer : public Component {
  public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer&) = default;

    std::string sharedMesh;
    std::vector<std::shared_ptr<Material>> materials;

    // The first material; null without one.
    std::shared_ptr<Material> material() const {
        return materials.empty() ? nullptr : materials.front();
    }
    // Makes `m` the first material, keeping the others.
    void setMaterial(std::shared_ptr<Material> m) {
        if (materials.empty())
            materials.push_back(std::move(m));
        else
            materials.front() = std::move(m);
    }
};

}  // namespace qm::engine
