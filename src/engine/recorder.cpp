/*
 * Appends events to one growing list, each stamped with the frame count at the time of the call,
 * and answers queries by scanning that list.
 */
#include "engine/recorder.h"

#include <algorithm>

#include "engine/engine.h"

namespace qm::engine {

Recorder& Recorder::current() {
    return Engine::current().recorder();
}

void Recorder::record(std::string_view name, std::string_view payload) {
    events_.push_back({std::string(name), std::string(payload), Time::frameCount()});
}

std::vector<RecordedEvent> Recorder::eventsNamed(std::string_view name) const {
    std::vector<RecordedEvent> out;
    for (const auto& e : events_)
        if (e.name == name)
            out.push_back(e);
    return out;
}

std::size_t Recorder::count(std::string_view name) const {
    return static_cast<std::size_t>(std::count_if(events_.begin(), events_.end(),
                                                  [&](const auto& e) { return e.name == name; }));
}

// Scans from the newest event back. The pointer aims into events_, so a later record or clear can
// invalidate it; null means no event has the name.
const RecordedEvent* Recorder::last(std::string_view name) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->name == name)
            return &*it;
    return nullptr;
}

}  // namespace qm::engine
