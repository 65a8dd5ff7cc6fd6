#pragma once
// Placeholders the glory screens' templates carry: they do nothing.
#include "engine/component.h"

namespace qm {

class UserChampion;

class GloryLevelProgressUI : public engine::Component {
  public:
    void init(const UserChampion&) {}
};

class GloryUI : public engine::Component {
  public:
    void init(const UserChampion&) {}
};

}  // namespace qm
