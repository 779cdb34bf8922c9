#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Automation commands that game modules add to the runner (for example the
// autopilot): name → handler. The handler gets the words after the name, may
// print to `out`, and returns false with `error` set when it fails.
class Commands {
public:
    using Handler = std::function<bool(const std::vector<std::string>& args, std::string& out, std::string& error)>;

    static Commands& Instance();
    void Add(std::string name, std::string usage, Handler handler);
    const Handler* Find(std::string_view name) const;
    // "name usage" lines for --help.
    std::vector<std::string> Usage() const;

private:
    struct Entry {
        std::string name, usage;
        Handler handler;
    };
    std::vector<Entry> entries_;
};

} // namespace eng
