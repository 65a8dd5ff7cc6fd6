#pragma once
// Back and forward arrows over a horizontal scroll view whose content is a grid of equal cells.
// A click glides one page (or one column) along with easeInOutQuad in _timeScroll / offset
// seconds; clicks during a glide add to its target. Each arrow shows only when there is
// something to scroll to on its side. 0.1 s after start the arrows are checked; 0.3 s after
// start and after each glide the scroll-finished listener runs, once the "market" hint has been
// viewed. A grid without a scrollable column or without a column per page shows no arrows and
// does not glide. Main thread only.
#include <functional>

#include "engine/component.h"
#include "engine/object.h"

namespace qm::engine {
class Button;
class GridLayoutGroup;
class ScrollRect;
}  // namespace qm::engine

namespace qm {

class ArrowsScrollUI : public engine::Component {
  public:
    enum class ScrollBy { PAGE = 0, ITEM = 1 };
    static constexpr float SCROLL_CALLBACK_DELAY = 0.3f;

    ScrollBy _scrollBy = ScrollBy::PAGE;
    engine::Ref<engine::Button> _button1;  // back
    engine::Ref<engine::Button> _button2;  // forward
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::GridLayoutGroup> _content;
    engine::Ref<engine::GameObject> _view;
    float _timeScroll = 0.1f;
    float _countItemsScroll = 1.f;

    void start() override;

    void setScrollFinishedListener(std::function<void()> callback);
    void setFirstPage();
    void hideArrows();
    void updateShowArrows();
    int getCountColumns() const;
    int getItemsPerPage() const;
    float getContentWidthTotal() const;
    float getCountPages() const;
    float getOffsetScrollByPage() const;
    float getOffseScrollByItem() const;
    float getOffsetOnClick() const;
    float getCurrentPosition() const;
    void scrollToOffset(float targetPosition, float offset);

    void onClickButton1();
    void onClickButton2();

    bool scrolling() const { return _scrolling; }
    float targetPosition() const { return _targetPosition; }

  private:
    float position() const;
    float cellStride() const;
    float viewWidth() const;
    void updateScroll(float value);
    void onCompleteScroll();
    void startScrollFinished();

    float _targetPosition = 0.f;
    std::function<void()> _scrollFinishedCallback;
    bool _scrolling = false;
};

}  // namespace qm
