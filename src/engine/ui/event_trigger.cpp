#include "engine/ui/event_trigger.h"

namespace qm::engine {

void EventTrigger::add(EventTriggerType type, std::function<void(BaseEventData&)> listener) {
    for (Entry& e : triggers)
        if (e.eventID == type) {
            e.callback.addListener(std::move(listener));
            return;
        }
    triggers.push_back({type, {}});
    triggers.back().callback.addListener(std::move(listener));
}

void EventTrigger::run(EventTriggerType type, BaseEventData& e) {
    for (std::size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == type)
            triggers[i].callback.invoke(e);
}

}  // namespace qm::engine
