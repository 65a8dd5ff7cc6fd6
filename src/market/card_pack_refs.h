#pragma once
// The pack card view of the packs screen and the market: the pack's art, title and short
// description (realm icons laid out by the icon text), and a bottom button that shows the price
// while the user owns none of the pack, else "open" with the count. The info button shows only
// when the pack has a long description; pressing it stores the pack for the pack-info popup.
// The sign-up variant shows fixed texts and no currency icons.
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "ui/icon_text.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class CardPackDefinition;

class CardPackRefs : public engine::Component {
  public:
    engine::Ref<engine::Image> packImage;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::GameObject> bottomButton;
    engine::Ref<engine::GameObject> goldIcon;
    engine::Ref<engine::GameObject> silverIcon;
    engine::Ref<IconText> descriptionText;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::GameObject> infoButton;

    bool imageLoaded = false;
    std::shared_ptr<CardPackDefinition> pack;
    std::function<void(CardPackRefs&)> buyCallback;
    bool isSignUpPack = false;
    bool showConfirmation = true;

    void setup(std::shared_ptr<CardPackDefinition> cardPack, int amountOwned,
               bool showButtonAndTitle, const IconTextOptions& iconTextOptions);
    void refreshAmount(int amountOwned);
    void setupSignUpPack(std::function<void(CardPackRefs&)> callback);
    void finishedLoadingImage(engine::Image* image);
    void onClickBuy();
    void onClickInfo();
    void centerText() {}

    // The object template of that name (TemplateFactory) made under `parent`, named after the
    // pack and set up; null when there is no such template or it has no CardPackRefs.
    static CardPackRefs* createPackObject(const std::string& packTemplate,
                                          std::shared_ptr<CardPackDefinition> cardPack,
                                          int amountOwned, bool showButtonAndTitle,
                                          engine::GameObject* parent,
                                          const IconTextOptions& iconTextOptions);
};

}  // namespace qm
