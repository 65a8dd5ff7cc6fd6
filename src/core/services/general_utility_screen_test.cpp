/*
 * Runs GeneralUtility against live engine objects: components, copied templates, pointer
 * positions, transforms and the keyboard selection. PixelScreenFixture supplies the engine and the
 * helper that builds rectangles, and TabTest adds three input fields that are built afresh for
 * each test. The last test does without the fixture and sets the static DeviceState directly, so
 * what it sets there outlives it.
 */
#include "core/services/general_utility.h"

#include <gtest/gtest.h>

#include "core/services/pixel_screen_fixture.h"
#include "engine/device_state.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

using engine::GameObject;
using engine::InputField;
using engine::KeyCode;
using engine::RectTransform;
using engine::Selectable;
using engine::Vector2;
using engine::Vector3;

// The default of 0 matters: when a copy shows 7 or 3, that value can only have come from the
// template.
class Marker : public engine::Behaviour {
  public:
    int value = 0;
};

class GeneralUtilityTest : public PixelScreenFixture {};

TEST_F(GeneralUtilityTest, GetOrAddAddsOnceAndTryGetNeverAdds) {
    GameObject* object = GameObject::create("Object");
    EXPECT_EQ(GeneralUtility::tryGetComponent<Marker>(object), nullptr);
    Marker* added = GeneralUtility::getOrAddComponent<Marker>(object);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(GeneralUtility::getOrAddComponent<Marker>(object), added);
    EXPECT_EQ(GeneralUtility::tryGetComponent<Marker>(object), added);
    // Comparing pointers would not reveal a second Marker if the lookup returned the first one, so
    // the components are counted too.
    EXPECT_EQ(object->getComponents<Marker>().size(), 1u);

    // A null object gives a null result from both calls, so callers may pass on a failed lookup
    // without checking it first.
    EXPECT_EQ(GeneralUtility::getOrAddComponent<Marker>(nullptr), nullptr);
    EXPECT_EQ(GeneralUtility::tryGetComponent<Marker>(nullptr), nullptr);
}

TEST_F(GeneralUtilityTest, InstantiateAndGetCopiesUnderTheParent) {
    GameObject* templ = GameObject::create("Effect");
    templ->addComponent<Marker>()->value = 7;
    templ->transform().setLocalPosition({30, 40, 5});
    templ->transform().setLocalScale({2, 2, 2});
    GameObject* parent = GameObject::create("Parent");

    // With reset true the copy lands at the parent's origin with unit scale; with false it keeps
    // the template's local (30, 40, 5) and scale 2. The Marker value of 7 is carried over either
    // way.
    for (bool reset : {true, false}) {
        Marker* copy = GeneralUtility::instantiateAndGet<Marker>(templ, parent, reset);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(&copy->gameObject(), templ);
        EXPECT_EQ(copy->gameObject().parent(), parent);
        EXPECT_EQ(copy->value, 7);
        const engine::Transform& t = copy->transform();
        EXPECT_EQ(t.localPosition(), reset ? Vector3(0, 0, 0) : Vector3(30, 40, 5)) << reset;
        EXPECT_EQ(t.localScale(), reset ? Vector3::one() : Vector3(2, 2, 2)) << reset;
    }
}

TEST_F(GeneralUtilityTest, InstantiateAndGetFailuresAreLoggedAndLeaveNothing) {
    engine::LogCapture log;
    GameObject* parent = GameObject::create("Parent");
    EXPECT_EQ(GeneralUtility::instantiateAndGet<Marker>(nullptr, parent, true), nullptr);
    EXPECT_EQ(log.size(), 1u);

    GameObject* plain = GameObject::create("Plain");
    EXPECT_EQ(GeneralUtility::instantiateAndGet<Marker>(plain, parent, true), nullptr);
    EXPECT_TRUE(log.contains("Could not extract type from object Plain"));
    // The count of 1 is the rejected copy of Plain; the null template added no child. The copy is
    // still listed under the parent but already marked destroyed, so code that walks the children
    // right after a failure has to check isDestroyed.
    ASSERT_EQ(parent->childCount(), 1u);
    EXPECT_TRUE(parent->child(0)->isDestroyed());
}

TEST_F(GeneralUtilityTest, InstantiateFromResourcesByPath) {
    engine_.registerTemplate("Effects/Mouseover", [](GameObject& go) {
        go.addComponent<Marker>()->value = 3;
        // The position is deliberately not zero. The path version is called below without a reset
        // argument, and its copy must still end up at (0, 0, 0).
        go.transform().setLocalPosition({9, 9, 9});
    });
    engine_.registerTemplate("Effects/Empty", [](GameObject&) {});
    GameObject* parent = GameObject::create("Parent");
    engine::LogCapture log;

    Marker* copy =
        GeneralUtility::instantiateAndGetFromResources<Marker>("Effects/Mouseover", parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->value, 3);
    EXPECT_EQ(copy->gameObject().parent(), parent);
    EXPECT_EQ(copy->transform().localPosition(), Vector3(0, 0, 0));

    // Both failures return nullptr, and only the log tells them apart: a path with no template, or
    // a template that lacks the wanted component.
    EXPECT_EQ(GeneralUtility::instantiateAndGetFromResources<Marker>("Effects/Missing", parent),
              nullptr);
    EXPECT_TRUE(log.contains("Could not find mouseover effect on path Effects/Missing"));
    EXPECT_EQ(GeneralUtility::instantiateAndGetFromResources<Marker>("Effects/Empty", parent),
              nullptr);
    EXPECT_TRUE(log.contains("Could not extract type from object at path Effects/Empty"));
}

TEST_F(GeneralUtilityTest, PointerTestsIncludeLowEdgesAndExcludeHighEdges) {
    struct Case {
        float x, y;
        // insideX ignores y: (1060, 900) and (1060, 0) lie above and below the rectangle and still
        // count.
        bool inside, insideX;
    };
    // A 100 x 50 rectangle centred at world (100, 0): screen x 1010..1110, y 515..565.
    const Case cases[] = {
        {1060, 540, true, true},   {1010, 540, true, true},  {1110, 540, false, true},
        {1060, 515, true, true},   {1060, 565, false, true}, {1009, 540, false, false},
        {1111, 540, false, false}, {1060, 900, false, true}, {1060, 0, false, true},
    };
    // World x runs from 50 to 150 and the screen adds 960, giving 1010..1110; world y runs from
    // -25 to 25 and the screen adds 540, giving 515..565.
    RectTransform& rect = makeRect("Button", 100, 50, 100, 0);
    // The two calls differ at the right edge: at x 1110 isPointerInside already says no while
    // isPointerInsideOnlyX still says yes. At 1111 both say no.
    for (const auto& c : cases) {
        EXPECT_EQ(GeneralUtility::isPointerInside(rect, {c.x, c.y}), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(GeneralUtility::isPointerInsideOnlyX(rect, {c.x, c.y}), c.insideX)
            << c.x << "," << c.y;
    }
    rect.setLocalScale({0, 1, 1});  // no way into its space
    // This point was inside a moment ago, so the false comes from the x scale of zero alone, which
    // leaves no inverse to map the pointer through.
    EXPECT_FALSE(GeneralUtility::isPointerInside(rect, {1060, 540}));
    EXPECT_FALSE(GeneralUtility::isPointerInsideOnlyX(rect, {1060, 540}));
}

TEST_F(GeneralUtilityTest, TransformEdits) {
    RectTransform& parent = makeRect("Parent", 10, 10, 100, 200);
    RectTransform& rect = makeRect("Rect", 10, 10, 1, 2, &parent.gameObject());
    // Pivot and anchors are moved off the centre first, so that the reset to 0.5 has something to
    // change.
    rect.setPivot({0, 1});
    rect.setAnchorMin({0, 0});
    rect.setAnchorMax({1, 1});
    GeneralUtility::resetRectTransform(rect);
    EXPECT_EQ(rect.pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rect.anchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rect.anchorMax(), Vector2(0.5f, 0.5f));

    rect.setLocalPosition({1, 2, 3});
    // The moves are relative and leave the other axes alone: x 1 + 5 = 6, y 2 - 4 = -2, z stays 3.
    GeneralUtility::moveX(rect, 5);
    GeneralUtility::moveY(rect, -4);
    EXPECT_EQ(rect.localPosition(), Vector3(6, -2, 3));
    GeneralUtility::setX(rect, 50, true);
    EXPECT_EQ(rect.localPosition(), Vector3(50, -2, 3));
    // The last argument chooses the space, true for local and false for world. The parent stands
    // at (100, 200), so world y 500 is local 300, and local x 50 reads as world 150.
    GeneralUtility::setY(rect, 500, false);
    EXPECT_EQ(rect.position(), Vector3(150, 500, 3));
    // World x -20 less the parent's 100 gives local -120; the y set before is kept.
    GeneralUtility::setX(rect, -20, false);
    EXPECT_EQ(rect.localPosition(), Vector3(-120, 300, 3));
}

// Holds User, Mail and Password at indices 0, 1 and 2. The order of creation matters as well as
// the order in the list, because tabbing without a list falls back to the first or last selectable
// on the screen.
class TabTest : public GeneralUtilityTest {
  protected:
    TabTest() {
        for (const char* name : {"User", "Mail", "Password"})
            fields_.push_back(GameObject::create(name)->addComponent<InputField>());
    }
    void select(Selectable* s) { engine_.eventSystem().setSelectedGameObject(&s->gameObject()); }
    // Gives nullptr when nothing is selected, which the test without a selection relies on.
    Selectable* selected() {
        GameObject* go = engine_.eventSystem().currentSelectedGameObject();
        return go ? go->getComponent<Selectable>() : nullptr;
    }
    // Advances one frame after changing the key, so a tab that follows runs with the change
    // already a frame old. It is also called with false when Shift was never down.
    void holdShift(bool held) {
        held ? engine_.keyboard().press(KeyCode::RightShift)
             : engine_.keyboard().release(KeyCode::RightShift);
        engine_.frame();
    }
    // The list may be nullptr or empty; both mean that there is no list to cycle through.
    void tab(const std::vector<Selectable*>* list) {
        GeneralUtility::tabBetweenInputFields(engine_.eventSystem(), list);
    }

    std::vector<Selectable*> fields_;
};

TEST_F(TabTest, CyclesThroughTheListBothWays) {
    struct Case {
        int from;  // -1: a selectable outside the list
        bool shift;
        int expected;
    };
    // Stepping wraps at both ends: from 2 forward to 0, and from 0 with Shift back to 2. A
    // selection outside the list goes to the first field in either direction.
    const Case cases[] = {{0, false, 1}, {2, false, 0},  {0, true, 2},
                          {1, true, 0},  {-1, false, 0}, {-1, true, 0}};
    Selectable* outside = GameObject::create("Button")->addComponent<Selectable>();
    for (const auto& c : cases) {
        holdShift(c.shift);
        select(c.from < 0 ? outside : fields_[static_cast<std::size_t>(c.from)]);
        tab(&fields_);
        EXPECT_EQ(selected(), fields_[static_cast<std::size_t>(c.expected)])
            << c.from << " " << c.shift;
    }
}

TEST_F(TabTest, TheFieldReachedTakesTheKeyboardFocus) {
    auto* user = static_cast<InputField*>(fields_[0]);
    auto* mail = static_cast<InputField*>(fields_[1]);
    // User is clicked first so that the test also shows the old field giving up the focus, not
    // only Mail gaining it.
    user->onPointerClick();
    select(user);
    tab(&fields_);
    EXPECT_TRUE(mail->isFocused());
    EXPECT_FALSE(user->isFocused());
}

TEST_F(TabTest, WithoutAListFollowsNavigationThenTheScreenOrder) {
    Selectable* middle = fields_[1];
    // Only the middle field gets neighbours. The outer two have none, which the second half of the
    // test needs to reach the fallback.
    middle->selectOnDown = fields_[2];
    middle->selectOnUp = fields_[0];
    select(middle);
    tab(nullptr);
    EXPECT_EQ(selected(), fields_[2]);

    select(middle);
    holdShift(true);
    const std::vector<Selectable*> empty;
    // The empty list behaves like nullptr: Shift follows selectOnUp to User.
    tab(&empty);
    EXPECT_EQ(selected(), fields_[0]);

    // No neighbour: the screen's last selectable with Shift, its first without.
    tab(nullptr);
    // User has no upward neighbour and Shift is still held, so the selection jumps to the last
    // field, Password.
    EXPECT_EQ(selected(), fields_[2]);
    holdShift(false);
    tab(nullptr);
    // Password has no downward neighbour, so without Shift the selection returns to User.
    EXPECT_EQ(selected(), fields_[0]);
}

TEST_F(TabTest, NothingHappensWithoutASelection) {
    // Even with a usable list, tabbing does not pick a first field by itself; something must be
    // selected already.
    tab(&fields_);
    EXPECT_EQ(selected(), nullptr);
    for (Selectable* f : fields_)
        EXPECT_FALSE(static_cast<InputField*>(f)->isFocused());
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST(GeneralUtilityDeviceTest, TouchesAndReachability) {
    using engine::DeviceState;
    using engine::NetworkReachability;
    struct Case {
        NetworkReachability reachability;
        bool connected;
    };
    for (const auto& c : {Case{NetworkReachability::NotReachable, false},
                          Case{NetworkReachability::ReachableViaCarrierDataNetwork, true},
                          Case{NetworkReachability::ReachableViaLocalAreaNetwork, true}}) {
        DeviceState::setInternetReachability(c.reachability);
        EXPECT_EQ(GeneralUtility::hasInternetConnection(), c.connected);
    }
    DeviceState::setTouchCount(2);
    EXPECT_TRUE(GeneralUtility::pressingMouseOrFinger());
    DeviceState::setTouchCount(0);
    EXPECT_FALSE(GeneralUtility::pressingMouseOrFinger());
    // DeviceState is static, so the reachability is left at a connected value for whatever runs
    // next; the touch count already ended at 0.
    DeviceState::setInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
}  // namespace qm
