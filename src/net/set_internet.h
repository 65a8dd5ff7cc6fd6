#pragma once
// A button of the no-network screens: the user chose to go on without internet. It stores the
// preference "NO_WIFI" = 1 and removes `go`.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}

class SetInternet : public engine::Component {
  public:
    static constexpr std::string_view NO_WIFI = "NO_WIFI";

    engine::Ref<engine::GameObject> go;

    void OnClick();
};

}  // namespace qm
