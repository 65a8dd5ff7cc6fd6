#pragma once
// The ascension table popup (ASCENSION_INFO): the title "ascension_info_title" with the
// champion's name, in upper case, and the rows laid out in the template filled in order from the
// level table (rows past the table's levels are hidden). Opened without init it keeps the
// template's own content. Main thread only.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class AscensionInfoItem;
class Champion;
class ChampionAscension;

class AscensionInfoController : public engine::Component {
  public:
    engine::Ref<AscensionInfoItem> _itemTemplate;
    engine::Ref<engine::GameObject> _contentItems;
    engine::Ref<engine::Text> _title;
    std::vector<engine::Ref<AscensionInfoItem>> _items;
    std::shared_ptr<Champion> _champion;

    void init(std::shared_ptr<Champion> champion);
    void createItem(const ChampionAscension& row, AscensionInfoItem& item);
    void onClickClose();
};

}  // namespace qm
