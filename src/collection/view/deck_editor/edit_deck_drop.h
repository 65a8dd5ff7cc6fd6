#pragma once
// The drop zone over the deck editor. It starts inactive and is active only while a card drag
// runs. A dragged card entering it takes the deck row's look, leaving it the card's look; a card
// dropped on it adds one copy through the editor (or toasts "toast_deck_full"); a dragged
// cosmetic (the cosmetic book's drag, through the hooks) goes to the editor's cosmetic bar of its
// type.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"

namespace qm {

class CardDragOnBookEditDeck;
class Cosmetic;
class EditDeckUI;

class EditDeckDrop : public engine::Component,
                     public engine::DropHandler,
                     public engine::PointerEnterHandler,
                     public engine::PointerExitHandler {
  public:
    static inline engine::Ref<EditDeckDrop> _instance;

    engine::Ref<EditDeckUI> _editDeckUI;

    static EditDeckDrop* instance() { return _instance.get(); }
    static void activate(bool on);
    static CardDragOnBookEditDeck* GetDragCard(const engine::PointerEventData& e);
    static CardDragOnBookEditDeck* GetDropCard(const engine::PointerEventData& e) {
        return GetDragCard(e);
    }
    static std::shared_ptr<Cosmetic> GetCosmetic(const engine::PointerEventData& e);

    void onDrop(engine::PointerEventData& e) override;
    void onPointerEnter(engine::PointerEventData& e) override;
    void onPointerExit(engine::PointerEventData& e) override;
    void awake() override;
    void onDestroy() override;
};

}  // namespace qm
