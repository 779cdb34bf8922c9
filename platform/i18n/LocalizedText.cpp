#include "platform/i18n/LocalizedText.h"

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/Text.h"

namespace eng {

Text* LocalizedText::Label() const { return text ? text : gameObject().GetComponent<Text>(); }

void LocalizedText::SetPhrase(std::string name) {
    if (name == phrase && !dirty_) return;
    phrase = std::move(name);
    Refresh();
}

void LocalizedText::SetArguments(std::vector<std::string> args) {
    arguments = std::move(args);
    Refresh();
}

void LocalizedText::SetArgument(int index, std::string value) {
    if (index < 0 || index > 64) return;
    if (size_t(index) >= arguments.size()) arguments.resize(size_t(index) + 1);
    arguments[size_t(index)] = std::move(value);
    Refresh();
}

void LocalizedText::Refresh() {
    Localization& l = Localization::Instance();
    Text* label = Label();
    if (label) label->text = phrase.empty() ? std::string() : l.Format(phrase, arguments);
    shownVersion_ = l.version();
    dirty_ = false;
}

void LocalizedText::Update() {
    if (dirty_ || shownVersion_ != Localization::Instance().version()) Refresh();
}

} // namespace eng

using eng::LocalizedText;
CREST_COMPONENT(LocalizedText) {
    t.Field("phrase", &LocalizedText::phrase);
    t.Field("arguments", &LocalizedText::arguments);
    t.Field("text", &LocalizedText::text);
    t.Op("SetPhrase", &LocalizedText::SetPhrase);
}
