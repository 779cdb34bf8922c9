#include "platform/Commands.h"

namespace eng {

Commands& Commands::Instance() {
    static Commands commands;
    return commands;
}

void Commands::Add(std::string name, std::string usage, Handler handler) {
    for (auto& e : entries_)
        if (e.name == name) {
            e.usage = std::move(usage);
            e.handler = std::move(handler);
            return;
        }
    entries_.push_back({std::move(name), std::move(usage), std::move(handler)});
}

const Commands::Handler* Commands::Find(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e.handler;
    return nullptr;
}

std::vector<std::string> Commands::Usage() const {
    std::vector<std::string> out;
    for (auto& e : entries_) out.push_back(e.name + (e.usage.empty() ? "" : " " + e.usage));
    return out;
}

} // namespace eng
