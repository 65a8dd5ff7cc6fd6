#pragma once
// One subtitle line of the start-up videos (content list "Subtitle"): shown from `start` to
// `end`, time spans in text ("00:00:01.500"). The times are parsed on first use and kept in
// seconds; a kept value of 0 or less is parsed again on each use. A time that does not read as
// a time span keeps its line from ever showing, with one warning per record.
#include <memory>
#include <string>

#include "core/content/json_object_base.h"

namespace qm {

class Subtitle : public JsonObjectBase {
    QM_RECORD(Subtitle)
  public:
    std::string start;
    std::string end;
    int pos = 0;
    std::string textKey;

    template <class V>
    void fields(V& v) {
        v("start", start);
        v("end", end);
        v("pos", pos);
        v("textKey", textKey);
        JsonObjectBase::fields(v);
    }

    // Seconds; 0 while the text does not read.
    double getStartTime();
    double getEndTime();
    // The first line of the content list showing at `time` seconds (start <= time < end), or
    // null.
    static std::shared_ptr<Subtitle> getSubtitleTime(double time);

  private:
    double parsed(const std::string& text, double& kept);

    double _startN = 0;
    double _endN = 0;
    bool _warned = false;
    bool _bad = false;
};

}  // namespace qm
