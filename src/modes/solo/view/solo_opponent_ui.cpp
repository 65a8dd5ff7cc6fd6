/*
 * Fills the ladder from the run's opponents and turns each opponent's state into marks, icons and
 * a button. SoloOpponentsUI gives each tile its opponent and position; the tile loads the state,
 * and setState() is where the look changes. A tile just won is first shown as not played, and a
 * boss just unlocked as still locked, so that SoloController can play the change afterwards. A
 * click stores the chosen match in the session and opens the deck selection.
 */
#include "modes/solo/view/solo_opponent_ui.h"

#include "battle/flow/battle_info.h"
#include "collection/model/cards_manager.h"
#include "core/content/champion.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_enum.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "market/champions/champion_realms_ui.h"
#include "modes/modes_hooks.h"
#include "modes/solo/solo_manager.h"
#include "modes/solo/view/solo_opponent_anim_ui.h"
#include "ui/show_asc_img.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

constexpr const char* kTag = "SoloOpponentsUI";

// Accepts null, so a tile may lack any of its optional parts.
void setShown(engine::Component* part, bool shown) {
    if (part)
        part->gameObject().setActive(shown);
}

}  // namespace

// ---- champion art

void SoloOpponentChampionUI::setChampionImage(const std::string& idChampion) {
    const auto champion = JsonCardsManager::getChampion(idChampion);
    // An unknown id is logged and the image keeps what it showed before.
    if (!champion) {
        Logger::error(kTag, "setChampionImage: no champion {0}", idChampion);
        return;
    }
    if (engine::Image* image = _championImage.get())
        CardsManager::setCardSpriteNormal(champion->image().value_or(""), image, nullptr);
}

void SoloOpponentChampionUI::setGreyout() {
    if (engine::Image* image = _championImage.get())
        image->setMaterial(_materialGrey);
}

// ---- a tile

void SoloOpponentUI::init(std::shared_ptr<SoloOpponent> opponent, int pos) {
    _soloOpponent = std::move(opponent);
    // Set before loadState(), which compares it with the just-won position.
    _pos = pos;
    if (!_soloOpponent)
        return;
    if (SoloOpponentChampionUI* art = _championUI.get())
        art->setChampionImage(_soloOpponent->idChampion);
    setRealms(_soloOpponent->realms);
    loadState();
    if (ShowAscImg* ascension = _ascension.get())
        ascension->showAscensionLevel(_soloOpponent->level);
}

void SoloOpponentUI::setRealms(const std::vector<std::string>& realms) {
    if (ChampionRealmsUI* icons = _realmsUI.get())
        icons->setRealms(realms);
}

void SoloOpponentUI::loadState() {
    _state = _soloOpponent ? _soloOpponent->getState() : State::NOT_PLAYED;
    // If position 2 was just won, tile 2 goes through setState(NOT_PLAYED), which overwrites the
    // WON stored above. It stays so until SoloController::playAnimWin() sets WON. Without this the
    // tile would look won before its animation.
    setState(SoloManager::getJustWinToOpponentPos() == _pos ? State::NOT_PLAYED : _state);
}

void SoloOpponentUI::setState(State state) {
    // A match begun but not decided counts as lost, so _state never holds PLAYING after this line.
    _state = state == State::PLAYING ? State::LOST : state;
    if (engine::GameObject* marks = _statesMark.get()) {
        const std::string name(enumName(_state));
        // Marks are found by name: a child is shown only if it is called exactly like the enum
        // value. Renaming either one makes that mark vanish without an error.
        for (engine::GameObject* child : marks->children())
            child->setActive(child->name() == name);
    }
    if (_state == State::WON) {
        setShown(_realmsUI.get(), false);
        setShown(_ascension.get(), false);
    }
    // After the mapping above this leaves the button on for NOT_PLAYED and LOST, so a lost
    // opponent can be tried again.
    if (engine::GameObject* button = _button.get())
        button->setActive(_state != State::LOCKED && _state != State::WON);
}

std::string SoloOpponentUI::shownMark() const {
    if (engine::GameObject* marks = _statesMark.get())
        for (engine::GameObject* child : marks->children())
            if (child->activeSelf())
                return child->name();
    return {};
}

void SoloOpponentUI::onClick() {
    if (!canClickButton())
        return;
    const auto champion = SoloManager::getUserSelectedChampion();
    auto info = std::make_shared<BattleInfo>();
    auto match = std::make_shared<SoloMatch>();
    match->opponentPos = _pos;
    match->champion = champion;
    info->soloMatch = match;
    info->userChampion = champion;
    // Stored before SELECT_DECK opens, so the match is already in the session when that view
    // starts.
    DataStore::session().UpdateOrAddData(info);
    ModesHooks::current().openView(ViewType::SELECT_DECK, {});
    if (auto& play = UiHooks::current().playSfx)
        play("ui_solo_arena_select_opponent", "UI_GAME");
}

// ---- the boss

SoloBossAnimUI* SoloBossUI::anim() {
    return getComponent<SoloBossAnimUI>();
}

void SoloBossUI::loadState() {
    _state = _soloOpponent ? _soloOpponent->getState() : State::NOT_PLAYED;
    // The lock overrides whatever state the opponent record holds.
    if (!SoloManager::isUnlockedBoss())
        _state = State::LOCKED;
    const int justWon = SoloManager::getJustWinToOpponentPos();
    // No unlock is pending when nothing was just won (-1) or the boss itself was. In the second
    // case the boss shows its real state at once, without the base tile's NOT_PLAYED step.
    if (justWon == -1 || justWon == _pos) {
        _toPlayUnlockAnim = false;
        setState(_state);
        return;
    }
    // Another tile was just won. With the boss at position 6 and tile 5 just won, an unlocked,
    // unplayed boss is shown LOCKED with the flag set. A boss that is still locked also shows
    // LOCKED, but with the flag off, so no chains break.
    _toPlayUnlockAnim = _state == State::NOT_PLAYED;
    setState(_toPlayUnlockAnim ? State::LOCKED : _state);
}

void SoloBossUI::setState(State state) {
    SoloOpponentUI::setState(state);
    // Reads _state, not the argument, because the base call may have mapped it. Every state but
    // LOCKED shows the chains open.
    if (SoloBossAnimUI* chains = anim())
        _state == State::LOCKED ? chains->setLockedAnim() : chains->setUnLockedAnim();
}

void SoloBossUI::checkPlayUnlockAnim() {
    if (!_toPlayUnlockAnim)
        return;
    // Cleared first, so a second call cannot break the chains again.
    _toPlayUnlockAnim = false;
    if (SoloBossAnimUI* chains = anim())
        chains->playUnlockAnim();
    // Assigned directly: setState() would play the unlocked state at once and cut off the breaking
    // animation. The marks and button follow when the task below ends.
    _state = State::NOT_PLAYED;
    _settle.stop();
    _settle = startTask(setStateOnEndUnlockAnim());
}

engine::Task SoloBossUI::setStateOnEndUnlockAnim() {
    co_await engine::seconds(kUnlockSettleSeconds);
    // Reads _state after the wait, so a state set in the meantime is kept.
    setState(_state);
}

// ---- the ladder

void SoloOpponentsUI::init() {
    setOpponents();
}

void SoloOpponentsUI::setOpponents() {
    const auto run = SoloManager::getSoloProgression();
    // Without a run or its opponents the tiles stay as they are and Instance is not changed.
    if (!run || !run->opponents)
        return;
    const auto& opponents = *run->opponents;
    // Only a shortage is logged: 5 opponents for 7 tiles logs an error and hides tiles 5 and 6.
    // Opponents beyond the last tile are not shown.
    if (opponents.size() < _soloOpponentsUI.size())
        Logger::error(kTag, "setOpponents: {0} opponents for {1} tiles", opponents.size(),
                      _soloOpponentsUI.size());
    for (std::size_t i = 0; i < _soloOpponentsUI.size(); ++i) {
        SoloOpponentUI* tile = _soloOpponentsUI[i].get();
        if (!tile)
            continue;
        // A null entry in the run's list counts as missing, so its tile is hidden and the later
        // ones keep their positions.
        const bool filled = i < opponents.size() && opponents[i];
        tile->gameObject().setActive(filled);
        if (filled)
            tile->init(opponents[i], static_cast<int>(i));
    }
    Instance = this;
}

std::vector<SoloOpponentUI*> SoloOpponentsUI::getSoloOpponents() const {
    std::vector<SoloOpponentUI*> tiles;
    for (const auto& tile : _soloOpponentsUI)
        if (SoloOpponentUI* t = tile.get())
            tiles.push_back(t);
    return tiles;
}

SoloBossUI* SoloOpponentsUI::getBossOpponent() const {
    if (_soloOpponentsUI.empty())
        return nullptr;
    // The boss has to be the last tile in the list. The cast gives null when that tile is an
    // ordinary one or its Ref is empty, so callers must check.
    return dynamic_cast<SoloBossUI*>(_soloOpponentsUI.back().get());
}

}  // namespace qm
