#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {

class Text;

// A label that shows a named phrase in the current language, with optional
// arguments for its "{0}", "{1}", ... It rewrites its Text (the one linked, or
// the one on this object) when the phrase, the arguments or the language
// change. An empty phrase shows nothing.
class LocalizedText : public Component {
public:
    std::string phrase;
    std::vector<std::string> arguments;
    Text* text = nullptr;

    void SetPhrase(std::string name);
    void SetArguments(std::vector<std::string> args);
    void SetArgument(int index, std::string value);
    // Writes the label now.
    void Refresh();

    void Awake() override { Refresh(); }
    void OnEnable() override { Refresh(); }
    void Update() override;

private:
    Text* Label() const;
    unsigned shownVersion_ = 0;
    bool dirty_ = true;
};

} // namespace eng
