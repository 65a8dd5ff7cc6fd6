#pragma once
// The cosmetic type buttons (card backs, skins, badges). CosmeticButtons switches books: the
// chosen type's book shows, the others hide, and only its button is drawn selected.
// CosmeticsMarketHeaderButtons switches the market's cosmetic sub-pages instead: at its start it
// selects the first button (in list order) whose type has something for sale, without asking
// the page for anything (the page opens on its own); a click unselects every button, has the
// page show that type and selects the clicked button. Main thread only.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "market/cosmetic_manager.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine
class ComsmeticTypeButton;
class EditDeckUI;
class MarketPanelCosmeticUI;

class CosmeticButtons : public engine::Component {
  public:
    using Type = CosmeticManager::Type;

    // One book per type, indexed by the type's number; a missing one is skipped.
    std::vector<engine::Ref<engine::GameObject>> _books;
    std::vector<engine::Ref<ComsmeticTypeButton>> _cosmeticButtons;
    Type _activeBook = Type::CardBack;

    virtual void activate() { activateBook(_activeBook); }
    virtual void onClick(Type type) { activateBook(type); }
    virtual void activateBook(Type type);
    virtual engine::GameObject* getCosmeticBook(Type type) const;
    virtual void disableAllBooks();
    virtual Type getCosmeticMode() const { return _activeBook; }

    ComsmeticTypeButton* button(Type type) const;
    // The deck editor of the collection these books are in (none elsewhere): told of the type
    // shown, so that an edited deck shows its bar of that type.
    EditDeckUI* deckEditor() const;
    void unSelectAll();
};

class ComsmeticTypeButton : public engine::Component {
  public:
    std::shared_ptr<engine::Sprite> _selectedSp;
    std::shared_ptr<engine::Sprite> _unselectedSp;
    engine::Ref<engine::Image> _image;
    CosmeticManager::Type _type = CosmeticManager::Type::CardBack;
    engine::Ref<CosmeticButtons> _cosmetics;

    void onClick();
    void select();
    void unSelect();
    bool isSelected() const { return selected_; }

  private:
    bool selected_ = false;
};

class CosmeticsMarketHeaderButtons : public CosmeticButtons {
  public:
    engine::Ref<MarketPanelCosmeticUI> _market;

    void onClick(Type type) override { activateBook(type); }
    void activateBook(Type type) override;

    void start() override;
};

}  // namespace qm
