#include "platform/UrlOpener.h"

#include <SDL.h>

#include "platform/Log.h"

namespace eng {

namespace {
UrlOpener::Handler& CurrentHandler() {
    static UrlOpener::Handler handler;
    return handler;
}
} // namespace

void UrlOpener::SetHandler(Handler handler) { CurrentHandler() = std::move(handler); }

bool UrlOpener::IsOpenable(std::string_view url) {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    if (!web || url.size() > 2048) return false;
    const size_t host = url.find("://") + 3;
    if (host >= url.size()) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f || c == '"' || c == '\'' || c == '\\') return false;
    return true;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsOpenable(url)) {
        Log::Error("refused to open \"" + std::string(url) + "\": not a plain web address");
        return false;
    }
    const std::string address(url);
    if (CurrentHandler()) {
        CurrentHandler()(address);
        return true;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Error("could not open " + address + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace eng
