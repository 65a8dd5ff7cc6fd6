#pragma once
// A side's hand: one cell per hand CardSlot of the side, copied from the slot template under the
// hand, every cell starting hidden. Cells are shown at the right end of the row while a card
// flies in (prepareToDisplay, whose updater widens the cell from 0 to full), shown at once when a
// play failed (displayImmediately), and hidden when their card left (hideEmptySlots). Cells are
// never destroyed: each is either in visibleContainers (display order, left to right) or in
// cachedContainers (order of hiding), and its isVisible flag says which.
// HandView is what the screen calls without knowing which side's hand it holds.
// A cell that cannot be made from the template is skipped (the template helper logs it).
// Main thread only.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/battle_drop_zone.h"
#include "battle/view/board/hand_slot_container.h"
#include "core/services/general_utility.h"
#include "core/services/ui_component_base.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace qm {

class HandView {
  public:
    virtual ~HandView() = default;
    virtual void init(const GameUser& gameUser) = 0;
    virtual std::function<void(float)> prepareToDisplay(BattleDropZone& dropZone) = 0;
    virtual void displayImmediately(BattleDropZone& dropZone) = 0;
    virtual void hideEmptySlots(bool animated) = 0;
    virtual void refreshSlotLayers() {}
    // Index by index with the side's hand CardSlots.
    virtual std::vector<BattleDropZone*> dropZones() const = 0;
};

template <class T>
class UserHandBase : public UIComponentBase, public HandView {
  public:
    UserHandBase() = default;
    UserHandBase(const UserHandBase&) = default;

    engine::Ref<engine::GameObject> slotTemplate;
    engine::Ref<engine::GameObject> visibleSpace;
    std::vector<engine::Ref<HandSlotContainer>> containers;
    std::vector<engine::Ref<T>> slots;
    std::vector<engine::Ref<BattleDropZone>> zones;
    std::vector<engine::Ref<HandSlotContainer>> visibleContainers;
    std::vector<engine::Ref<HandSlotContainer>> cachedContainers;

    void init(const GameUser& gameUser) override {
        for (const auto& cardSlot : gameUser.cardsInHand)
            addSlot(cardSlot);
        if (engine::GameObject* t = slotTemplate.get())
            t->setActive(false);
        onInit();
    }
    virtual void onInit() {}

    void addSlot(const std::shared_ptr<CardSlot>& cardSlot) {
        auto* container = GeneralUtility::instantiateAndGet<HandSlotContainer>(
            slotTemplate.get(), &gameObject(), true);
        if (!container)
            return;
        // Stable names for the tree dump and the scripts: "HandSlot0", "HandSlot1", ...
        if (const engine::GameObject* t = slotTemplate.get())
            container->gameObject().setName(t->name() + std::to_string(containers.size()));
        container->gameObject().setActive(true);
        container->init(cardSlot);
        containers.push_back(container);
        slots.push_back(dynamic_cast<T*>(container->slot.get()));
        zones.push_back(container->dropZone.get());
        container->isVisible = true;
        visibleContainers.push_back(container);
        setSlotHidden(*container, false);
    }

    HandSlotBase* getVisibleSlot(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= visibleContainers.size())
            return nullptr;
        HandSlotContainer* c = visibleContainers[static_cast<std::size_t>(index)].get();
        return c ? c->slot.get() : nullptr;
    }

    std::function<void(float)> prepareToDisplay(BattleDropZone& dropZone) override {
        HandSlotContainer* container = containerOf(dropZone);
        return container ? setSlotVisible(*container, false) : nullptr;
    }

    void displayImmediately(BattleDropZone& dropZone) override {
        if (auto updater = prepareToDisplay(dropZone))
            updater(1.f);
    }

    void hideEmptySlots(bool animated) override {
        std::vector<HandSlotContainer*> gone;
        for (const auto& ref : visibleContainers) {
            HandSlotContainer* c = ref.get();
            if (!c)
                continue;
            const HandSlotBase* s = c->slot.get();
            const CardSlot* cardSlot = s ? s->cardSlot.get() : nullptr;
            if (!cardSlot || !cardSlot->card || cardSlot->card->waitingToExecute)
                gone.push_back(c);
        }
        for (HandSlotContainer* c : gone)
            setSlotHidden(*c, animated);
        refreshSlotLayers();
    }

    std::function<void(float)> setSlotVisible(HandSlotContainer& container, bool stretched) {
        if (container.isVisible)
            return nullptr;
        container.gameObject().setAsLastSibling();
        visibleContainers.push_back(&container);
        std::erase_if(cachedContainers, [&](const auto& r) { return r.get() == &container; });
        return container.setVisible(stretched);
    }

    void setSlotHidden(HandSlotContainer& container, bool animated) {
        if (!container.isVisible)
            return;
        std::erase_if(visibleContainers, [&](const auto& r) { return r.get() == &container; });
        cachedContainers.push_back(&container);
        container.setHidden(animated);
    }

    std::vector<BattleDropZone*> dropZones() const override {
        std::vector<BattleDropZone*> out;
        for (const auto& z : zones)
            out.push_back(z.get());
        return out;
    }

    int visibleIndexOf(const HandSlotContainer& container) const {
        for (std::size_t i = 0; i < visibleContainers.size(); ++i)
            if (visibleContainers[i].get() == &container)
                return static_cast<int>(i);
        return -1;
    }

  protected:
    HandSlotContainer* containerOf(const BattleDropZone& dropZone) const {
        for (const auto& c : containers)
            if (c && c->dropZone.get() == &dropZone)
                return c.get();
        return nullptr;
    }
};

}  // namespace qm
