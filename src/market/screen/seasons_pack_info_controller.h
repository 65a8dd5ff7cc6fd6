#pragma once
// The season pack info popup (SEASON_PACK_INFO): one small card view per distribution rule of
// the pack whose description names a card (the first collectible card of that name, allies
// before spells); rules naming no card add nothing. Cards the user has or had get a check mark
// and the green tint on every visible image. An unknown pack fills nothing.
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/color.h"

namespace qm {

class Card;
class CardInfoRefs;
class CardPackDefinition;

class SeasonsPackInfoController : public engine::Component {
  public:
    static constexpr engine::Color kHadCardTint{0.73828125f, 1.f, 0.65234375f, 1.f};

    SeasonsPackInfoController() = default;
    SeasonsPackInfoController(const SeasonsPackInfoController&) = default;

    engine::Ref<engine::GameObject> contentCards;
    engine::Ref<engine::GameObject> checkTemplate;

    void init(const std::string& packId);
    void addCards(const CardPackDefinition& pack);
    void addCard(const std::shared_ptr<Card>& card);
    void setHasCard(CardInfoRefs& view);
    static void setColorImages(engine::GameObject& object, engine::Color colour);
    void onClickClose();
};

}  // namespace qm
