/*
 * Maps checkpoints to their loaders and holds what each loader does when its checkpoint starts.
 * The derived loads do their own part, such as choosing a view or calling services, and then hand
 * over to the base load, which opens the view on a fresh start and defers onEnterDialog to the end
 * of the frame.
 */
#include "tutorial/tutorial_check_points.h"

#include <map>

#include "engine/component.h"
#include "engine/task.h"
#include "tutorial/tutorial_services.h"

namespace qm {

namespace {

template <class L>
std::unique_ptr<TutorialLoader> make() {
    return std::make_unique<L>();
}

// Checkpoints with no start behaviour get a plain TutorialLoader, whose NULL_VIEW makes load
// return at once. The closing loop copies each key into its loader, so the two cannot disagree.
std::map<CheckPoints, std::unique_ptr<TutorialLoader>> buildTable() {
    std::map<CheckPoints, std::unique_ptr<TutorialLoader>> table;
    table[CheckPoints::Start] = make<TutorialStartLoader>();
    table[CheckPoints::SecondBattle] = make<TutorialLoader>();
    table[CheckPoints::BuyPack] = make<TutorialBuyPackLoader>();
    table[CheckPoints::OpenPack] = make<TutorialOpenPackLoader>();
    table[CheckPoints::ThirdBattle] = make<TutorialLoader>();
    table[CheckPoints::FourthBattle] = make<TutorialLoader>();
    table[CheckPoints::Completed] = make<TutorialLoader>();
    table[CheckPoints::Quest] = make<TutorialQuests>();
    table[CheckPoints::Arena] = make<TutorialArena>();
    table[CheckPoints::Market] = make<TutorialMarket>();
    table[CheckPoints::SelectCampaign] = make<TutorialSelectCampaign>();
    table[CheckPoints::Collection] = make<TutorialCollection>();
    table[CheckPoints::CollectionDeck] = make<TutorialLoader>();
    table[CheckPoints::GloryPath] = make<TutorialLoader>();
    table[CheckPoints::Void] = make<TutorialLoader>();
    for (auto& [checkpoint, loader] : table)
        loader->checkPoint = checkpoint;
    return table;
}

engine::Task enterDialogAtEndOfFrame(TutorialLoader* loader) {
    co_await engine::endOfFrame();
    loader->onEnterDialog();
}

}  // namespace

TutorialLoader* TutorialCheckPoints::getCheckPointLoader(CheckPoints checkpoint) {
    // The static table owns the loaders for the rest of the run, which keeps valid both the
    // returned pointer and the one held by a waiting end-of-frame task. find is used because
    // operator[] would need to insert a null entry for NoStarted.
    static const auto table = buildTable();
    const auto it = table.find(checkpoint);
    return it == table.end() ? nullptr : it->second.get();
}

void TutorialLoader::load(bool isFreshStart) {
    if (!isFreshStart || dialogToGO == ViewType::NULL_VIEW)
        return;
    TutorialServices& services = TutorialServices::current();
    services.goToDialog(dialogToGO);
    // Without a host the view still opens, but onEnterDialog is not called.
    if (engine::Component* host = services.sessionTaskHost())
        host->startTask(enterDialogAtEndOfFrame(this));
}

void TutorialLoader::goToMainAndActivateTutorialMode() {
    TutorialServices& services = TutorialServices::current();
    services.goToMainAndRemoveAll();
    services.showMainMenuTutorialMode();
}

// The deck choice and the step message happen on every load, fresh or not; only the base part
// depends on isFreshStart.
void TutorialStartLoader::load(bool isFreshStart) {
    TutorialServices& services = TutorialServices::current();
    services.selectTutorialDeck();
    services.sendTutorialStep01a();
    TutorialLoader::load(isFreshStart);
}

void TutorialBuyPackLoader::load(bool isFreshStart) {
    // Set before the base call, which reads it to decide whether there is a view to open.
    dialogToGO = ViewType::MARKET_PACK;
    TutorialLoader::load(isFreshStart);
}

void TutorialOpenPackLoader::load(bool isFreshStart) {
    dialogToGO = ViewType::MARKET_PACK;
    TutorialLoader::load(isFreshStart);
}

}  // namespace qm
