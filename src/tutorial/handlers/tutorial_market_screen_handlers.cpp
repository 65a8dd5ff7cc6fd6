/*
 * Carries out the side effects of market steps through TutorialServices and the static tooltip
 * switch of TooltipCore. The pack handler branches on the step's widget, the offers handler on its
 * text key. Both turn tooltips on again in onHideStep, so a step that turned them off relies on
 * that call following.
 */
#include "tutorial/handlers/tutorial_market_screen_handlers.h"

#include <string_view>

#include "core/services/logger.h"
#include "engine/game_object.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_services.h"
#include "ui/tooltip_core.h"
#include "ui/tutorial/tutorial_widget_ui.h"

namespace qm {

namespace {

TutorialWidgetUI* taggedComponent(TutorialWidget widget) {
    engine::GameObject* object = TutorialManager::findTaggedWidget(widget);
    if (!object)
        return nullptr;
    // One object can carry several tags, so the lookup's object is searched for the tag of this
    // very widget.
    for (TutorialWidgetUI* tag : object->getComponents<TutorialWidgetUI>())
        if (tag->widget == widget)
            return tag;
    return nullptr;
}

struct TabByKey {
    std::string_view textKey;
    MarketTab tab;
};
constexpr TabByKey kTabs[] = {
    {"tutorial_market_offers_1", MarketTab::MarketOffer},
    {"tutorial_market_packs", MarketTab::MarketPack},
    {"tutorial_market_champions", MarketTab::MarketChampion},
    {"tutorial_market_currency_1", MarketTab::MarketCurrency},
};
// Has to equal the currency row of kTabs: the animation test runs only after a row has matched, so
// a key changed in one place alone would select the tab without the animation.
constexpr std::string_view kCurrencyKey = "tutorial_market_currency_1";

}  // namespace

void TutorialMarketPacksScreenHandler::onEnterStep(TutorialStep& step) {
    TutorialServices& services = TutorialServices::current();
    switch (step.widget) {
        case TutorialWidget::MAJUS_CARDS: {
            const auto cards = services.openPackShownCards();
            // No value means there is no popup, while an empty list means a popup without cards.
            // The first returns before tooltips and history are touched; the second lifts nothing
            // and carries on.
            if (!cards) {
                Logger::error("TutorialMarketPacksScreenHandler",
                              "TutorialMarketPacksScreenHandler missing open pack popup");
                return;
            }
            // A pack showing fewer cards lifts those of the two positions it has.
            if (TutorialWidgetUI* widget = taggedComponent(TutorialWidget::MAJUS_CARDS))
                for (int position : kLiftedCards)
                    if (position < static_cast<int>(cards->size()) && (*cards)[position])
                        widget->_objectOverBlackLayer.emplace_back((*cards)[position]);
            TooltipCore::setEnabledToolTips(true);
            break;
        }
        case TutorialWidget::REALM_DETAILS:
            services.goToDialog(ViewType::REALMS_INFO);
            break;
        case TutorialWidget::BUY_PACK_BUTTON_GOLD:
            TooltipCore::setEnabledToolTips(false);
            break;
        default:
            break;
    }
    // Runs after the switch, so for REALM_DETAILS the dialog is opened first and the history
    // cleared afterwards.
    services.clearViewsHistory();
}

void TutorialMarketPacksScreenHandler::onHideStep(const TutorialStep&) {
    TooltipCore::setEnabledToolTips(true);
}

void TutorialMarketPacksScreenHandler::finishScreen() {
    TutorialServices::current().removeAllPopups();
}

void TutorialMarketScreen::onEnterStep(TutorialStep& step) {
    TooltipCore::setEnabledToolTips(false);
    // A step without a key becomes "", which matches no row, so the selected tab is left as it is.
    const std::string key = step.textKey.value_or("");
    TutorialServices& services = TutorialServices::current();
    for (const TabByKey& entry : kTabs)
        if (key == entry.textKey) {
            services.selectMarketTab(entry.tab);
            if (key == kCurrencyKey)
                services.enableMarketTabsAnim();
        }
}

void TutorialMarketScreen::onHideStep(const TutorialStep&) {
    TooltipCore::setEnabledToolTips(true);
}

}  // namespace qm
