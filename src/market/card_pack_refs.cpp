/*
 * Fills a pack card's widgets from a pack definition and the number the user owns, and passes
 * clicks on to a callback or the info popup. createPackObject makes a card from a template and
 * hands it to setup, which keeps the definition for later clicks. Widgets are reached through
 * references that may be empty, so a template can leave some out. Sprites and templates come from
 * replaceable hooks that are tested before use.
 */
#include "market/card_pack_refs.h"

#include "core/content/card_pack_definition.h"
#include "core/services/general_utility.h"
#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "market/card_pack_manager.h"
#include "market/pack_info_popup.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

void show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (auto* o = object.get())
        o->setActive(on);
}

void write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (auto* l = label.get())
        l->setText(text);
}

}  // namespace

// A null pack returns before anything is changed, so the card keeps what it showed before.
void CardPackRefs::setup(std::shared_ptr<CardPackDefinition> cardPack, int amountOwned,
                         bool showButtonAndTitle, const IconTextOptions& iconTextOptions) {
    if (!cardPack)
        return;
    isSignUpPack = false;
    // After this move the parameter is empty, so the rest of the method reads the member.
    pack = std::move(cardPack);
    write(title, TextManager::getText(pack->nameKey));
    if (auto* text = descriptionText.get())
        text->setup(CardPackManager::getShortDescription(*pack), iconTextOptions, false);
    imageLoaded = true;
    if (auto& setSprite = UiHooks::current().setSprite)
        setSprite(pack->imagePath, packImage.get(), {}, true);
    // Without button and title, the button text and currency icons are left untouched, whatever
    // the owned count.
    if (!showButtonAndTitle) {
        show(bottomButton, false);
        if (auto* t = title.get())
            t->gameObject().setActive(false);
    } else if (amountOwned <= 0) {
        show(goldIcon, true);
        // A pack without monetization data gets an empty button text rather than a price of zero.
        write(buttonText, pack->monetization ? GeneralUtility::formatCost(pack->monetization->price)
                                             : std::string());
    } else {
        show(goldIcon, false);
        show(silverIcon, false);
        showConfirmation = false;
        refreshAmount(amountOwned);
    }
    show(infoButton, !CardPackManager::getColoredLongDescription(*pack).empty());
}

void CardPackRefs::refreshAmount(int amountOwned) {
    // The string needs a name of its own because the span below only points at it and must stay
    // valid during the call.
    const std::string count = std::to_string(amountOwned);
    write(buttonText, TextManager::getText("button_open", std::span<const std::string>(&count, 1)));
}

void CardPackRefs::setupSignUpPack(std::function<void(CardPackRefs&)> callback) {
    isSignUpPack = true;
    buyCallback = std::move(callback);
    show(goldIcon, false);
    show(silverIcon, false);
    write(title, "Free Pack");
    write(buttonText, "Sign Up!");
}

void CardPackRefs::finishedLoadingImage(engine::Image* image) {
    imageLoaded = true;
    if (image)
        image->setColor(engine::Color::white());
}

void CardPackRefs::onClickBuy() {
    if (buyCallback)
        buyCallback(*this);
}

void CardPackRefs::onClickInfo() {
    if (pack)
        PackInfoPopup::setCurrentPack(pack);
}

// Returns null both when the hook is unset or makes nothing and when the made object has no
// CardPackRefs.
CardPackRefs* CardPackRefs::createPackObject(const std::string& packTemplate,
                                             std::shared_ptr<CardPackDefinition> cardPack,
                                             int amountOwned, bool showButtonAndTitle,
                                             engine::GameObject* parent,
                                             const IconTextOptions& iconTextOptions) {
    auto& instantiate = UiHooks::current().instantiateTemplate;
    auto* made = instantiate ? instantiate(packTemplate, parent) : nullptr;
    auto* refs = made ? made->getComponent<CardPackRefs>() : nullptr;
    if (!refs)
        return nullptr;
    made->transform().setLocalScale({1.f, 1.f, 1.f});
    // The name has to be read here, since the setup call below moves cardPack away.
    if (cardPack)
        made->setName(cardPack->name);
    made->setActive(true);
    refs->setup(std::move(cardPack), amountOwned, showButtonAndTitle, iconTextOptions);
    return refs;
}

}  // namespace qm
