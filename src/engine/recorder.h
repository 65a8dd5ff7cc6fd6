#pragma once
// What the stand-in was asked to do, for tests to read: an ordered list of named events with a
// text payload and the frame they happened in.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm::engine {

struct RecordedEvent {
    std::string name;
    std::string payload;
    std::uint64_t frame = 0;
};

class Recorder {
  public:
    // The current engine's recorder.
    static Recorder& current();

    void record(std::string_view name, std::string_view payload = {});
    const std::vector<RecordedEvent>& events() const { return events_; }
    // The events of one name, in order.
    std::vector<RecordedEvent> eventsNamed(std::string_view name) const;
    std::size_t count(std::string_view name) const;
    const RecordedEvent* last(std::string_view name) const;
    void clear() { events_.clear(); }

  private:
    std::vector<RecordedEvent> events_;
};

}  // namespace qm::engine
