#pragma once
// The deck editor's title: the deck's name, shown by a plain text while not edited, and an input
// over it. startEdit moves the name into the input, focuses it and switches the book's arrow-key
// page turning off, so that typing turns no pages; the turning comes back when the edit ends
// (submitted or focus lost), and the input hides again. A submit trims the text: a blank one puts the deck's name back into
// the input and changes nothing, another becomes the deck's name (saved with the deck) and plays
// "ui_gen_edit_text". A click on the champion picture runs the click action, when given.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine
class DeckForEdit;

class EditDeckTitleUI : public engine::Component {
  public:
    engine::Ref<engine::InputField> _inputTitle;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _placeholderText;
    engine::Ref<engine::GameObject> _editButton;
    std::shared_ptr<DeckForEdit> _deck;
    std::function<void()> _onClick;

    void init(std::shared_ptr<DeckForEdit> deck, std::function<void()> onClick);
    void updatedName();
    void onClickChampionView();
    virtual void onSubmit();
    virtual void onClickStartEdit();
    void startEdit() { onClickStartEdit(); }
    void enableInputBook(bool on);
    void onEndEdit();
    bool isEditing() const;

    // Blanks (space, tab, line ends) off both ends.
    static std::string trimmed(std::string_view text);

    void awake() override;
};

}  // namespace qm
