#pragma once
// Images of one cosmetic: CosmeticImageUI draws the cosmetic it is given in its size on the image
// of its object; CardBackImageUI draws the user's favourite card back when it is created. A null
// cosmetic, or no favourite, draws nothing. The deck editor's bar items show the deck's card
// back and the deck champion's skin: the card back is the deck's own or else the favourite; the
// skin item remembers the deck's champion and draws it in the deck's skin, else in that
// champion's favourite, else in its default look. An unknown champion draws nothing. Main thread
// only.
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "market/cosmetic_manager.h"

namespace qm {

namespace engine {
class Image;
}  // namespace engine
class ChampionIconUI;
class Cosmetic;
class DeckForEdit;

class CosmeticImageUI : public engine::Component {
  public:
    CosmeticManager::SizeImage _size = CosmeticManager::SizeImage::small;

    void init(const Cosmetic* cosmetic);
    engine::Image* image() const;
};

class CardBackImageUI : public engine::Component {
  public:
    CosmeticManager::SizeImage _size = CosmeticManager::SizeImage::small;

    void setImage();
    void awake() override { setImage(); }
};

class CosmeticItemOnBarUI : public engine::Component {
  public:
    engine::Ref<CosmeticImageUI> _item;
    // The cosmetic drawn last; null before the first.
    std::shared_ptr<Cosmetic> shown;

    virtual void setDeck(const DeckForEdit& deck) { (void)deck; }
    virtual void setCosmetic(std::shared_ptr<Cosmetic> cosmetic);
    void show(bool) {}
};

class CardBackOnBarUI : public CosmeticItemOnBarUI {
  public:
    void setDeck(const DeckForEdit& deck) override;
};

class SkinOnBarUI : public CosmeticItemOnBarUI {
  public:
    engine::Ref<ChampionIconUI> _icon;
    std::string _championId;

    void setDeck(const DeckForEdit& deck) override;
    void setCosmetic(std::shared_ptr<Cosmetic> cosmetic) override;
    void setChampion(const std::string& championId, std::shared_ptr<Cosmetic> cosmetic);
};

}  // namespace qm
