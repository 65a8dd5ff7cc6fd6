#pragma once
// The aspect-ratio test the whole program uses ("16:9 or wider"), on the main camera's aspect
// (screen width over height), and the one main camera holder kept across scene loads.
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "ui/helpers/dont_destroy.h"

namespace qm {

class MenuResolutionTools {
  public:
    static constexpr float kRatio16_9 = 1.7777778f;
    // The main camera's aspect, width / height; 0 for a screen without height.
    static float aspect();
    // |aspect - r| < 0.01.
    static bool IsInAspectRatio(float aspectRatio);
    static bool isInAspectRatioOrWider(float aspectRatio);
    static bool isIn16_9();
    // "16_9" or "4_3".
    static std::string getResolutionString();
};

// The first one made becomes the instance and outlives scene loads; any later one destroys its
// own object at once.
class MainCamera : public engine::Component {
  public:
    static MainCamera* Instance() { return instance_.get(); }
    void awake() override { keepOnlyFirst(*this, instance_); }

  private:
    static inline engine::Ref<MainCamera> instance_;
};

}  // namespace qm
