#pragma once
// A quest's reward badge: a card as a normal book card at 0.23 scale (no title), a pack's picture
// with its value and card count, or the silver, gold or craft-essence sprite with the value.
// No screen of ours places it yet.
#include <memory>
#include <string>

#include "core/content/card_reference.h"
#include "core/content/json_enum.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Image;
class Text;
struct Sprite;
}  // namespace engine
class CardPackDefinition;

QM_ENUM(RewardType, CARD = 0, CARDPACK = 1, SILVER = 2, GOLD = 3, CRAFT_ESSENCE = 4)

struct QuestRewardData {
    QuestRewardData() = default;
    QuestRewardData(RewardType type, std::string value, std::string image,
                    CardReference cardReference, std::shared_ptr<CardPackDefinition> pack)
        : type(type), value(std::move(value)), image(std::move(image)),
          cardReference(std::move(cardReference)), pack(std::move(pack)) {}

    RewardType type = RewardType::CARD;
    std::string value;
    std::string image;
    CardReference cardReference;
    std::shared_ptr<CardPackDefinition> pack;
};

class RewardQuest : public engine::Component {
  public:
    static constexpr float kCardScale = 0.23f;

    std::shared_ptr<engine::Sprite> gold;
    std::shared_ptr<engine::Sprite> silver;
    std::shared_ptr<engine::Sprite> craftEssence;
    engine::Ref<engine::Text> titulo;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Text> cardsText;
    std::string sImgQuest;

    void setup(const QuestRewardData& data);
    void setText(const std::string& text);
    void setImage(const QuestRewardData& data) { SetImg(data.image); }
    void setCard(const CardReference& cardReference);
    void SetImg(const std::string& spriteName);
};

}  // namespace qm
