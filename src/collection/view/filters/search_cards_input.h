#pragma once
// The card search field (in the filter popup or under the book), bound to the book's text
// filter. Typing marks the text as pending and shows the clear button; a pending text is
// submitted when Return is held, or when the primary button is held off the clear button (or
// with the clear button hidden), and only when it differs from the text submitted last: the
// filter takes it, the book rebuilds (with `apllyFilterOnClick`), "ui_gen_edit_text" plays and
// "CHANGED_FILTER_BOOK" is posted. The clear button empties field and filter and rebuilds the
// book, posting nothing.
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Button;
class InputField;
}  // namespace engine
class CardFilterName;
class CardsBookUI;

class SearchCardsInput : public engine::Component {
  public:
    engine::Ref<engine::Button> crossButton;
    engine::Ref<CardsBookUI> cardsBook;
    bool apllyFilterOnClick = true;
    bool inputingText = false;
    engine::Ref<engine::InputField> inputField;
    std::string textSubmitted;

    void init(CardsBookUI& book);
    std::shared_ptr<CardFilterName> getFilter();
    void updatedFilter();
    void submit();
    void onSubmit() { submit(); }
    void onValueChanged();
    void clickCrossButton();
    void showCrossButton(bool show);

    void start() override;
    void update() override;

  private:
    bool pointerOverCross() const;
    void rebuildBook();
};

}  // namespace qm
