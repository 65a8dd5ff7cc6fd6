#pragma once
// The items of the cosmetic books. An item shows the cosmetic's image and localised name, at
// alpha 1 when owned and 0.5 when not, with the favourite mark when it is the favourite of its
// type (skins: of their champion). A click: on a handheld device every tap opens the zoom;
// elsewhere a right click does, a left click in deck-edit mode puts an owned cosmetic on the deck
// (an unowned one does nothing), and outside it shows the toast
// "toast_right_click_<cardback|skin|badge>_zoom". Only owned items drag, only while a deck is
// edited: the dragged view follows the pointer under the collection's drag layer and the deck's
// drop area shows until the drag ends. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"
#include "market/cosmetic_manager.h"

namespace qm {

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class CosmeticImageUI;
class EditDeckCosmeticTarget;

class CosmeticItemUI : public engine::Component {
  public:
    engine::Ref<CosmeticImageUI> _itemImage;
    engine::Ref<engine::Text> _nameText;
    std::shared_ptr<Cosmetic> _cosmetic;

    void setCosmetic(std::shared_ptr<Cosmetic> cosmetic);
    std::optional<CosmeticManager::Type> getCosmeticType() const;
};

// The view that follows the pointer while a cosmetic is dragged.
class CosmeticDragging : public engine::Component {
  public:
    engine::Ref<CosmeticImageUI> _cosmeticImage;
};

class CosmeticDrag : public engine::Component,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler {
  public:
    static constexpr const char* kDraggingTemplate = "CosmeticDragging";

    std::string draggingTemplate = kDraggingTemplate;
    // The object whose rectangle the dragged view moves in.
    engine::Ref<engine::GameObject> _draggingPlane;
    bool _dragOnSurfaces = true;
    engine::Ref<engine::GameObject> _draggingItem;
    std::shared_ptr<Cosmetic> _cosmetic;
    // The deck bar whose drop area shows during the drag; set with the item's edit mode.
    engine::Ref<EditDeckCosmeticTarget> _editDeck;

    void init(std::shared_ptr<Cosmetic> cosmetic) { _cosmetic = std::move(cosmetic); }
    const std::shared_ptr<Cosmetic>& getCosmetic() const { return _cosmetic; }
    bool isDragging() const { return dragging_; }

    void onBeginDrag(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    void onEndDrag(engine::PointerEventData& e) override;
    void onDisable() override;

  private:
    void endDrag();
    bool dragging_ = false;
};

class CosmeticItemOnBookUI : public CosmeticItemUI, public engine::PointerClickHandler {
  public:
    static constexpr float kOwnedAlpha = 1.f;
    static constexpr float kNotOwnedAlpha = 0.5f;

    engine::Ref<engine::GameObject> _favorite;
    std::function<void()> _updateBookEvent;
    engine::Ref<EditDeckCosmeticTarget> _editDeck;
    bool _onInventory = false;
    engine::Ref<CosmeticDrag> _cosmeticDrag;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    void onPointerClick(engine::PointerEventData& e) override;
    virtual void init(std::shared_ptr<Cosmetic> cosmetic, std::function<void()> updateBookEvent);
    virtual void checkShowIsFavorite();
    virtual void showZoom();

    void updateData();
    void checkOnInventory();
    void setOnInventory(bool owned);
    void setOnEditMode(EditDeckCosmeticTarget* editDeck);
    bool isOnEditMode() const { return static_cast<bool>(_editDeck); }
    bool isOnEditDeckMode() const { return isOnEditMode(); }
    static bool isClickedZoom(const engine::PointerEventData& e);
    void onSetItem();
    void checkShowToastLeftClick();

  protected:
    // CARD_BACK_ZOOM, or SKIN_ZOOM for a skin, with the book's refresh and purchases allowed.
    void openZoom(bool skin);
    void updateDrag();
};

class SkinItemOnBookUI : public CosmeticItemOnBookUI {
  public:
    void init(std::shared_ptr<Cosmetic> cosmetic, std::function<void()> updateBookEvent) override;
    void checkShowIsFavorite() override;
    void showZoom() override;
};

}  // namespace qm
