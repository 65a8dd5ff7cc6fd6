#pragma once
// The card-pack page. A selector shows one card pack at a time (the first card pack of each
// MarketPack record's reward, each pack once, in first-seen order; packs without a definition
// dropped) with arrows to the previous and next; the page lists the offers whose reward holds a
// positive amount of the shown pack. The first tile buys without the success popup, is the
// tutorial's BUY_PACK_BUTTON_GOLD, and only its purchase flies the effect to the header's packs
// button. Bought-out pack tiles stay. An empty selector shows nothing and its arrows do nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "market/screen/market_panel_ui.h"

namespace qm {

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class CardPackDefinition;
class DescriptionPackUI;
class MarketPanelPackUI;
class ProjectileParticleEffect;

class MarketPackSelectedUI : public engine::Component {
  public:
    MarketPackSelectedUI() = default;
    MarketPackSelectedUI(const MarketPackSelectedUI&) = default;

    engine::Ref<engine::Text> name;
    engine::Ref<engine::Image> icon;
    engine::Ref<DescriptionPackUI> description;

    void init(const CardPackDefinition& pack) { setPack(pack); }
    void setPack(const CardPackDefinition& pack);
};

class MarketPacksSelectUI : public engine::Component {
  public:
    MarketPacksSelectUI() = default;
    MarketPacksSelectUI(const MarketPacksSelectUI&) = default;

    std::string packTemplate;  // a registered template
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Button> arrowLeft;
    engine::Ref<engine::Button> arrowRight;
    engine::Ref<MarketPanelPackUI> panelPackUi;
    std::vector<std::shared_ptr<CardPackDefinition>> defPacks;
    std::vector<engine::Ref<MarketPackSelectedUI>> items;
    int currentPos = -1;

    void init(std::vector<std::shared_ptr<CardPackDefinition>> packs);
    void loadNext();
    void loadPrev();
    void onClickButton1() { loadPrev(); }
    void onClickButton2() { loadNext(); }
    void updateButtons();
    void createPack(std::shared_ptr<CardPackDefinition> pack);
    void removeAll();

  private:
    bool arrowsWired_ = false;
};

class MarketPanelPackUI : public MarketPanelUI {
  public:
    static constexpr int kTutorialWidgetBuyPackGold = 9;

    MarketPanelPackUI() = default;
    MarketPanelPackUI(const MarketPanelPackUI&) = default;

    engine::Ref<MarketPacksSelectUI> packSelected;
    // The flight's look; each purchase flies a fresh one made from the template beside it.
    engine::Ref<ProjectileParticleEffect> onPurchaseEffect;
    std::string onPurchaseEffectTemplate;

    void onInit() override { setPacks(); }
    void onPurchaseSuccess(MarketItemUI& item) override;

    void setPacks();
    void selected(const CardPackDefinition& pack);
    static Records getMonetizationPackForCardPack(const CardPackDefinition& pack);

  protected:
    // At the BuyPack checkpoint the offer the tutorial replaces comes first: the tutorial
    // points at the first tile.
    void sortRecords(Records& records) const override;
};

}  // namespace qm
