#pragma once
// What a layout asks of a child: minimum, preferred and flexible sizes per axis. Images and
// texts give theirs from their content, layout groups from their children, a LayoutElement
// overrides them (a value below 0 leaves the others' value). Of the sources on one object the
// highest priority that gives a value (0 or more) wins, and among equals the largest.
// Without any source: 0 minimum, 0 preferred, 0 flexible.
#include "engine/ui/ui_behaviour.h"

namespace qm::engine {

class GameObject;

class LayoutSource {
  public:
    virtual ~LayoutSource() = default;
    // Called bottom-up before the sizes of that axis are read.
    virtual void calculateLayoutInputHorizontal() {}
    virtual void calculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0.f; }
    virtual float preferredWidth() const { return 0.f; }
    virtual float flexibleWidth() const { return -1.f; }
    virtual float minHeight() const { return 0.f; }
    virtual float preferredHeight() const { return 0.f; }
    virtual float flexibleHeight() const { return -1.f; }
    virtual int layoutPriority() const { return 0; }
};

class LayoutElement : public UIBehaviour, public LayoutSource {
  public:
    bool ignoreLayout = false;
    float minWidthValue = -1.f, minHeightValue = -1.f;
    float preferredWidthValue = -1.f, preferredHeightValue = -1.f;
    float flexibleWidthValue = -1.f, flexibleHeightValue = -1.f;
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }
};

struct LayoutSizes {
    float min = 0.f;
    float preferred = 0.f;  // never below min
    float flexible = 0.f;
};

class LayoutUtility {
  public:
    // axis 0: width, 1: height.
    static LayoutSizes sizes(const GameObject& object, int axis);
    static float getMinSize(const GameObject& object, int axis) { return sizes(object, axis).min; }
    static float getPreferredSize(const GameObject& object, int axis) {
        return sizes(object, axis).preferred;
    }
    static float getFlexibleSize(const GameObject& object, int axis) {
        return sizes(object, axis).flexible;
    }
    // An active object that a layout group places: not ignored by an enabled LayoutElement.
    static bool takesPart(const GameObject& object);
};

}  // namespace qm::engine
