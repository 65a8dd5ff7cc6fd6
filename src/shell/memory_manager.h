#pragma once
// Loads the asset groups of the menus and of the battle by label, stamps later loads with the
// screen section they belong to, and gives groups back when the player moves between menus and
// battle or, on a low-memory device, when a view closes.
//
// Contract:
//   - loadOnMenus: section "loadOnMenus"; with PreloadAssets on, queues "menusDialog", the
//     small- or big-screen dialog set, "menusAndBattleTemplate" and, the first time only and
//     with PreloadMenuBattleAssets, the "menusAndBattle" sprites. With PreloadAssets off it ends
//     at once and calls back. A loadOnMenus during a menu preload queues nothing; its callback
//     runs when that preload ends.
//   - loadOnBattle: section "battle", the "battle" sprites and "battleDialog" templates; its
//     callback is not kept (the battle start does not wait for it).
//   - Groups load one after the other; the first runner that finds the queue empty ends every
//     preload running (state Idle, the menu callbacks in the order given).
//   - A label that fails still ends its step (the asset manager calls back), so a preload always
//     ends.
// Static state; main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/catalog_index.h"

namespace qm {

class MemoryManager {
  public:
    // Each value's name is also the label and memory tag text.
    enum class TagMem {
        battle = 0,
        battleDialog = 1,
        dialog = 2,
        audio = 3,
        menusDialog = 4,
        menusDialogSmallScreen = 5,
        menusDialogBigScreen = 6,
        menusAndBattle = 7,
        menusAndBattleTemplate = 8
    };
    enum class TypeLoad { Sprite = 0, SceneObject = 1 };
    enum class State { Idle = 0, LoadingMenus = 1, LoadingBattle = 2 };
    struct LoadData {
        std::string appendKey{};
        TagMem tag = TagMem::battle;
        TypeLoad typeLoad = TypeLoad::Sprite;
    };

    static constexpr bool PRELOAD_MENUS = true;
    static constexpr int MIN_LOW_MEMORY_DEVICE = 1100;  // megabytes of system memory

    static const char* tagName(TagMem tag);
    // The asset class a group loads as: object templates or sprite lists.
    static engine::AssetKind kindOf(TypeLoad type);

    static void loadOnMenus(std::function<void()> onFinish);
    static void loadOnBattle(std::function<void()> onFinish);
    static bool isLoading();
    static bool isLoadingMenus();
    static State state();
    // The group being loaded, empty when idle.
    static const std::string& loadingName();

    // Both keep "menusAndBattle" and "menusAndBattleTemplate", drop the view manager's cached
    // views and unload what nothing uses.
    static void releaseBattleMemory();
    static void releaseMenusMemory();
    static void releaseAllMemory();

    static void onEnterDialog(std::string_view dialog);
    static void onExitDialog(std::string_view dialog);
    static bool isLowMemoryDevice();

    // MenuManager.clearCacheDialogs, installed by the view manager (nothing by default).
    static inline std::function<void()> clearCacheDialogs;
    // The engine's unloading of unused assets (recorded as "unload unused assets").
    static void unloadUnusedAssets();

    // Back to the start of a process (tests).
    static void reset();

  private:
    static void queue(TagMem tag, TypeLoad type);
    static void loadMemory(std::function<void()> onFinish);
    static void finishLoad();
};

}  // namespace qm
