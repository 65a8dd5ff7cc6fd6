#pragma once
// The rarity table, crafting prices by rarity, level curves by control points and numeric ranges.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/json_enum.h"
#include "core/content/monetization.h"

namespace qm {

// One row of the content list "Rarity".
struct Rarity {
    std::string idString;
    int order = 0;
    int starsAmount = 0;
    std::string rarity;  // the name the cards carry, such as "LEGEND_RARE"

    // The first row whose `rarity` equals `name` exactly; null when none or without a list.
    static std::shared_ptr<Rarity> getRarity(std::string_view name);

    template <class V>
    void fields(V& v) {
        v("idString", idString);
        v("order", order);
        v("starsAmount", starsAmount);
        v("rarity", rarity);
    }
};

// The price of crafting, and the gain of breaking, a card of one rarity (content list "FusionCost").
struct FusionCost {
    std::string rarity;
    std::string fusionLevel;
    std::string idString;
    std::optional<Monetization> cost;
    std::optional<Monetization> breakReward;

    template <class V>
    void fields(V& v) {
        v("rarity", rarity);
        v("fusionLevel", fusionLevel);
        v("idString", idString);
        v("cost", cost);
        v("breakReward", breakReward);
    }
};

struct PointCoordinate {
    int x = 0;
    int y = 0;

    template <class V>
    void fields(V& v) {
        v("x", x);
        v("y", y);
    }
};

// A level curve through control points in ascending order of x.
class PropertyGraph {
public:
    std::vector<PointCoordinate> controlPoints;

    const std::vector<PointCoordinate>& getControlPoints() const { return controlPoints; }
    // The exact y at a control point, the straight line rounded up between two, the nearest end
    // point outside the curve; 0 without points.
    int GetValueAtLevel(int level) const;

    template <class V>
    void fields(V& v) {
        v("controlPoints", controlPoints);
    }
};

class ValueRange {
public:
    QM_NESTED_ENUM(ValueRangeCompareMethod, ValueInsideRange = 0, ValueOutsideRange = 1, ExactValue = 2)

    std::string Name = "Value Range";
    float MinValue = -45.0f;
    float MaxValue = 45.0f;
    float MinLimit = -90.0f;
    float MaxLimit = 90.0f;
    float ExactValue = 45.0f;
    ValueRangeCompareMethod CompareMethod = ValueRangeCompareMethod::ValueInsideRange;
    bool ShowGroup = true;

    bool IsValid(float value) const;

    template <class V>
    void fields(V& v) {
        v("Name", Name);
        v("MinValue", MinValue);
        v("MaxValue", MaxValue);
        v("MinLimit", MinLimit);
        v("MaxLimit", MaxLimit);
        v("ExactValue", ExactValue);
        v("CompareMethod", CompareMethod);
        v("ShowGroup", ShowGroup);
    }
};

}  // namespace qm
