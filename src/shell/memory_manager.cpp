/*
 * Preloads assets label by label and releases them between sections. The menu and battle entry
 * points fill one queue; loadMemory() takes an entry, passes its label to AssetManager and is
 * called again on completion until the queue is empty, when finishLoad() runs the waiting
 * callbacks. The state, queue and callbacks live in a single static Memory, used without a lock.
 * While the state is not Idle, the dialog hooks leave the asset tags alone.
 */
#include "shell/memory_manager.h"

#include <deque>
#include <exception>

#include "core/services/logger.h"
#include "engine/recorder.h"
#include "platform/device_info.h"
#include "shell/asset_manager.h"
#include "shell/features_activator.h"
#include "shell/game_platform.h"

namespace qm {

namespace {

using Feature = FeaturesActivator::Feature;

struct Memory {
    // The callbacks of the menu preloads not yet ended, in the order they were asked for (a
    // preload asked during another, or one a battle preload took over, keeps its own).
    std::vector<std::function<void()>> onFinishLoad;
    MemoryManager::State state = MemoryManager::State::Idle;
    bool loadedInitAssets = false;
    std::string loadingName;
    int deviceMemory = 0;
    std::deque<MemoryManager::LoadData> toLoad;
};

Memory& memory() {
    static Memory m;
    return m;
}

// Accepts an empty function and lets no exception out, so one failing callback does not keep the
// others from running.
void callSafely(const std::function<void()>& f) {
    if (!f)
        return;
    try {
        f();
    } catch (const std::exception& e) {
        Logger::error("MemoryManager", "Exception at the end of a preload: {0}", std::string(e.what()));
    } catch (...) {
        Logger::error("MemoryManager", "Exception at the end of a preload");
    }
}

const std::vector<std::string>& keptAcrossSections() {
    static const std::vector<std::string> keep{
        MemoryManager::tagName(MemoryManager::TagMem::menusAndBattle),
        MemoryManager::tagName(MemoryManager::TagMem::menusAndBattleTemplate)};
    return keep;
}

}  // namespace

const char* MemoryManager::tagName(TagMem tag) {
    switch (tag) {
        case TagMem::battle:
            return "battle";
        case TagMem::battleDialog:
            return "battleDialog";
        case TagMem::dialog:
            return "dialog";
        case TagMem::audio:
            return "audio";
        case TagMem::menusDialog:
            return "menusDialog";
        case TagMem::menusDialogSmallScreen:
            return "menusDialogSmallScreen";
        case TagMem::menusDialogBigScreen:
            return "menusDialogBigScreen";
        case TagMem::menusAndBattle:
            return "menusAndBattle";
        case TagMem::menusAndBattleTemplate:
            return "menusAndBattleTemplate";
    }
    return "";
}

engine::AssetKind MemoryManager::kindOf(TypeLoad type) {
    return type == TypeLoad::Sprite ? engine::AssetKind::SpriteSheet : engine::AssetKind::Template;
}

void MemoryManager::queue(TagMem tag, TypeLoad type) {
    memory().toLoad.push_back({.appendKey = {}, .tag = tag, .typeLoad = type});
}

void MemoryManager::loadOnMenus(std::function<void()> onFinish) {
    auto& m = memory();
    // Stored before the state check, so a call made during a menu preload adds no loads but still
    // has its callback run at the end.
    if (onFinish)
        m.onFinishLoad.push_back(std::move(onFinish));
    if (m.state == State::LoadingMenus)
        return;
    m.state = State::LoadingMenus;
    AssetManager::setGameGlobalTag("loadOnMenus");
    if (FeaturesActivator::isEnableFeature(Feature::PreloadAssets)) {
        // On a small screen with both features on, the first call queues menusDialog,
        // menusDialogSmallScreen, menusAndBattleTemplate and the menusAndBattle sprites. Later
        // calls queue the first three only.
        queue(TagMem::menusDialog, TypeLoad::SceneObject);
        queue(GamePlatform::hasToShowSmallScreenUI() ? TagMem::menusDialogSmallScreen
                                                     : TagMem::menusDialogBigScreen,
              TypeLoad::SceneObject);
        queue(TagMem::menusAndBattleTemplate, TypeLoad::SceneObject);
        if (!m.loadedInitAssets && FeaturesActivator::isEnableFeature(Feature::PreloadMenuBattleAssets))
            queue(TagMem::menusAndBattle, TypeLoad::Sprite);
    }
    m.loadedInitAssets = true;
    // With the preload feature off and an empty queue this finishes at once, so the callbacks run
    // before loadOnMenus() returns.
    loadMemory(finishLoad);
}

void MemoryManager::loadOnBattle(std::function<void()> /*onFinish*/) {
    auto& m = memory();
    AssetManager::setGameGlobalTag("battle");
    m.state = State::LoadingBattle;
    queue(TagMem::battle, TypeLoad::Sprite);
    queue(TagMem::battleDialog, TypeLoad::SceneObject);
    loadMemory(finishLoad);
}

void MemoryManager::loadMemory(std::function<void()> onFinish) {
    auto& m = memory();
    // The state turns Idle before onFinish runs, so a callback that asks for a new menu preload is
    // not taken for one already under way.
    if (m.toLoad.empty()) {
        m.state = State::Idle;
        callSafely(onFinish);
        m.loadingName.clear();
        return;
    }
    // Copied and removed before the load starts: the completion callback takes the next entry from
    // the front, and a reference would dangle after pop_front().
    const LoadData next = m.toLoad.front();
    m.toLoad.pop_front();
    m.loadingName = tagName(next.tag);
    AssetManager::loadAssetsByLabel(m.loadingName, kindOf(next.typeLoad),
                                    [onFinish = std::move(onFinish)] { loadMemory(onFinish); });
}

void MemoryManager::finishLoad() {
    auto& m = memory();
    m.state = State::Idle;
    // The list is moved out first because a callback may call loadOnMenus(), which adds to
    // onFinishLoad and would otherwise upset the loop.
    auto callbacks = std::move(m.onFinishLoad);
    m.onFinishLoad.clear();
    for (const auto& f : callbacks)
        callSafely(f);
}

bool MemoryManager::isLoading() {
    return memory().state != State::Idle;
}

bool MemoryManager::isLoadingMenus() {
    return memory().state == State::LoadingMenus;
}

MemoryManager::State MemoryManager::state() {
    return memory().state;
}

const std::string& MemoryManager::loadingName() {
    return memory().loadingName;
}

void MemoryManager::releaseBattleMemory() {
    // Assets under the two labels shared by menus and battle survive, so the next section need not
    // load them again.
    AssetManager::releaseAssetExcludingLabels(keptAcrossSections());
    callSafely(clearCacheDialogs);
    unloadUnusedAssets();
}

void MemoryManager::releaseMenusMemory() {
    releaseBattleMemory();
}

void MemoryManager::releaseAllMemory() {
    // An empty list of exclusions: the shared labels are released too.
    AssetManager::releaseAssetExcludingLabels({});
    unloadUnusedAssets();
}

bool MemoryManager::isLowMemoryDevice() {
    // This switch comes first, so with LowMemoryCheck off even ForceLowMemory has no effect.
    if (!FeaturesActivator::isEnableFeature(Feature::LowMemoryCheck))
        return false;
    if (FeaturesActivator::isEnableFeature(Feature::ForceLowMemory))
        return true;
    auto& m = memory();
    // Zero means not asked yet; the device is queried once and the answer kept. A device with
    // exactly MIN_LOW_MEMORY_DEVICE does not count as low.
    if (m.deviceMemory == 0)
        m.deviceMemory = platform::Device::info().memoryMB;
    return m.deviceMemory < MIN_LOW_MEMORY_DEVICE;
}

void MemoryManager::onEnterDialog(std::string_view dialog) {
    // During a preload the global tag is the one the preload set, and a dialog must not replace
    // it.
    if (!isLoading() && isLowMemoryDevice())
        AssetManager::setGameGlobalTag(dialog);
}

void MemoryManager::onExitDialog(std::string_view dialog) {
    if (!isLoading() && isLowMemoryDevice()) {
        AssetManager::releaseAssetSection(dialog);
        unloadUnusedAssets();
    }
}

void MemoryManager::unloadUnusedAssets() {
    engine::Recorder::current().record("unload unused assets");
}

void MemoryManager::reset() {
    // Callbacks still waiting are dropped without being called, and the queue, the state and the
    // cached device memory start afresh.
    memory() = Memory{};
}

}  // namespace qm
