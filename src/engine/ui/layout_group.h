#pragma once
// Layout groups place their active children (those a LayoutElement does not exclude) inside
// their own rectangle less the padding: in a row, in a column or in a grid of cells. Each
// child is anchored to the group's top-left corner and given its position (and its size, on
// the axes the group controls). A group also reports the sizes it needs, so that a parent
// group or a ContentSizeFitter can size it.
//
// Row and column: with childControlWidth/Height a child's size comes from its layout sizes
// (see layout_element.h), blended from minimum to preferred by the space there is, and any
// space left shared by the flexible sizes (at least 1 with childForceExpand); without, the
// child keeps its own size. Children sit `spacing` apart; the whole run is placed by
// childAlignment when it is shorter than the group.
#include <vector>

#include "engine/ui/layout_element.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/ui_behaviour.h"

namespace qm::engine {

class RectTransform;

struct RectOffset {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Something that sets rectangles in the layout step: widths first, then heights.
class LayoutController {
  public:
    virtual ~LayoutController() = default;
    virtual void setLayoutHorizontal() = 0;
    virtual void setLayoutVertical() = 0;
};

class LayoutGroup : public UIBehaviour, public LayoutSource, public LayoutController {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void calculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

  protected:
    LayoutGroup() : UIBehaviour(kRoleLayoutGroup) {}
    LayoutGroup(const LayoutGroup& o)
        : UIBehaviour(o),
          LayoutSource(o),
          LayoutController(o),
          padding(o.padding),
          childAlignment(o.childAlignment) {}

    const std::vector<RectTransform*>& rectChildren() const { return children_; }
    void setLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float alignmentOnAxis(int axis) const;
    // Where a run of that size (padding not included) starts on the axis.
    float startOffset(int axis, float requiredSpaceWithoutPadding) const;
    float ownSize(int axis) const;
    float minSize(int axis) const { return totalMin_[axis]; }
    float preferredSize(int axis) const { return totalPreferred_[axis]; }
    float flexibleSize(int axis) const { return totalFlexible_[axis]; }
    // Anchors the child to the top-left and puts its edge `pos` in from the group's edge.
    static void setChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void setChildAlongAxis(RectTransform& child, int axis, float pos);

  private:
    std::vector<RectTransform*> children_;
    float totalMin_[2] = {}, totalPreferred_[2] = {}, totalFlexible_[2] = {};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0.f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

  protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
    void calcAlongAxis(int axis, bool isVertical);
    void setChildrenAlongAxis(int axis, bool isVertical);

  private:
    LayoutSizes childSizes(RectTransform& child, int axis, bool control, bool expand) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override { calcAlongAxis(1, false); }
    void setLayoutHorizontal() override { setChildrenAlongAxis(0, false); }
    void setLayoutVertical() override { setChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override { calcAlongAxis(1, true); }
    void setLayoutHorizontal() override { setChildrenAlongAxis(0, true); }
    void setLayoutVertical() override { setChildrenAlongAxis(1, true); }
};

// Cells of one size, filled row by row (or column by column) from a start corner; the
// number of columns or rows is fixed by the constraint, else as many as fit.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override;
    void setLayoutHorizontal() override { setCellsAlongAxis(0); }
    void setLayoutVertical() override { setCellsAlongAxis(1); }

  private:
    void setCellsAlongAxis(int axis);
};

}  // namespace qm::engine
