#include "platform/SceneExpander.h"

#include <algorithm>
#include <set>

namespace eng {

using nlohmann::json;

namespace {
constexpr int kMaxDepth = 32;

std::string Where(const std::string& file, const std::string& object) { return file + ": object '" + object + "'"; }

std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

std::string NameOf(const json& node) {
    auto it = node.find("name");
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string FileOf(const json& node, const std::string& inherited) {
    auto it = node.find(SceneExpander::kFileKey);
    return it != node.end() && it->is_string() ? it->get<std::string>() : inherited;
}

// Reads an optional true/false switch of an override entry.
bool Switch(const json& entry, const char* key, bool& out, const std::string& where, std::string& error) {
    out = false;
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    if (!it->is_boolean()) {
        error = where + ", field '" + key + "': expected true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

// Objects merge key by key, all else is replaced: an override of a struct
// field names only the members it changes.
void MergeValue(json& into, const json& from) {
    if (into.is_object() && from.is_object()) {
        for (auto it = from.begin(); it != from.end(); ++it)
            MergeValue(into[it.key()], it.value());
        return;
    }
    into = from;
}

// Fills "${NAME}" in every string of v from params. A string that is exactly
// one placeholder takes the value as it is, so numbers and lists pass through.
bool Fill(json& v, const json& params, std::set<std::string>& used, std::string& error) {
    if (v.is_object() || v.is_array()) {
        for (auto& item : v)
            if (!Fill(item, params, used, error)) return false;
        return true;
    }
    if (!v.is_string()) return true;
    const std::string s = v.get<std::string>();
    if (s.find("${") == std::string::npos) return true;
    std::string text;
    for (size_t i = 0; i < s.size();) {
        size_t open = s.find("${", i);
        if (open == std::string::npos) {
            text += s.substr(i);
            break;
        }
        size_t close = s.find('}', open);
        if (close == std::string::npos) {
            error = "\"" + s + "\": '${' without '}'";
            return false;
        }
        std::string key = s.substr(open + 2, close - open - 2);
        auto p = params.find(key);
        if (p == params.end()) {
            error = "\"" + s + "\": no value for '" + key + "' in \"with\"";
            return false;
        }
        used.insert(key);
        if (open == 0 && close + 1 == s.size()) {
            v = *p;
            return true;
        }
        text += s.substr(i, open - i);
        if (p->is_string())
            text += p->get<std::string>();
        else if (p->is_number_integer())
            text += std::to_string(p->get<long long>());
        else {
            error = "\"" + s + "\": '" + key + "' inside a longer text must be a text or a whole number";
            return false;
        }
        i = close + 1;
    }
    v = std::move(text);
    return true;
}
// The first text of v that asks for a value, if any.
const std::string* FirstPlaceholder(const json& v) {
    if (v.is_object() || v.is_array()) {
        for (const json& item : v)
            if (const std::string* s = FirstPlaceholder(item)) return s;
        return nullptr;
    }
    return v.is_string() && v.get_ref<const std::string&>().find("${") != std::string::npos
               ? &v.get_ref<const std::string&>()
               : nullptr;
}
// Walks the objects of a tree (through "children"): whether any names a base,
// how many there are and how deep the deepest sits.
void Survey(const json& node, int depth, bool& base, size_t& count, int& deepest) {
    if (!node.is_object()) return;
    ++count;
    deepest = std::max(deepest, depth);
    if (node.contains("base")) {
        base = true;
        return;
    }
    auto kids = node.find("children");
    if (kids == node.end() || !kids->is_array()) return;
    for (const json& k : *kids) {
        Survey(k, depth + 1, base, count, deepest);
        if (base) return;
    }
}
} // namespace

bool SceneExpander::ExpandNode(const json& node, const std::string& file, json& out, std::string& error) {
    chain_.clear();
    objects_ = 0;
    return ExpandAt(node, file, "", 0, out, error);
}

bool SceneExpander::ExpandTemplate(std::string_view name, json& out, std::string& error) {
    chain_.clear();
    objects_ = 0;
    return LoadBase(std::string(name), nullptr, 0, out, error);
}

void SceneExpander::StripOrigins(json& doc) {
    if (doc.is_object()) {
        doc.erase(kFileKey);
        doc.erase(kFieldFilesKey);
    }
    if (doc.is_object() || doc.is_array())
        for (auto& item : doc)
            StripOrigins(item);
}

bool SceneExpander::ExpandAt(const json& node, const std::string& file, const std::string& parentPath, int depth,
                             json& out, std::string& error) {
    if (!node.is_object()) {
        out = node; // the loader says what is wrong with it
        return true;
    }
    std::string path = Join(parentPath, NameOf(node));
    if (depth > kMaxDepth) {
        error = Where(file, path) + ", field 'children': nested too deep";
        return false;
    }
    if (++objects_ > kMaxObjects) {
        error = Where(file, path) + ", field 'base': the merged file would hold more than " +
                std::to_string(kMaxObjects) + " objects";
        return false;
    }
    auto base = node.find("base");
    if (base == node.end()) {
        // A tree that names no base anywhere is copied whole, which is much
        // cheaper than key by key; one that would break a limit takes the
        // long way, which says where.
        bool anyBase = false;
        size_t below = 0;
        int deepest = depth;
        if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
            for (const json& k : *kids) {
                Survey(k, depth + 1, anyBase, below, deepest);
                if (anyBase) break;
            }
        if (!anyBase && deepest <= kMaxDepth && objects_ + below <= size_t(kMaxObjects)) {
            out = node;
            objects_ += below;
            return true;
        }
        out = json::object();
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it.key() != "children" || !it->is_array()) {
                out[it.key()] = *it;
                continue;
            }
            json& kids = out["children"] = json::array();
            for (const json& k : *it) {
                json child;
                if (!ExpandAt(k, file, path, depth + 1, child, error)) return false;
                kids.push_back(std::move(child));
            }
        }
        return true;
    }
    if (!base->is_string()) {
        error = Where(file, path) + ", field 'base': expected a template name";
        return false;
    }
    const json* params = nullptr;
    if (auto with = node.find("with"); with != node.end()) {
        if (!with->is_object()) {
            error = Where(file, path) + ", field 'with': expected an object of values";
            return false;
        }
        params = &*with;
    }
    std::string err;
    if (!LoadBase(base->get<std::string>(), params, depth + 1, out, err)) {
        error = Where(file, path) + ", field 'base': " + err;
        return false;
    }
    return MergeNode(out, FileOf(out, file), node, file, parentPath, false, depth, error);
}

bool SceneExpander::LoadBase(const std::string& name, const json* params, int depth, json& out, std::string& error) {
    if (depth > kMaxDepth) {
        error = "templates nested too deep at '" + name + "'";
        return false;
    }
    for (const std::string& n : chain_) {
        if (n != name) continue;
        error = "'" + name + "' inherits from itself (";
        for (const std::string& c : chain_)
            error += c + " -> ";
        error += name + ")";
        return false;
    }
    std::string file;
    const json* doc = read_(name, file, error);
    if (!doc) return false;
    if (!doc->is_object()) {
        error = file + ": object '', field '': a template is one object";
        return false;
    }
    const json* source = doc;
    json filled;
    if (params) {
        filled = *doc;
        std::set<std::string> used;
        std::string err;
        if (!Fill(filled, *params, used, err)) {
            error = file + ": " + err;
            return false;
        }
        for (auto it = params->begin(); it != params->end(); ++it) {
            if (used.count(it.key())) continue;
            error = file + ": no '${" + it.key() + "}' to fill with the value from \"with\"";
            return false;
        }
        source = &filled;
    } else if (const std::string* hole = FirstPlaceholder(*doc)) {
        // Used without "with", a template that asks for values would keep the
        // placeholders as names and texts.
        error = file + ": \"" + *hole + "\" needs a value from \"with\"";
        return false;
    }
    chain_.push_back(name);
    bool ok = ExpandAt(*source, file, "", depth, out, error);
    chain_.pop_back();
    if (ok && !out.contains(kFileKey)) out[kFileKey] = file;
    return ok;
}

bool SceneExpander::MergeNode(json& base, const std::string& baseFile, const json& derived, const std::string& file,
                              const std::string& parentPath, bool entry, int depth, std::string& error) {
    std::string name = NameOf(derived);
    std::string path = Join(parentPath, name.empty() ? NameOf(base) : name);
    for (auto it = derived.begin(); it != derived.end(); ++it) {
        const std::string& key = it.key();
        if (key == "base" || key == "with") continue; // the caller merged them
        if (entry && (key == "add" || key == "remove")) continue;
        if (key == "components") {
            if (!MergeComponents(base, baseFile, *it, file, path, error)) return false;
        } else if (key == "children") {
            if (!MergeChildren(base, baseFile, *it, file, path, depth, error)) return false;
        } else {
            base[key] = *it;
            if (baseFile != file) base[kFieldFilesKey][key] = file;
        }
    }
    return true;
}

bool SceneExpander::MergeComponents(json& node, const std::string& baseFile, const json& list, const std::string& file,
                                    const std::string& path, std::string& error) {
    if (!list.is_array()) {
        error = Where(file, path) + ", field 'components': expected a list";
        return false;
    }
    json& comps = node["components"];
    if (comps.is_null()) comps = json::array();
    if (!comps.is_array()) {
        error = Where(baseFile, path) + ", field 'components': expected a list";
        return false;
    }
    // Indices count the components as inherited, before this file's changes.
    const size_t inherited = comps.size();
    std::vector<bool> removed(inherited, false);
    std::vector<json> added;
    for (const json& c : list) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            error = Where(file, path) + ", field 'components': each needs a \"type\"";
            return false;
        }
        const std::string type = c["type"].get<std::string>();
        const std::string where = Where(file, path) + ", component '" + type + "'";
        bool add = false, remove = false;
        if (!Switch(c, "add", add, where, error) || !Switch(c, "remove", remove, where, error)) return false;
        if (add) {
            if (remove || c.contains("index")) {
                error = where + ", field 'add': a new component takes no \"index\" or \"remove\"";
                return false;
            }
            json fresh = c;
            fresh.erase("add");
            fresh[kFileKey] = file;
            added.push_back(std::move(fresh));
            continue;
        }
        size_t index = 0;
        if (auto ix = c.find("index"); ix != c.end()) {
            if (!ix->is_number_unsigned()) {
                error = where + ", field 'index': expected a whole number from 0";
                return false;
            }
            index = ix->get<size_t>();
        }
        size_t at = inherited, seen = 0;
        for (size_t i = 0; i < inherited && at == inherited; ++i)
            if (comps[i].is_object() && comps[i].value("type", "") == type && seen++ == index) at = i;
        if (at == inherited) {
            if (seen == 0)
                error =
                    where + ", field 'type': the base has no component of this type (to add one, say \"add\": true)";
            else
                error = where + ", field 'index': the base has " + std::to_string(seen) + " component" +
                        (seen == 1 ? "" : "s") + " of this type, counted from 0";
            return false;
        }
        if (remove) {
            for (auto it = c.begin(); it != c.end(); ++it) {
                if (it.key() == "type" || it.key() == "index" || it.key() == "remove") continue;
                error = where + ", field '" + it.key() + "': a removed component takes no other fields";
                return false;
            }
            removed[at] = true;
            continue;
        }
        json& target = comps[at];
        const std::string targetFile = FileOf(target, baseFile);
        for (auto it = c.begin(); it != c.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type" || key == "index" || key == "remove") continue;
            if (key == "enabled") {
                target["enabled"] = *it;
            } else if (key == "fields") {
                if (!it->is_object()) {
                    error = where + ", field 'fields': expected an object";
                    return false;
                }
                json& fields = target["fields"];
                if (fields.is_null()) fields = json::object();
                if (!fields.is_object()) {
                    error = Where(targetFile, path) + ", component '" + type + "', field 'fields': expected an object";
                    return false;
                }
                for (auto f = it->begin(); f != it->end(); ++f) {
                    MergeValue(fields[f.key()], *f);
                    if (targetFile != file) target[kFieldFilesKey][f.key()] = file;
                }
            } else {
                error = where + ", field '" + key + "': unknown field";
                return false;
            }
        }
    }
    for (size_t i = inherited; i-- > 0;)
        if (removed[i]) comps.erase(i);
    for (json& a : added)
        comps.push_back(std::move(a));
    return true;
}

bool SceneExpander::MergeChildren(json& node, const std::string& baseFile, const json& list, const std::string& file,
                                  const std::string& path, int depth, std::string& error) {
    if (!list.is_array()) {
        error = Where(file, path) + ", field 'children': expected a list";
        return false;
    }
    json& kids = node["children"];
    if (kids.is_null()) kids = json::array();
    if (!kids.is_array()) {
        error = Where(baseFile, path) + ", field 'children': expected a list";
        return false;
    }
    const size_t inherited = kids.size();
    std::vector<bool> removed(inherited, false);
    std::vector<json> added;
    for (const json& k : list) {
        if (!k.is_object()) {
            error = file + ": object under '" + path + "': expected an object";
            return false;
        }
        const std::string name = NameOf(k);
        const std::string childPath = Join(path, name);
        const std::string where = Where(file, childPath);
        bool add = false, remove = false;
        if (!Switch(k, "add", add, where, error) || !Switch(k, "remove", remove, where, error)) return false;
        if (add) {
            if (remove) {
                error = where + ", field 'add': an object is either added or removed";
                return false;
            }
            json fresh = k;
            fresh.erase("add");
            json built;
            if (!ExpandAt(fresh, file, path, depth + 1, built, error)) return false;
            if (!built.contains(kFileKey)) built[kFileKey] = file;
            added.push_back(std::move(built));
            continue;
        }
        if (name.empty()) {
            error = where + ", field 'name': an inherited object is found by its name (to add one, say \"add\": true)";
            return false;
        }
        if (k.contains("base") || k.contains("with")) {
            error = where + ", field '" + (k.contains("base") ? "base" : "with") +
                    "': only a new object (\"add\": true) takes a base of its own";
            return false;
        }
        size_t at = inherited, count = 0;
        for (size_t i = 0; i < inherited; ++i) {
            if (NameOf(kids[i]) != name) continue;
            if (at == inherited) at = i;
            ++count;
        }
        if (at == inherited) {
            error = where + ", field 'name': the base has no object of this name (to add one, say \"add\": true)";
            return false;
        }
        if (count > 1) {
            error = where + ", field 'name': the base has " + std::to_string(count) +
                    " objects of this name, so none of them can be changed by name";
            return false;
        }
        if (remove) {
            for (auto it = k.begin(); it != k.end(); ++it) {
                if (it.key() == "name" || it.key() == "remove") continue;
                error = where + ", field '" + it.key() + "': a removed object takes no other fields";
                return false;
            }
            removed[at] = true;
            continue;
        }
        if (!MergeNode(kids[at], FileOf(kids[at], baseFile), k, file, path, true, depth + 1, error)) return false;
    }
    for (size_t i = inherited; i-- > 0;)
        if (removed[i]) kids.erase(i);
    for (json& a : added)
        kids.push_back(std::move(a));
    return true;
}

} // namespace eng
