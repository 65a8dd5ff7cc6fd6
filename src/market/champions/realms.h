#pragma once
// The screens around realms: the information popup the tutorial opens, the third-realm choice
// dialog (one button per realm, the champion's own realms and "Neutral" hidden) with the realm
// price in gold, and the third-realm button. Choosing a realm for purchase prepares its
// confirmation text only: no request buys a realm.
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine
class ChampionOnBookUI;
class Lore;
class UserChampion;

class RealmsInfoController : public engine::Component {
  public:
    static constexpr std::string_view kChampion = "4fbd7927e4b0886cec4e295c";
    // The champion entry; shows kChampion (no zoom, callback or deck) when the popup starts.
    engine::Ref<ChampionOnBookUI> _championFrame;

    void start() override;
    void onClickClose();
    static void onFinishExitDialog();
};

class ChoseRealmController : public engine::Component {
  public:
    static constexpr std::string_view kPriceKey = "BUY_REALM";

    engine::Ref<engine::GameObject> _realms;
    std::function<void(const std::string& championId, const std::string& realm)> notifySelected;
    std::shared_ptr<UserChampion> _userChampion;
    std::shared_ptr<Lore> _lore;
    std::string confirmationText;

    void init(std::shared_ptr<UserChampion> userChampion,
              std::function<void(const std::string&, const std::string&)> notifyOnSelectedChampion);
    void selectedRealm(const Lore& lore);
    void notifySelectedRealm(const std::string& realm);
    void selectedFreeRealm(const Lore&) {}
    void purchaseRealm(std::shared_ptr<Lore> lore);
    void confirmPurchaseRealm() {}
    bool canPurchaseLore() const;
    // trunc of the "BUY_REALM" unlock's price; 0 without one.
    static int getGoldCostRealm();
    void goToStore();
    void exit();
    void onClickCancel() { exit(); }
};

class RealmUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _lock;
    engine::Ref<ChoseRealmController> _realmController;
    std::shared_ptr<Lore> _lore;
    std::shared_ptr<UserChampion> _userChampion;

    void init(std::shared_ptr<UserChampion> champion, ChoseRealmController* controller);
    static bool isStandarLore(const UserChampion& champion, const std::string& nameLore);
    bool championHasLore(const UserChampion& champion, const std::string& nameLore);
    void checkShowLock(const UserChampion&) {}
    void setButtonHandlers();
    void onClickRealm();

  private:
    int listener_ = -1;
};

class SelectThirdLoreButton : public engine::Component {
  public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    std::shared_ptr<UserChampion> userChampion;
    bool canEditDeck = false;
    std::function<void(const UserChampion&)> onSelectRealmSuccess;

    void setup(std::shared_ptr<UserChampion> champion, bool canEdit,
               std::function<void(const UserChampion&)> callback);
    void onClick() {}
    bool isAscensionReady() const { return true; }
    void ascensionContinue(const UserChampion&) {}
    void ascensionEditDeck();
};

}  // namespace qm
