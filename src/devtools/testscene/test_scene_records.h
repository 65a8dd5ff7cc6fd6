#pragma once
// Placeholders of the test scenes that carry data only: a plain record with one field of each
// kind the scenes set, components whose handlers do nothing, and a downloadable asset reference
// that is not loaded.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/color.h"

namespace qm {

namespace engine {
class GameObject;
}

struct TestClass {
    std::string myString;
    engine::Ref<engine::GameObject> go;
    std::string go_id;
    engine::Vector3 somePosition{};
    engine::Color color{};
    std::vector<int> myArray{2, 43, 12};
};

class TestCompression : public engine::Component {};

struct TestSounds {};

class SceneScriptRefTest : public engine::Component {
  public:
    std::string Template;  // an object template's name
};

class LoadDebugObject : public engine::Component {
  public:
    std::string _object;  // the downloadable asset's address
};

}  // namespace qm
