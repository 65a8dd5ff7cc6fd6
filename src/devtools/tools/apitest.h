#pragma once
// A test-scene probe of the record mapping: when first shown it maps a fixed table; StartBack,
// StartBack2 and StartBack3 decode a server reply (`json`, set in the object template), a
// polymorphic sample and an empty battle with importers and exporters of its own, and LogData
// dumps an object's fields. Everything goes to the engine's log; a text that does not map is an
// error line, never an exception. The importers and exporters are this probe's alone: the
// game's mapping stays as it is. Main thread only.
#include <cstddef>
#include <string>

#include "devtools/tools/record_walk.h"
#include "engine/component.h"

namespace qm {

// The samples of the importer test: a base with two kinds, and a record holding the base.
class BaseTest {
    QM_RECORD_ROOT(BaseTest)
  public:
    int a = 0;

    template <class V>
    void fields(V& v) {
        v("a", a);
    }
};

class subClass1 : public BaseTest {
    QM_RECORD(subClass1)
  public:
    int b = 0;

    template <class V>
    void fields(V& v) {
        v("b", b);
        BaseTest::fields(v);
    }
};

class subClass2 : public BaseTest {
    QM_RECORD(subClass2)
  public:
    int c = 0;

    template <class V>
    void fields(V& v) {
        v("c", c);
        BaseTest::fields(v);
    }
};

class Theclass {
  public:
    std::shared_ptr<BaseTest> testRef;

    template <class V>
    void fields(V& v) {
        v("testRef", testRef);
    }
};

class APITest : public engine::Component {
  public:
    using Kinds = decltype(walk::GameKinds{} + walk::Kinds<BaseTest, subClass1, subClass2>{});

    std::string json;  // a server reply

    void start() override;

    void StartBack();
    void StartBack2();
    void StartBack3();

    // The dump of an object's fields, `level` tabs before each plain value; no object gives an
    // empty text, except at level 0, which dumps this probe.
    template <class T>
    std::string LogData(const T* object, int level) const {
        if (!object)
            return LogData(nullptr, level);
        return walk::dump<Kinds>(object, level);
    }
    std::string LogData(std::nullptr_t, int level) const {
        return level > 0 ? std::string() : walk::dump<Kinds>(this, 0);
    }

    // The importers and exporters registered so far.
    const walk::MapperRules& rules() const { return rules_; }

    template <class V>
    void fields(V& v) {
        v("json", json);
    }

  private:
    walk::MapperRules rules_;
};

}  // namespace qm
