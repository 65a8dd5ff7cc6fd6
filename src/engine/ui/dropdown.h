#pragma once
// A drop-down: shows the chosen option's text (and image) in its caption; a click opens a
// list under it ("Dropdown List", one toggle per option named "Item N: text", drawn over
// everything else) and a full-screen "Blocker" behind the list; choosing an item sets the
// value and closes the list, a click on the blocker or Escape closes it without a change.
// onValueChanged fires only when the value changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_event.h"

namespace qm::engine {

class Text;
class Image;

class Dropdown : public Selectable,
                 public PointerClickHandler,
                 public SubmitHandler,
                 public CancelHandler {
  public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    float itemHeight = 40.f;
    UiEvent<int> onValueChanged;

    int value() const { return value_; }
    // Clamped to the options; -1 without options.
    void setValue(int v) { set(v, true); }
    void setValueWithoutNotify(int v) { set(v, false); }
    void addOptions(const std::vector<std::string>& texts);
    void clearOptions();
    void refreshShownValue();

    void show();
    void hide();
    bool isExpanded() const { return list_.get() != nullptr; }

    void onPointerClick(PointerEventData& e) override;
    void onSubmit(BaseEventData& e) override;
    void onCancel(BaseEventData& e) override;
    void onDisable() override;

  private:
    void set(int v, bool notify);

    int value_ = 0;
    Ref<GameObject> list_, blocker_;
};

}  // namespace qm::engine
