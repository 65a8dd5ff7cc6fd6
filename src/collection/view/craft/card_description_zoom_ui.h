#pragma once
// The small widgets beside the enlarged card of the craft zoom: the description panel (the card's
// name, rarity and realm badges and its long ability text with the keywords as coloured links),
// the rarity and realm badges, the card's special icon with its tooltip and the owned-copies
// count.
//
// CardDescriptionZoomUI keeps the first card it is given for its whole life: a later init only
// shows the panel. Each description text is a copy of the hidden template; it is hidden at the
// end of its first frame and shown at the end of the next, so that the layout sizes it with its
// final content. The end of the first frame also decides scrolling: on exactly when the texts
// are taller than the scroll view. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace engine
class Card;

class RarityIconUI : public engine::Component {
  public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> nameText;
    void init(Card& card);
};

class RealmIconUI : public engine::Component {
  public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> nameText;
    void init(Card& card);
};

class CardIconPlaceUI : public engine::Component {
  public:
    engine::Ref<engine::Image> image;
    void setIcon(Card& card);
    void setIcon(const std::optional<std::string>& iconName, Card& card);
};

class CardAmountUI : public engine::Component {
  public:
    engine::Ref<engine::Text> text;
    void setCount(int amount);
};

class CardDescriptionZoomUI : public engine::Component {
  public:
    engine::Ref<engine::Text> nameCardText;
    engine::Ref<engine::Text> descriptionText;
    engine::Color colorBoldText = engine::Color::white();
    engine::Ref<engine::GameObject> cardIcons;
    engine::Ref<RarityIconUI> rarityIconUI;
    engine::Ref<RealmIconUI> realmIconUI;
    engine::Ref<engine::GameObject> descriptionsContainer;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Image> background;
    std::shared_ptr<Card> card;

    void init(std::shared_ptr<Card> shown);
    void setTexts();
    static std::vector<std::string> separateAbilitiesString(const std::string& text);
    // Every keyword, in list order, becomes "<link=K><color=#RRGGBB>K</color></link>" wherever
    // it stands in the text (exact case); the replacements run on the growing text.
    static std::string addColorToBoldSection(const std::optional<std::string>& text,
                                             engine::Color colour,
                                             const std::vector<std::string>& keywords);
    // "#" and six upper-case hexadecimal digits of the red, green and blue components.
    static std::string hexColour(engine::Color colour);
    void enableScroll(bool on);

    // The description copies made so far, in order.
    const std::vector<engine::Ref<engine::Text>>& descriptions() const { return descriptions_; }

  private:
    void addAbilitiesDescription();
    engine::Task reshow(engine::Ref<engine::Text> text);
    engine::Task checkScroll();

    std::vector<engine::Ref<engine::Text>> descriptions_;
};

}  // namespace qm
