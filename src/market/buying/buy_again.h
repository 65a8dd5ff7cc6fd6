#pragma once
// A small price tag with a click callback: the price text and, for gold or silver, the
// currency's picture (the first of `sprite` for gold, the second for silver); any other
// currency keeps the picture it shows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/content/monetization.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

class BuyAgain : public engine::Component {
  public:
    static constexpr float GOLD_SCALE = 0.8f;

    engine::Ref<engine::Image> imageCurrency;
    std::vector<std::shared_ptr<engine::Sprite>> sprite;  // gold, silver
    engine::Ref<engine::Text> cost;
    std::function<void()> clickCallback;

    // By resource name: "Gold" the first picture, "Silver" the second, else unchanged.
    void setCost(const std::string& currency, const std::string& text);
    // Gold shows the first picture at 0.8 of its size; any other keeps the picture at full size.
    void setCost(MonetizationType currency, const std::string& text);
    void setClickCallback(std::function<void()> callback) { clickCallback = std::move(callback); }
    void onClick() {
        if (clickCallback)
            clickCallback();
    }

  private:
    void showPicture(std::size_t index);
};

}  // namespace qm
