// Localised labels, the language list with its restart popup, and the in-place text editor.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/services/user_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "platform/preference_store.h"
#include "platform/test_data_folder.h"
#include "ui/localization/language_select.h"
#include "ui/localization/localization_edit.h"
#include "ui/localization/localization_ui.h"
#include "ui/testing/widget_fixture.h"

namespace qm {
namespace {

using engine::GameObject;

// Runs the label, language list and editor tests on a small English table of their own. Popups are
// collected in a list instead of being shown, and a test presses a button by calling the stored
// onYes or onNo.
class Localization : public testing::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        TextManager::reset();  // the widgets' table is loaded already; load ours instead
        // "{Mana}" is in the text so that the styles with icons and without them give different
        // results.
        loadEnglish({{"button_ok", "OK {Mana}"},
                     {"renamed", "Renamed"},
                     {"confirm_change_language_title", "Change language"},
                     {"confirm_change_language_body", "Restart the game in {0}?"},
                     {"button_restart", "Restart"},
                     {"button_cancel", "Cancel"}});
        UiHooks::current().showYesOrNo = [this](UiHooks::YesOrNo p) { popups.push_back(p); };
        // The records are static and would carry over from one test to the next, where a live
        // label could block its key; they are cleared before and after each test.
        LocalizationEdit::editTexts().clear();
    }
    void TearDown() override {
        LocalizationEdit::editTexts().clear();
        WidgetTest::TearDown();
    }
    struct Settings {
        engine::Dropdown* dropDown;
        LanguageSelect* select;
    };
    // The drop-down is added before the frame runs start(), which looks for it on the same object
    // once. On return the list is filled, but its listener is still missing until 0.1 s of game
    // time have passed.
    Settings settings() {
        GameObject* o = object("Languages");
        auto* d = o->addComponent<engine::Dropdown>();
        auto* s = o->addComponent<LanguageSelect>();
        frame();
        return {d, s};
    }
    std::vector<UiHooks::YesOrNo> popups;
};

TEST_F(Localization, ALabelShowsItsKeysTextInTheChosenStyle) {
    struct Case {
        const char* name;
        bool useIcons;
        bool legacy, rich;
        std::string expectLegacy, expectRich;
    };
    // The expected strings come from TextManager itself, so the test checks which style a label
    // asks for and not how that style is written.
    const std::string withIcons = TextManager::getText("button_ok", StyleText::Icons | StyleText::IconsNames);
    const std::string replaced = TextManager::getText("button_ok", StyleText::Replace);
    ASSERT_NE(withIcons, replaced) << "the styles must differ for this table to tell";
    const Case cases[] = {
        {.name = "icons on a plain label", .useIcons = true, .legacy = true, .rich = false,
         .expectLegacy = withIcons, .expectRich = ""},
        {.name = "without icons", .useIcons = false, .legacy = true, .rich = false,
         .expectLegacy = replaced, .expectRich = ""},
        {.name = "a rich label alone", .useIcons = true, .legacy = false, .rich = true,
         .expectLegacy = "", .expectRich = withIcons},
        {.name = "the plain label wins over the rich one", .useIcons = true, .legacy = true,
         .rich = true, .expectLegacy = withIcons, .expectRich = "untouched"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The object's name serves as the key, since no case sets _id; the check further down
        // confirms that the label took it over.
        GameObject* o = object("button_ok");
        engine::Text* legacy = c.legacy ? o->addComponent<engine::Text>() : nullptr;
        engine::Text* rich = c.rich ? o->addComponent<engine::RichTextLabel>() : nullptr;
        // A marker text: if it is still there after the frame, the component has not written to
        // the rich label.
        if (rich)
            rich->setText("untouched");
        auto* label = o->addComponent<LocalizationUI>();
        // Set before the frame, because the label writes its text when it starts.
        label->useIcons = c.useIcons;
        frame();
        if (legacy) {
            EXPECT_EQ(legacy->text(), c.expectLegacy);
        }
        if (rich) {
            EXPECT_EQ(rich->text(), c.expectRich);
        }
        EXPECT_EQ(label->_id, "button_ok");
        engine::Object::destroy(o);
        frame();
    }
}

// The key is taken from the object's name once. After the rename, updateText must still show the
// text of "button_ok", although "renamed" is a valid key with a text of its own.
TEST_F(Localization, TheKeyStaysWhenTheObjectIsRenamedAndBusEventsAreNotFollowed) {
    GameObject* o = object("button_ok");
    engine::Text* text = o->addComponent<engine::Text>();
    auto* label = o->addComponent<LocalizationUI>();
    label->useIcons = false;
    frame();
    o->setName("renamed");
    label->updateText();
    EXPECT_EQ(text->text(), TextManager::getText("button_ok", StyleText::Replace));
    // Text put in by hand shows whether the label rewrites itself: it must survive the posted
    // events and the frame after them.
    text->setText("typed");
    TextManager::switchDebugTexts();  // posts "UPDATED_TEXT_MANAGER"
    TextManager::switchDebugTexts();
    frame();
    EXPECT_EQ(text->text(), "typed");
}

TEST_F(Localization, TheListShowsTheLanguagesOwnNamesAndTheCurrentOne) {
    // Has to come before the list is built, because the selected entry is worked out at that
    // moment.
    TextManager::setLanguage(Languages::Korean);
    auto [dropDown, select] = settings();
    std::vector<std::string> names;
    for (const auto& o : dropDown->options)
        names.push_back(o.text);
    EXPECT_EQ(names, (std::vector<std::string>{"Deutsch", "English", "Espa\xC3\xB1ol",
                                               "Fran\xC3\xA7" "ais", "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4",
                                               "Portugu\xC3\xAAs",
                                               "P\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9"}));
    EXPECT_EQ(names[6][0], 'P') << "a Latin capital P";
    // Korean is the fifth entry: German 0, English 1, Spanish 2, French 3, Korean 4.
    EXPECT_EQ(dropDown->value(), 4);
    // Goes well past the 0.1 s delay, so the listener is back. No popup by then means that the
    // selection made while building was not reported late either, and a count of one shows that
    // listeners do not pile up.
    run(0.3, 0.05);
    EXPECT_TRUE(popups.empty()) << "selecting the current language opens nothing";
    EXPECT_EQ(dropDown->onValueChanged.listenerCount(), 1u);
}

TEST_F(Localization, APickAsksBeforeRestartingAndCancelChangesNothing) {
    auto [dropDown, select] = settings();
    // Without this wait the pick below would fall into the time when the drop-down has no
    // listener, and no popup would open.
    run(0.2, 0.05);
    dropDown->setValue(3);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].title, "Change language");
    // The placeholder {0} is filled with the language's own name, not with its English one.
    EXPECT_EQ(popups[0].message, "Restart the game in Fran\xC3\xA7" "ais?");
    EXPECT_EQ(popups[0].yesText, "Restart");
    EXPECT_EQ(popups[0].noText, "Cancel");
    // The pick is already held at this point, while the language in use changes only through the
    // yes button; the checks after onNo show that difference.
    EXPECT_EQ(select->selectedLanguage(), Languages::French);
    popups[0].onNo();
    EXPECT_EQ(TextManager::getSelectedLanguage(), Languages::English);
    EXPECT_EQ(dropDown->value(), 3) << "the list still shows the pick";
    EXPECT_EQ(recorder().count("reset game"), 0u);

    // Within 0.1 s of a pick a second one opens nothing; after it, one again.
    dropDown->setValue(0);
    EXPECT_EQ(popups.size(), 1u);
    // 0.15 s is more than the 0.1 s delay, so the listener is back and the next pick opens the
    // second popup.
    run(0.15, 0.05);
    dropDown->setValue(6);
    EXPECT_EQ(popups.size(), 2u);
    dropDown->setValue(99);
    EXPECT_EQ(popups.size(), 2u) << "out of the list: clamped, and within 0.1 s";
    // Calling the handler directly leaves the drop-down's clamping out, so both ends of its own
    // range check are reached.
    select->onChangedValue(99);
    select->onChangedValue(-1);
    EXPECT_EQ(popups.size(), 2u) << "an index outside the list is ignored";
}

TEST_F(Localization, ConfirmingStoresTheLanguageSendsTheDeviceAndResetsHard) {
    // The data folder comes first so that the preference store writes its file there. The store
    // that was in place before is kept and put back at the end, because the instance is shared by
    // the whole process.
    platform::TestDataFolder data;
    auto store = std::make_unique<platform::JsonPreferenceStore>();
    auto previous = platform::PreferenceStore::setInstance(std::move(store));
    auto [dropDown, select] = settings();
    run(0.2, 0.05);
    dropDown->setValue(3);
    ASSERT_EQ(popups.size(), 1u);
    // Runs the whole chain at once: the language is stored, the device record is sent and the
    // reset is requested with true, which the recorder notes as "hard".
    popups[0].onYes();
    EXPECT_EQ(TextManager::getSelectedLanguage(), Languages::French);
    EXPECT_EQ(recorder().count("client device"), 1u);
    ASSERT_NE(recorder().last("reset game"), nullptr);
    EXPECT_EQ(recorder().last("reset game")->payload, "hard");
    ASSERT_TRUE(std::filesystem::exists(data.root() / platform::JsonPreferenceStore::kDefaultFileName));
    // Read back from the file by a fresh store, as the restarted game does.
    platform::PreferenceStore::setInstance(std::make_unique<platform::JsonPreferenceStore>());
    // The new store has nothing in memory from the pick, so the value can only come from the file.
    EXPECT_EQ(UserPrefs::GetString("Language"), "French");
    platform::PreferenceStore::setInstance(std::move(previous));
}

TEST_F(Localization, AnObjectWithoutDropDownDoesNothing) {
    auto* select = object("Plain")->addComponent<LanguageSelect>();
    // start() copies the language list before it looks for a drop-down, so index 2 is valid below
    // even though there is none.
    frame();
    select->onChangedValue(2);
    EXPECT_EQ(popups.size(), 1u) << "a direct pick still asks";
    // Must simply return, as there is no drop-down to remove listeners from.
    select->removeListeners();
}

TEST_F(Localization, TheEditorPutsOneOverlayPerLiveLabelOnItsOwnCanvas) {
    // Mirrors the least an overlay needs: the placing component on the root and, in a child, a
    // field with a text of its own that the label then replaces.
    world.engine.registerTemplate("TextInput", [](GameObject& root) {
        root.ensureRectTransform();
        root.addComponent<InputTextTransform>();
        GameObject* field = engine::GameObject::createUI("Field", &root);
        auto* input = field->addComponent<engine::InputField>();
        input->textComponent = engine::UiFactory::text("Own", field, "", 20);
    });
    auto* editor = object("Editor")->addComponent<LocalizationEdit>();
    editor->_inputTemplate = "TextInput";
    std::vector<engine::Text*> labels;
    // The object names become the keys under which addInput records the two labels.
    for (const char* key : {"first", "second"}) {
        GameObject* o = object(key);
        labels.push_back(o->addComponent<engine::RichTextLabel>());
        o->addComponent<LocalizationUI>();
    }
    frame();
    // Written after the frame, since the label's component puts in its own text when it starts.
    labels[0]->setText("first");
    GameObject* one = editor->addInput(labels[0]);
    // The first record still points to a live label, so the second request for the same key is
    // refused and no new overlay is made.
    EXPECT_EQ(editor->addInput(labels[0]), nullptr) << "one record per live label";
    GameObject* two = editor->addInput(labels[1]);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(LocalizationEdit::editTexts().size(), 2u);
    // The counter belongs to the editor and starts at 1; the refused request in between must not
    // use up a number, so the two overlays get 1 and 2.
    int expectedOrder = 1;
    for (GameObject* overlay : {one, two}) {
        auto* canvas = overlay->getComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_TRUE(canvas->overrideSorting);
        EXPECT_EQ(canvas->sortingLayerName(), "Messages Top");
        EXPECT_EQ(canvas->sortingOrder, expectedOrder++);
        EXPECT_NE(overlay->getComponent<engine::GraphicRaycaster>(), nullptr);
    }
    auto* field = one->getComponentInChildren<engine::InputField>();
    EXPECT_EQ(field->textComponent.get(), labels[0]);
    EXPECT_EQ(field->text(), "first");
    // The label itself has moved into the overlay; it is not a copy that the field shows.
    EXPECT_EQ(labels[0]->gameObject().parent(), one);

    // Destroys just the label, not its overlay. After the frame the record's Ref is empty, which
    // frees the key "second" for the new object of that name.
    engine::Object::destroy(&labels[1]->gameObject());
    frame();
    GameObject* blocked = object("second");
    engine::Text* again = blocked->addComponent<engine::RichTextLabel>();
    blocked->addComponent<LocalizationUI>();
    frame();
    EXPECT_NE(editor->addInput(again), nullptr) << "a destroyed label no longer blocks its key";
    EXPECT_EQ(editor->addInput(nullptr), nullptr);
    GameObject* bare = object("bare");
    EXPECT_EQ(editor->addInput(bare->addComponent<engine::Text>()), nullptr)
        << "a label without LocalizationUI";
}

TEST_F(Localization, TheLabelSearchLooksAtChildrenBeforeTheirObject) {
    auto* editor = object("Editor")->addComponent<LocalizationEdit>();
    // Outer covers 300 to 700 on both axes and Inner 450 to 550. The point 500 is in both and must
    // give the child, 650 is in Outer alone, and 50 is in neither.
    engine::Image* outer = world.box("Outer", {500.f, 500.f}, {400.f, 400.f});
    auto* outerText = outer->gameObject().addComponent<engine::RichTextLabel>();
    GameObject* inner = object("Inner", &outer->gameObject());
    inner->rectTransform()->setSizeDelta({100.f, 100.f});
    auto* innerText = inner->addComponent<engine::RichTextLabel>();
    editor->_toCheckObjects.emplace_back(&outer->gameObject());
    frame();
    EXPECT_EQ(editor->checkOverTextField({500.f, 500.f}), innerText);
    EXPECT_EQ(editor->checkOverTextField({650.f, 650.f}), outerText);
    EXPECT_EQ(editor->checkOverTextField({50.f, 50.f}), nullptr);
    // With the child inactive its label is passed over, and the same point now falls through to
    // the parent's.
    inner->setActive(false);
    EXPECT_EQ(editor->checkOverTextField({500.f, 500.f}), outerText);
}

}  // namespace
}  // namespace qm
