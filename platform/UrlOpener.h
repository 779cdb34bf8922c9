#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// Opens a web address in the desktop's browser, through SDL_OpenURL only (no
// shell is involved). Only http and https addresses without spaces or control
// characters are opened; anything else is refused with a logged error. A run
// without a window (headless, tests) installs a handler that sees the address
// instead of a browser.
class UrlOpener {
public:
    using Handler = std::function<void(const std::string& url)>;
    // True when the address was handed on.
    static bool Open(std::string_view url);
    static void SetHandler(Handler handler);
    static bool IsOpenable(std::string_view url);
};

} // namespace eng
