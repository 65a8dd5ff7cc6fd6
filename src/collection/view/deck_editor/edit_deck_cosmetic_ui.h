#pragma once
// The deck editor's bar of one deck cosmetic (card back or skin), shown instead of the card rows
// in cosmetic mode. EditDeckCosmeticTarget is what the cosmetic books (the market's, above this
// layer) ask of it while a deck is edited: put a cosmetic on the deck, name the deck's champion,
// show the drop area during a drag. The books and the bar's item are reached through the
// collection's view hooks; a missing book or item changes only the deck.
#include <memory>
#include <string>

#include "core/content/cosmetic.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}
class DeckForEdit;

class EditDeckCosmeticTarget : public engine::Component {
  public:
    virtual void setCosmetic(std::shared_ptr<Cosmetic> cosmetic) = 0;
    virtual std::string editedChampionId() const = 0;
    virtual void showDropArea(bool on) = 0;
};

class EditDeckCosmeticUI : public EditDeckCosmeticTarget {
  public:
    engine::Ref<engine::GameObject> _item;
    engine::Ref<engine::GameObject> _container;
    Cosmetic::type type = Cosmetic::type::CardBack;
    std::shared_ptr<DeckForEdit> _deck;

    void setDeck(std::shared_ptr<DeckForEdit> deck);
    void show(bool on);
    void setOnEditMode(bool on);
    bool isActive() const;
    void setCosmetic(std::shared_ptr<Cosmetic> cosmetic) override;
    const std::shared_ptr<DeckForEdit>& getDeck() const { return _deck; }
    std::string editedChampionId() const override;
    void showDropArea(bool on) override;
};

class EditDeckSkinUI : public EditDeckCosmeticUI {};

}  // namespace qm
