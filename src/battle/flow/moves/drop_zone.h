#pragma once
// Where a card is dropped: a field slot of either side, a hand slot or a blood-ability widget.
// The moves validate drops onto it; the battle screen's zones complete it with the flying card
// they show.
#include <memory>

namespace qm {

class CardSlot;

enum class ZoneType { EnemySlot = 0, PlayerSlot = 1, HandSlot = 2, AbilitySlot = 3 };

struct DropZone {
    DropZone() = default;
    explicit DropZone(std::shared_ptr<CardSlot> zoneSlot, ZoneType type = ZoneType::PlayerSlot)
        : slot(std::move(zoneSlot)), DropType(type) {}
    DropZone(const DropZone&) = default;
    DropZone& operator=(const DropZone&) = default;
    virtual ~DropZone() = default;

    std::shared_ptr<CardSlot> slot;
    ZoneType DropType = ZoneType::PlayerSlot;
    bool IsFull() const;

    // True when the zone has an animator to show a flying card with.
    virtual bool canFly() const { return false; }
    virtual void setFlying(bool) {}
};

}  // namespace qm
