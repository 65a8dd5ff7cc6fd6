/*
 * Runs the versus lobby: the chosen champion's panel, the play button, and the rank animations
 * left over from the last battle. start fills the panel, then a task puts the old points back,
 * waits for the loading screen to go and plays either the rank-up or the points animation. The
 * pending results live in static fields of VersusManager and are consumed here. Both animations
 * end in onCompleteRankAnim, which enables play and passes on to the quest claims and the intro
 * popups, so each path has to reach it.
 */
#include "modes/versus/view/versus_controller.h"

#include "collection/view/collection_view_hooks.h"
#include "core/content/champion.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_tools.h"
#include "core/content/mode_records.h"
#include "core/text/text_manager.h"
#include "core/user/user_champion.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "market/champions/champion_icon_ui.h"
#include "market/champions/champion_realms_ui.h"
#include "market/champions_manager.h"
#include "modes/versus/versus_manager.h"
#include "modes/versus/view/versus_select_champion.h"
#include "progression/view/quests_ui.h"
#include "progression/view/ranks/rank_ui.h"
#include "shell/audio_manager.h"
#include "shell/factory_popups.h"
#include "shell/menu_controller.h"
#include "shell/menus/intro_popups.h"
#include "ui/rank_frame_ui.h"
#include "ui/show_asc_img.h"

namespace qm {

namespace {

// A missing table and an empty one both count as having no ranks.
bool hasRanks() {
    const auto table = JsonTools::getList<ArenaRank>(true);
    return table && !table->empty();
}

void setShown(engine::Component* part, bool shown) {
    if (part)
        part->gameObject().setActive(shown);
}

}  // namespace

// ---- the play button

void FightButton::setEnable(bool enable) {
    // Kept apart from the look, because onClickPlay asks for this state; the hook and the pulse
    // are optional and change only what is seen.
    _enabled = enable;
    if (auto& look = CollectionViewHooks::current().setFightButtonEnable)
        look(&gameObject(), enable);
    if (engine::GameObject* pulse = _pulsingVFX.get())
        pulse->setActive(enable);
}

// ---- the champion panel

void ChampionVersusUI::init() {
    // Two lookups: the selected champion gives an id, and the id gives the player's own record.
    // With no selection a null record goes on to setChampion, which accepts it.
    const auto champion = ChampionsManager::getVersusSelectedChampion();
    setChampion(champion ? ChampionsManager::getUserChampion(champion->idString) : nullptr);
}

void ChampionVersusUI::setChampion(std::shared_ptr<UserChampion> userChampion) {
    selectedChampion = std::move(userChampion);
    const UserChampion* record = selectedChampion.get();
    const auto champion = record ? JsonCardsManager::getChampion(record->id()) : nullptr;
    // Without a record, or with an id the card data does not know, the portrait, realms and name
    // keep what they showed before.
    if (champion) {
        if (ChampionIconUI* portrait = _championIcon.get())
            portrait->setImage(*champion, true);
        if (ChampionRealmsUI* realms = _realms.get())
            realms->init(*champion, nullptr);
        if (engine::Text* name = _name.get())
            name->setText(TextManager::getText(champion->nameKey));
    }
    // The frame sits on the portrait: without ranks it only keeps its plain look.
    const bool ranks = hasRanks();
    setShown(_rank.get(), ranks);
    // Both are needed: the rank widget is filled from the record, and the colours come from the
    // rank table.
    if (record && ranks) {
        if (RankUI* rank = _rank.get()) {
            rank->init(*record);
            // At rest the widget's frame takes the rank's colours as well.
            rank->setFrameRank(ArenaRank::getChampionRank(record->rankPoints).get(), false);
        }
        if (RankFrameUI* frame = _frame.get())
            frame->init(record, nullptr);
    }
    // These two are also given a null record, so that they can follow a change to no champion.
    if (ShowAscImg* ascension = _ascension.get())
        ascension->init(record);
    if (VersusSelectChampionButton* choose = _selectChampionButton.get())
        choose->init(selectedChampion);
}

bool ChampionVersusUI::onClickEscape() {
    VersusSelectChampionButton* choose = _selectChampionButton.get();
    // False tells the lobby that Escape was not used here and may leave the screen; true means it
    // only closed the champion selection.
    if (!choose || !choose->isShowingSelect())
        return false;
    choose->onClickClose();
    return true;
}

void ChampionVersusUI::enableStartBattle(bool enable) {
    if (FightButton* play = _fightButton.get())
        play->setEnable(enable);
}

// ---- the lobby

void VersusController::start() {
    _state = Anims::Init;
    // Comes before the rank task: init shows the current points, and checkRankAnims then puts the
    // earlier ones over them.
    if (ChampionVersusUI* panel = _championVersus.get())
        panel->init();
    if (!hasRanks())
        setShown(_rankUI.get(), false);
    _anims = startTask(checkRankAnims());
    if (auto* menu = getComponent<MenuController>())
        menu->addKeyListener(engine::KeyCode::Escape,
                             [this](engine::KeyCode key) { onClickEscape(key); });
    startTask(startMusic());
}

engine::Task VersusController::startMusic() {
    co_await engine::seconds(0.1);
    if (AudioManager* audio = AudioManager::instance()) {
        audio->startPlayLoopSFXSlowly(AMBIENCE, 3.f);
        audio->CrossfadeCurrentMusic(MUSIC, true);
    }
}

void VersusController::onDestroy() {
    if (AudioManager* audio = AudioManager::instance())
        audio->stopLoopSFX(AMBIENCE, 0.5f);
}

RankUI* VersusController::animWidget() const {
    // The lobby's own widget is preferred and the panel's is the fallback. The result can be null,
    // so each caller tests it.
    if (RankUI* lobby = _rankUI.get())
        return lobby;
    return _championVersus ? _championVersus->_rank.get() : nullptr;
}

engine::Task VersusController::checkRankAnims() {
    ChampionVersusUI* panel = _championVersus.get();
    // These raw pointers are used only before the first wait; later steps look their widgets up
    // again, as the view may have changed meanwhile.
    RankUI* panelRank = panel ? panel->_rank.get() : nullptr;
    // Sets the panel back to the points from before the battle. With 98 stored and 108 on the
    // record, the panel shows 98 while loading, and the animation then counts up to 108.
    if (VersusManager::hasPendingRankUp()) {
        _rankUpChampion = ChampionsManager::getUserChampion(VersusManager::championIdAnimRankUP);
        if (panelRank && _rankUpChampion)
            panelRank->setToAnimRankUp(ArenaRank::getChampionRank(_rankUpChampion->rankPoints),
                                       VersusManager::pointsAnim);
        // Play is blocked for a rank-up only, until onCompleteRankAnim enables it again.
        if (panel)
            panel->enableStartBattle(false);
    } else if (VersusManager::hasPendingRankPoints() && panelRank) {
        panelRank->setRankPoints(VersusManager::pointsAnim);
    }
    // Waits for the loading screen, which would otherwise hide the animation.
    while (FactoryPopups::showingLoadingGame())
        co_await engine::nextFrame();
    co_await engine::seconds(0.2);
    // A rank-up comes first: when one was handled, the plain points animation is not tried.
    if (!checkPlayAnimRankUP())
        checkPlayAnimRankPoints();
}

bool VersusController::checkPlayAnimRankUP() {
    if (!VersusManager::hasPendingRankUp())
        return false;
    _state = Anims::RankUp;
    const auto record = ChampionsManager::getUserChampion(VersusManager::championIdAnimRankUP);
    // The record and both numbers are read before unload, so what the widget receives does not
    // depend on the manager's state afterwards.
    const int from = VersusManager::pointsAnim;
    const int bonus = VersusManager::bonusStreak;
    VersusManager::unload();
    RankUI* widget = animWidget();
    // No animation means no callback, so completion is called directly; otherwise play would stay
    // disabled. It still returns true, because the pending rank-up has been used up.
    if (!record || !widget) {
        onCompleteRankAnim();
        return true;
    }
    widget->playAnimRankUP(ArenaRank::getChampionRank(record->rankPoints), from, record->rankPoints,
                           bonus, [ref = engine::Ref<VersusController>(this)] {
                               if (VersusController* self = ref.get())
                                   self->onCompleteRankAnim();
                           });
    return true;
}

void VersusController::checkPlayAnimRankPoints() {
    RankUI* widget = animWidget();
    const auto record = VersusManager::hasPendingRankPoints()
                            ? ChampionsManager::getUserChampion(VersusManager::championIdAnimRankPoints)
                            : nullptr;
    if (record && widget) {
        VersusManager::championIdAnimRankPoints.clear();
        widget->playPointsAnim(VersusManager::pointsAnim, record->rankPoints,
                               VersusManager::bonusStreak, [ref = engine::Ref<VersusController>(this)] {
                                   if (VersusController* self = ref.get())
                                       self->onCompleteRankAnim();
                               });
    } else {
        // Also reached when nothing is pending, since the quest claims and intro popups wait for
        // the completion call. The id is cleared here too, so a result without a record or widget
        // is dropped rather than kept.
        VersusManager::championIdAnimRankPoints.clear();
        onCompleteRankAnim();
    }
    // Reset only after the animation call above has been given the bonus.
    VersusManager::bonusStreak = 0;
}

void VersusController::onCompleteRankAnim() {
    if (_testing)
        return;
    if (ChampionVersusUI* panel = _championVersus.get())
        panel->enableStartBattle(true);
    // Handed to the quest claims as their follow-up, so the popups come after them; without a
    // quest panel it runs at once.
    auto showIntro = [] { IntroPopups::checkShowNextPopup(true); };
    if (QuestsUI* quests = _questUI.get())
        quests->playClaimAnims(showIntro);
    else
        showIntro();
}

void VersusController::onClickPlay() {
    ChampionVersusUI* panel = _championVersus.get();
    // Only a button that exists and is disabled blocks the click; a missing panel or button does
    // not.
    if (panel && panel->_fightButton && !panel->_fightButton->isEnabled())
        return;
    VersusManager::playVersus(panel ? panel->selectedChampion : nullptr);
}

void VersusController::onClickEscape(engine::KeyCode) {
    // The first Escape closes an open champion selection, and only the next one leaves the lobby.
    if (ChampionVersusUI* panel = _championVersus.get(); panel && panel->onClickEscape())
        return;
    if (auto* menu = getComponent<MenuController>())
        menu->onClickBack();
}

void VersusController::testRanUp(int rank, int rankPoinsFrom, int rankPointsTo) {
    _testing = true;
    if (ChampionVersusUI* panel = _championVersus.get())
        panel->enableStartBattle(false);
    if (RankUI* widget = animWidget())
        widget->playAnimRankUP(VersusManager::getRank(rank), rankPoinsFrom, rankPointsTo, 10,
                               [ref = engine::Ref<VersusController>(this)] {
                                   if (VersusController* self = ref.get())
                                       self->onCompleteRankAnim();
                               });
    startTask(endTesting());
}

engine::Task VersusController::endTesting() {
    co_await engine::seconds(1.0);
    _testing = false;
}

void VersusController::showRankAnimRankPoints() {
    // Plays a fixed sample from 98 to 108 points, where the bonus of 10 equals the difference, and
    // leaves VersusManager untouched.
    if (RankUI* widget = animWidget())
        widget->playPointsAnim(98, 108, 10, [ref = engine::Ref<VersusController>(this)] {
            if (VersusController* self = ref.get())
                self->onCompleteRankAnim();
        });
}

}  // namespace qm
