/*
 * Fills a drop-down with the languages' own names and turns a pick into a restart question. The
 * position in the drop-down is also the index into the copied language list, so both must keep the
 * same order. A pick is held in _selectedLanguage until the popup's yes button stores it, and
 * listening is switched off and on again around each change.
 */
#include "ui/localization/language_select.h"

#include <span>

#include "engine/game_object.h"
#include "engine/ui/dropdown.h"
#include "ui/ui_hooks.h"

namespace qm {

const std::vector<LanguageData>& LanguageSelect::languageList() {
    // The French literal is split in two because a hex escape takes in every hex digit after it:
    // the "a" of "ais" would otherwise be read as part of \xA7.
    static const std::vector<LanguageData> list = {
        {Languages::German, "Deutsch"},
        {Languages::English, "English"},
        {Languages::Spanish, "Espa\xC3\xB1ol"},
        {Languages::French, "Fran\xC3\xA7" "ais"},
        {Languages::Korean, "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4"},
        {Languages::Portuguese, "Portugu\xC3\xAAs"},
        // A Latin capital P, then Cyrillic, as the list has always shown it.
        {Languages::Russian, "P\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9"},
    };
    return list;
}

void LanguageSelect::start() {
    _languages = languageList();
    initDropDown();
}

void LanguageSelect::initDropDown() {
    _dropDown = gameObject().getComponent<engine::Dropdown>();
    if (!_dropDown)
        return;
    setLanguages();
    relisten();
}

void LanguageSelect::setLanguages() {
    engine::Dropdown* dropDown = _dropDown.get();
    if (!dropDown)
        return;
    dropDown->clearOptions();
    std::vector<std::string> names;
    // Index 0 stays selected if the current language is not in the list.
    int selected = 0;
    const Languages current = TextManager::getSelectedLanguage();
    for (std::size_t i = 0; i < _languages.size(); ++i) {
        names.push_back(_languages[i].languagesName);
        if (_languages[i].language == current)
            selected = static_cast<int>(i);
    }
    dropDown->addOptions(names);
    dropDown->setValue(selected);
    dropDown->refreshShownValue();
}

void LanguageSelect::onChangedValue(int val) {
    if (val < 0 || static_cast<std::size_t>(val) >= _languages.size())
        return;
    const LanguageData& entry = _languages[static_cast<std::size_t>(val)];
    _selectedLanguage = entry.language;
    // The popup may outlive this component, so its callbacks hold a Ref and do nothing once the
    // component is gone.
    engine::Ref<LanguageSelect> self(this);
    UiHooks::YesOrNo popup;
    popup.title = TextManager::getText("confirm_change_language_title");
    const std::vector<std::string> args{entry.languagesName};
    popup.message =
        TextManager::getText("confirm_change_language_body", std::span<const std::string>(args));
    popup.yesText = TextManager::getText("button_restart");
    popup.noText = TextManager::getText("button_cancel");
    popup.onYes = [self] {
        if (LanguageSelect* me = self.get())
            me->onAcceptChangeLanguage();
    };
    popup.onNo = [self] {
        if (LanguageSelect* me = self.get())
            me->onCancelChangeLanguage();
    };
    UiHooks::current().showYesOrNo(std::move(popup));
    relisten();
}

void LanguageSelect::onAcceptChangeLanguage() {
    // The language is stored first, so the device record and the reset that follow already find
    // the new one.
    TextManager::setLanguage(_selectedLanguage);
    UiHooks::current().sendClientDevice();
    UiHooks::current().resetGame(true);
}

void LanguageSelect::removeListeners() {
    if (engine::Dropdown* dropDown = _dropDown.get())
        dropDown->onValueChanged.removeAllListeners();
}

void LanguageSelect::relisten() {
    removeListeners();
    // Stopping the pending task keeps one wait at a time: a call 0.06 s after another moves the
    // return of the listener to 0.16 s.
    relisten_.stop();
    relisten_ = startTask([this]() -> engine::Task {
        co_await engine::seconds(kRelistenDelay);
        removeListeners();
        if (engine::Dropdown* dropDown = _dropDown.get())
            dropDown->onValueChanged.addListener([this](int val) { onChangedValue(val); });
    });
}

}  // namespace qm
