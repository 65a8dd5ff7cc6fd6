#pragma once
// One entry of the packs list: the pack's picture, name and count. The pointer resting on it
// for 0.3 s enlarges it ("PackOnBarSelected"); entering another entry shrinks it at once (one
// enlarged entry over all). A click opens the pack; a drag (PackDrag) lowers the count while
// its picture follows the pointer unless `_enableDrag` (true) keeps it. An id without a
// definition keeps the template's looks and opens nothing.
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/ui_behaviour.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class Text;
namespace anim {
class Animator;
}
}  // namespace engine
class CardPackDefinition;
class PacksUI;

class PackUI : public engine::UIBehaviour,
               public engine::PointerEnterHandler,
               public engine::PointerExitHandler,
               public engine::PointerClickHandler {
  public:
    static constexpr float kZoomDelay = 0.3f;
    static constexpr float kZoomScale = 1.1f;

    PackUI() = default;
    PackUI(const PackUI&) = default;

    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _countText;
    engine::Ref<engine::Text> _namePackText;
    engine::Ref<engine::GameObject> _nameContainer;
    std::shared_ptr<CardPackDefinition> _packDef;
    engine::Ref<PacksUI> _packsUI;
    float _timeLastZoom = 0.f;
    bool _onOver = false;
    bool _waitingForZoomIn = false;
    static inline engine::Ref<PackUI> _currentHighlighted;
    int countPacks = 0;
    engine::Ref<engine::GameObject> _dragLayer;
    engine::Ref<engine::GameObject> _startParent;
    bool _disableRollOver = false;
    bool _enableDrag = true;
    engine::Ref<engine::anim::Animator> animator;

    void init(const std::string& id, int count, PacksUI* packs, engine::GameObject* dragLayer);
    void init(const std::string& id, int count);
    void updateCount(int count);
    void onClick();
    void onBeginDrag();
    void onEndDrag(bool dropped);
    void setBlockPacksInput(bool block);
    const std::shared_ptr<CardPackDefinition>& getPackDef() const { return _packDef; }
    std::string getId() const;
    void zoomIn();
    void zoomOut();
    void exitMouseOver();
    void checkExitOverOnMobile();

    void update() override;
    void onDestroy() override;
    void onPointerEnter(engine::PointerEventData& e) override;
    void onPointerExit(engine::PointerEventData& e) override;
    void onPointerClick(engine::PointerEventData& e) override;
};

}  // namespace qm
