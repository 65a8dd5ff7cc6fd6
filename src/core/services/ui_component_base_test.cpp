/*
 * Checks that a component derived from UIComponentBase finds the rect transform and canvas group
 * of its own object and keeps them. The tests each start a local engine before creating objects,
 * then compare the pointers the accessors return with what the game object itself reports.
 */
#include "core/services/ui_component_base.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace qm {
namespace {

using engine::CanvasGroup;
using engine::GameObject;

class Widget : public UIComponentBase {};

TEST(UIComponentBaseTest, CanvasGroupIsAddedOnceAndKept) {
    engine::Engine engine;
    Widget* widget = GameObject::createUI("Widget")->addComponent<Widget>();
    CanvasGroup* group = widget->uiCanvasGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(widget->uiCanvasGroup(), group);
    EXPECT_EQ(widget->gameObject().getComponents<CanvasGroup>().size(), 1u);

    // An existing group is used rather than a second one.
    GameObject* other = GameObject::createUI("Other");
    CanvasGroup* existing = other->addComponent<CanvasGroup>();
    EXPECT_EQ(other->addComponent<Widget>()->uiCanvasGroup(), existing);
}

TEST(UIComponentBaseTest, ACopyUsesItsOwnParts) {
    engine::Engine engine;
    Widget* widget = GameObject::createUI("Widget")->addComponent<Widget>();
    ASSERT_EQ(widget->uiRectTransform(), widget->gameObject().rectTransform());
    CanvasGroup* group = widget->uiCanvasGroup();

    // Both accessors have run on the original by now, so its kept pointers are set. If copying
    // carried them over, the copy would return the original's parts and the checks below would
    // fail.
    Widget* copy = engine.instantiate(*widget);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->uiRectTransform(), copy->gameObject().rectTransform());
    EXPECT_NE(copy->uiRectTransform(), widget->uiRectTransform());
    EXPECT_EQ(copy->uiCanvasGroup(), copy->gameObject().getComponent<CanvasGroup>());
    EXPECT_NE(copy->uiCanvasGroup(), group);
}

TEST(UIComponentBaseTest, PlainTransformGivesNoRectUntilItBecomesOne) {
    engine::Engine engine;
    Widget* widget = GameObject::create("Plain")->addComponent<Widget>();
    // A null result is not kept: the accessor asks the object again while its pointer is null, so
    // the call after ensureRectTransform finds the new one.
    EXPECT_EQ(widget->uiRectTransform(), nullptr);
    engine::RectTransform& rect = widget->gameObject().ensureRectTransform();
    EXPECT_EQ(widget->uiRectTransform(), &rect);
}

}  // namespace
}  // namespace qm
