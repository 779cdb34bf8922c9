/*
 * Turns scene and template JSON into trees of game objects in two phases. A document is read once,
 * merged with its bases and cached; BuildNode then walks the merged form, creating objects and
 * components while queueing their field values. ApplyFields sets those values only after the whole
 * tree exists, so a reference may name an object written further down. Both public build calls
 * share the scope and pending lists as scratch state, clearing them at start and end, so one build
 * must finish before the next begins on the same loader.
 */
#include "platform/SceneLoader.h"

#include <fstream>
#include <sstream>

#include "platform/FieldLimits.h"
#include "platform/JsonReader.h"
#include "platform/Reflect.h"
#include "platform/SceneExpander.h"
#include "platform/World.h"

namespace eng {

using nlohmann::json;

// The objects one file made, for resolving references by name: the file's own
// objects first, then the file that built it, then the live world.
struct SceneLoader::FileScope {
    std::string file;
    // Null for a scene, or for a template built on its own; otherwise the scope of the file whose
    // node placed the template.
    FileScope* outer = nullptr;
    std::vector<GameObject*> objects;
    // Filled in by ApplyFields just before the first field is set.
    LoadContext context;
};

// One component's field values, waiting for the tree to be complete. The pointers lead into the
// merged documents in expanded_, the objects in out and the scopes in scopes_, so all three must
// outlive the queue.
struct SceneLoader::PendingFields {
    Component* component;
    const ComponentType* type;
    const json* fields;
    std::string objectPath;
    FileScope* scope;
    std::string file;                 // where the component was written, for messages
    const json* fieldFiles = nullptr; // fields overridden in another file
};

namespace {
// Counted from 0 at a root, so depth 32 still builds and 33 is refused. A template placed by a
// node starts one deeper than that node, which also ends a template that places itself.
constexpr int kMaxDepth = 32;

// Names may hold forward slashes, as in "cars/Car0". A leading one is refused because joining an
// absolute path would drop the data folder, and ".." is refused anywhere, even inside a longer
// word.
bool SafeName(std::string_view name) {
    return !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/' &&
           name.find('\\') == std::string_view::npos;
}

std::string Where(const std::string& file, const std::string& object) {
    return file + ": object '" + object + "'";
}

// A missing key succeeds and leaves out as it was, so the caller passes in the value to keep.
bool ReadVec3(const json& node, const char* key, Vec3& out, std::string& err) {
    if (!node.contains(key)) return true;
    const json& v = node[key];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
        err = std::string("field '") + key + "': expected [x, y, z]";
        return false;
    }
    // Far-off or infinite coordinates would reach the physics library, which
    // stops the program on them.
    if (std::string why; !WithinLimits(v, kCoordinates, why)) {
        err = std::string("field '") + key + "': " + why;
        return false;
    }
    // Narrowed to float only after the limits have passed on the number as written.
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}

// Applies the plain object keys that a node or a template override may carry.
bool ApplyObjectKeys(const json& node, GameObject& obj, std::string& err) {
    if (node.contains("name")) {
        if (!node["name"].is_string()) return err = "field 'name': expected a string", false;
        obj.name = node["name"].get<std::string>();
    }
    if (node.contains("tag")) {
        if (!node["tag"].is_string()) return err = "field 'tag': expected a string", false;
        obj.tag = node["tag"].get<std::string>();
    }
    if (node.contains("layer")) {
        if (!node["layer"].is_number_integer()) return err = "field 'layer': expected an integer", false;
        obj.layer = node["layer"].get<int>();
    }
    if (node.contains("active")) {
        if (!node["active"].is_boolean()) return err = "field 'active': expected true or false", false;
        obj.SetActive(node["active"].get<bool>());
    }
    // Start from the present pose, so a node that places a template and gives only "position"
    // keeps the template's rotation and scale. All three are read before any is stored, so a bad
    // "scale" does not leave a new position behind.
    Vec3 p = obj.transform().localPosition, r = obj.transform().localEulerAngles(), s = obj.transform().localScale;
    if (!ReadVec3(node, "position", p, err) || !ReadVec3(node, "rotation", r, err) || !ReadVec3(node, "scale", s, err))
        return false;
    obj.transform().localPosition = p;
    // Written only when given, since a trip through Euler angles and back need not return the very
    // same quaternion.
    if (node.contains("rotation")) obj.transform().localRotation = Quat::Euler(r);
    obj.transform().localScale = s;
    return true;
}
} // namespace

SceneLoader::SceneLoader(World& world) : world_(world), dataDir_(CRESTLINE_DATA_DIR) {
    // The environment is looked at once, here; a later SetDataDir still replaces the folder.
    if (const char* env = std::getenv("CRESTLINE_DATA")) dataDir_ = env;
}

// Defined here because FileScope is complete only in this file, and destroying scopes_ needs the
// complete type.
SceneLoader::~SceneLoader() = default;

void SceneLoader::KeepFilesUntilExit() {
    using Files = std::unordered_map<std::string, json>;
    // The vector is reached through a pointer that is never deleted, so no static destructor takes
    // the documents apart at exit.
    static auto* kept = new std::vector<Files>();
    kept->push_back(std::move(cache_));
    kept->push_back(std::move(expanded_));
    // A moved-from map is valid but its contents are unspecified; clearing makes it surely empty,
    // and a later load simply reads its file again.
    cache_.clear();
    expanded_.clear();
}

// Does not check the name; the loading calls run SafeName first. The extension is added to the
// text, so "a.b" becomes "a.b.json" rather than losing its ".b".
std::filesystem::path SceneLoader::ScenePath(std::string_view name) const {
    return dataDir_ / "scenes" / (std::string(name) + ".json");
}

std::filesystem::path SceneLoader::TemplatePath(std::string_view name) const {
    return dataDir_ / "templates" / (std::string(name) + ".json");
}

bool SceneLoader::TemplateExists(std::string_view name) const {
    return SafeName(name) && std::filesystem::is_regular_file(TemplatePath(name));
}

// The pointer returned leads into cache_. Adding entries does not move it, as unordered_map keeps
// elements in place, but erasing the entry or clearing the cache ends it. Failures are not cached,
// so a corrected file can be read on the next call.
const json* SceneLoader::Document(const std::filesystem::path& path, std::string& error) {
    std::string key = path.string();
    if (auto it = cache_.find(key); it != cache_.end()) return &it->second;
    // Binary mode keeps the bytes as they are in the file, so the parser's byte offset matches the
    // position counted below.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = key + ": cannot open the file";
        return nullptr;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    json doc;
    // When this reader does not accept the text, the JSON library decides whether it is really
    // broken and supplies the message.
    if (JsonReader::Read(text, doc)) return &cache_.emplace(key, std::move(doc)).first->second;
    doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        // Parse again with exceptions on, only to learn where it broke.
        try {
            json probe = json::parse(text);
            (void)probe;
        } catch (const json::parse_error& e) {
            size_t line = 1, col = 1;
            for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
                if (text[i] == '\n') ++line, col = 1;
                else ++col;
            }
            error = key + ": broken JSON at line " + std::to_string(line) + ", column " + std::to_string(col) +
                    " (object '?', field '?'): " + e.what();
            return nullptr;
        }
        error = key + ": broken JSON";
        return nullptr;
    }
    return &cache_.emplace(key, std::move(doc)).first->second;
}

// Names are kept in file order, duplicates included, and replace what out held. Use out only when
// this returns true.
bool SceneLoader::ReadBuildList(std::vector<std::string>& out, std::string& error) {
    const json* doc = Document(dataDir_ / "scenes" / "build.json", error);
    if (!doc) return false;
    if (!doc->is_object() || !doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
        error = (dataDir_ / "scenes" / "build.json").string() + ": field 'scenes': expected a list of names";
        return false;
    }
    out.clear();
    for (auto& s : (*doc)["scenes"]) {
        if (!s.is_string()) {
            error = (dataDir_ / "scenes" / "build.json").string() + ": field 'scenes': names are strings";
            return false;
        }
        out.push_back(s.get<std::string>());
    }
    return true;
}

// Builds one node and everything below it. Objects are owned by out as a flat list, while the tree
// shape lives in the transforms; the result is a plain pointer into that list. On failure it
// returns nullptr and leaves the partial objects in out for BuildScene or BuildTemplate to clear.
GameObject* SceneLoader::BuildNode(const json& node, Transform* parent, FileScope& scope,
                                   std::vector<std::unique_ptr<GameObject>>& out, const std::string& parentPath,
                                   const std::string& parentFile, int depth, std::string& error) {
    // The full set of keys a merged node may have. A new key must be added here as well as handled
    // below, or files using it are refused. "base" is absent because merging comes earlier.
    static const char* kKeys[] = {"name",       "tag",      "layer",    "active",    "persistent",
                                  "position",   "rotation", "scale",    "components", "children",
                                  "template",   "overrides", SceneExpander::kFileKey, SceneExpander::kFieldFilesKey};
    if (!node.is_object()) {
        error = parentFile + ": object under '" + parentPath + "': expected an object";
        return nullptr;
    }
    // An object merged in from a base names the base's file in messages.
    const std::string file =
        node.contains(SceneExpander::kFileKey) && node[SceneExpander::kFileKey].is_string()
            ? node[SceneExpander::kFileKey].get<std::string>()
            : parentFile;
    // A key overridden in a file that inherits is that file's to answer for.
    auto fileOf = [&](const std::string& key) -> const std::string& {
        // If a base's file wrote the node and another file overrode only "position", the note
        // names that other file for "position", while a bad "tag" is still blamed on the base's.
        // The reference returned points into the node or at the local file, so it must not outlast
        // this call.
        auto notes = node.find(SceneExpander::kFieldFilesKey);
        if (notes != node.end() && notes->is_object()) {
            auto it = notes->find(key);
            if (it != notes->end() && it->is_string()) return it->get_ref<const std::string&>();
        }
        return file;
    };
    // The key a message of the form "field 'KEY': ..." is about.
    auto keyOf = [](const std::string& message) {
        // From "field 'tag': expected a string" this takes the three characters after the seven of
        // the lead, "tag". Other messages give an empty key, for which fileOf normally falls back
        // to the node's own file.
        const std::string lead = "field '";
        if (message.rfind(lead, 0) != 0) return std::string();
        size_t end = message.find('\'', lead.size());
        return end == std::string::npos ? std::string() : message.substr(lead.size(), end - lead.size());
    };
    // A name that is not a string counts as empty for now, and ApplyObjectKeys reports it later.
    std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "";
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    for (auto it = node.begin(); it != node.end(); ++it) {
        bool known = false;
        for (const char* k : kKeys) known = known || it.key() == k;
        if (!known) {
            error = Where(fileOf(it.key()), path) + ", field '" + it.key() + "': unknown field";
            return nullptr;
        }
    }
    if (depth > kMaxDepth) {
        error = Where(file, path) + ", field 'children': nested too deep";
        return nullptr;
    }

    GameObject* obj = nullptr;
    if (node.contains("template")) {
        if (!node["template"].is_string()) {
            error = Where(fileOf("template"), path) + ", field 'template': expected a template name";
            return nullptr;
        }
        // The template's objects get a scope of their own with this one as outer. Its root then
        // stands in for this node's object, so the keys, components and children below are laid
        // over it.
        obj = BuildTemplateInto(node["template"].get<std::string>(), &scope, out, depth + 1, error);
        if (!obj) {
            // The inner error is kept after this place, so a fault in nested templates reads from
            // the outermost use inwards.
            error = Where(fileOf("template"), path) + ", field 'template': " + error;
            return nullptr;
        }
        if (parent) obj->transform().SetParent(parent, false);
    } else {
        auto owned = std::make_unique<GameObject>(world_, name);
        owned->staged_ = true;
        // The object itself stays put when ownership moves to out and when out grows, so this
        // pointer remains good.
        obj = owned.get();
        out.push_back(std::move(owned));
        if (parent) obj->transform().SetParent(parent, false);
    }
    // A template's root is listed both in its own scope and here, so either file can refer to it.
    // Listing it before its name is set does no harm, since names are compared only in
    // ApplyFields.
    scope.objects.push_back(obj);

    std::string err;
    if (!ApplyObjectKeys(node, *obj, err)) {
        error = Where(fileOf(keyOf(err)), path) + ", " + err;
        return nullptr;
    }
    // Written only when the key is present, so a placed template otherwise keeps its own setting.
    if (node.contains("persistent")) {
        if (!node["persistent"].is_boolean()) {
            error = Where(fileOf("persistent"), path) + ", field 'persistent': expected true or false";
            return nullptr;
        }
        obj->persistent_ = node["persistent"].get<bool>();
    }

    if (node.contains("components")) {
        const json& comps = node["components"];
        if (!comps.is_array()) {
            error = Where(file, path) + ", field 'components': expected a list";
            return nullptr;
        }
        for (const json& c : comps) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                error = Where(file, path) + ", field 'components': each needs a \"type\"";
                return nullptr;
            }
            // A component merged in from a base may come from a different file than the object
            // that holds it.
            const std::string compFile = c.contains(SceneExpander::kFileKey) && c[SceneExpander::kFileKey].is_string()
                                             ? c[SceneExpander::kFileKey].get<std::string>()
                                             : file;
            std::string typeName = c["type"].get<std::string>();
            const ComponentType* type = Registry::Instance().Find(typeName);
            if (!type) {
                error = Where(compFile, path) + ", component '" + typeName + "', field 'type': unknown component";
                return nullptr;
            }
            // Merge instructions such as "index", "add" and "remove" are not accepted here; by
            // this stage they must have been used up.
            for (auto it = c.begin(); it != c.end(); ++it) {
                if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields" &&
                    it.key() != SceneExpander::kFileKey && it.key() != SceneExpander::kFieldFilesKey) {
                    error = Where(compFile, path) + ", component '" + typeName + "', field '" + it.key() +
                            "': unknown field";
                    return nullptr;
                }
            }
            auto component = type->create();
            // Taken before Attach receives ownership, because the pending entry still needs the
            // component.
            Component* raw = component.get();
            if (c.contains("enabled")) {
                if (!c["enabled"].is_boolean()) {
                    error = Where(compFile, path) + ", component '" + typeName + "', field 'enabled': expected true or false";
                    return nullptr;
                }
                raw->enabled_ = c["enabled"].get<bool>();
            }
            obj->Attach(std::move(component), type);
            if (c.contains("fields")) {
                if (!c["fields"].is_object()) {
                    error = Where(compFile, path) + ", component '" + typeName + "', field 'fields': expected an object";
                    return nullptr;
                }
                const json* fieldFiles =
                    c.contains(SceneExpander::kFieldFilesKey) ? &c[SceneExpander::kFieldFilesKey] : nullptr;
                // Queued rather than set, as a reference among the values may name an object not
                // built yet.
                pending_.push_back({raw, type, &c["fields"], path, &scope, compFile, fieldFiles});
            }
        }
    }

    // Runs after the template was built, so these values are queued behind the template's own and
    // win. With a template giving a field 5 and an override giving 8, ApplyFields sets 5, then 8;
    // fields not listed keep the template's value.
    if (node.contains("overrides")) {
        const json& ov = node["overrides"];
        if (!ov.is_array()) {
            error = Where(fileOf("overrides"), path) + ", field 'overrides': expected a list";
            return nullptr;
        }
        for (const json& o : ov) {
            if (!o.is_object() || !o.contains("component") || !o["component"].is_string() ||
                (o.contains("object") && !o["object"].is_string()) || !o.contains("fields") || !o["fields"].is_object()) {
                error = Where(fileOf("overrides"), path) + ", field 'overrides': each needs \"component\" and \"fields\"";
                return nullptr;
            }
            std::string target = o.value("object", "");
            // The object's name is compared after this node's own "name" was applied, so a renamed
            // root answers to its new name. No "object" at all also means the root.
            GameObject* t = target.empty() || target == obj->name ? obj : obj->FindChild(target);
            if (!t) {
                error = Where(fileOf("overrides"), path) + ", field 'overrides': no child named '" + target + "'";
                return nullptr;
            }
            const ComponentType* type = Registry::Instance().Find(o["component"].get<std::string>());
            Component* comp = nullptr;
            for (auto& c : t->components_)
                if (c->type() == type) comp = c.get();
            if (!comp) {
                error = Where(fileOf("overrides"), path) + ", component '" + o["component"].get<std::string>() +
                        "', field 'overrides': the object has no such component";
                return nullptr;
            }
            // The scope is that of the file writing the override, so a reference in it looks among
            // that file's objects first, not the template's.
            pending_.push_back({comp, type, &o["fields"], path + (target.empty() ? "" : "/" + target), &scope,
                                fileOf("overrides"), nullptr});
        }
    }

    // Children come last, so the overrides above cannot reach a child listed in the same node.
    // They join this file's scope even when their parent came from a template.
    if (node.contains("children")) {
        const json& kids = node["children"];
        if (!kids.is_array()) {
            error = Where(file, path) + ", field 'children': expected a list";
            return nullptr;
        }
        // The child is handed file as its parent file, so one without an origin note is reported
        // under the file its parent came from.
        for (const json& k : kids)
            if (!BuildNode(k, &obj->transform(), scope, out, path, file, depth + 1, error)) return nullptr;
    }
    return obj;
}

// Gives each use of a template a scope of its own, so two copies of one template each resolve a
// shared inner name to their own object.
GameObject* SceneLoader::BuildTemplateInto(std::string_view name, FileScope* outer,
                                           std::vector<std::unique_ptr<GameObject>>& out, int depth,
                                           std::string& error) {
    if (!SafeName(name)) {
        error = "bad template name '" + std::string(name) + "'";
        return nullptr;
    }
    if (depth > kMaxDepth) {
        error = "templates nested too deep at '" + std::string(name) + "'";
        return nullptr;
    }
    const json* doc = ExpandedTemplate(name, error);
    if (!doc) return nullptr;
    auto scope = std::make_unique<FileScope>();
    scope->file = TemplatePath(name).string();
    scope->outer = outer;
    FileScope& s = *scope;
    // Stored before building, because pending entries and nested scopes keep its address. Holding
    // scopes by unique_ptr keeps that address fixed while the vector grows.
    scopes_.push_back(std::move(scope));
    return BuildNode(*doc, nullptr, s, out, "", s.file, depth, error);
}

// Bases are looked up in the templates folder, whichever kind of file names them, and are handed
// over as read, not merged. The callback holds this loader and pointers into cache_, so the
// expander must not outlive either.
SceneExpander SceneLoader::Expander() {
    return SceneExpander([this](std::string_view name, std::string& file, std::string& error) -> const json* {
        if (!SafeName(name)) {
            error = "bad template name '" + std::string(name) + "'";
            return nullptr;
        }
        auto path = TemplatePath(name);
        file = path.string();
        return Document(path, error);
    });
}

// The raw file stays in cache_ as well, since other files may still use it as a base. Only a
// successful merge is kept.
const json* SceneLoader::ExpandedTemplate(std::string_view name, std::string& error) {
    if (!SafeName(name)) {
        error = "bad template name '" + std::string(name) + "'";
        return nullptr;
    }
    std::string key = TemplatePath(name).string();
    if (auto it = expanded_.find(key); it != expanded_.end()) return &it->second;
    json doc;
    if (!Expander().ExpandTemplate(name, doc, error)) return nullptr;
    return &expanded_.emplace(key, std::move(doc)).first->second;
}

const json* SceneLoader::ExpandedScene(std::string_view name, std::string& error) {
    if (!SafeName(name)) {
        error = "bad scene name '" + std::string(name) + "'";
        return nullptr;
    }
    auto path = ScenePath(name);
    std::string key = path.string();
    if (auto it = expanded_.find(key); it != expanded_.end()) return &it->second;
    const json* doc = Document(path, error);
    if (!doc) return nullptr;
    if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
        error = key + ": object '', field 'objects': expected a list of objects";
        return nullptr;
    }
    // Everything but the objects as it stands; the objects come merged below.
    json expanded = json::object();
    for (auto it = doc->begin(); it != doc->end(); ++it)
        if (it.key() != "objects") expanded[it.key()] = *it;
    json& objects = expanded["objects"] = json::array();
    // Room for the whole list at once, so the growing array does not have to move nodes already
    // merged.
    objects.get_ref<json::array_t&>().reserve((*doc)["objects"].size());
    SceneExpander expander = Expander();
    for (const json& node : (*doc)["objects"]) {
        json one;
        if (!expander.ExpandNode(node, key, one, error)) return nullptr;
        objects.push_back(std::move(one));
    }
    // Must stay after the loop, as doc points into this entry. A scene can be dropped this way
    // because bases are read from the templates folder.
    cache_.erase(key); // only the merged form is read again
    return &expanded_.emplace(key, std::move(expanded)).first->second;
}

// Needs the finished tree. Every scope gets its lookup first, then the queue is worked through in
// order, stopping at the first bad value; the callers then discard the whole build.
bool SceneLoader::ApplyFields(std::string& error) {
    for (auto& scope : scopes_) {
        FileScope* s = scope.get();
        s->context.file = s->file;
        s->context.resolve = [this, s](std::string_view n) -> GameObject* {
            // The nearest scope wins, and within one the object listed first. A "Wheel" inside a
            // placed car is found before one in the scene, and the live world is asked only when
            // no file in the chain has the name.
            for (FileScope* f = s; f; f = f->outer)
                for (GameObject* o : f->objects)
                    if (o->name == n) return o;
            return world_.FindIncludingInactive(n);
        };
        s->context.templateExists = [this](std::string_view n) { return TemplateExists(n); };
    }
    for (auto& p : pending_) {
        for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
            const ComponentType::Field* field = p.type->FindField(it.key());
            const std::string* file = &p.file;
            // An overridden field is blamed on the file that overrode it, the rest on the
            // component's file.
            if (p.fieldFiles && p.fieldFiles->contains(it.key()) && (*p.fieldFiles)[it.key()].is_string())
                file = &(*p.fieldFiles)[it.key()].get_ref<const std::string&>();
            // Put together only for a message: a scene sets thousands of fields.
            auto prefix = [&] {
                return Where(*file, p.objectPath) + ", component '" + p.type->name + "', field '" + it.key() + "': ";
            };
            if (!field) {
                error = prefix() + "unknown field";
                return false;
            }
            std::string err;
            // The order matters: each check runs only if the one before it passed, so a value
            // outside the limits never reaches the setter, and err holds the first complaint.
            if (!FitsFloat(it.value(), err) || (field->limits && !WithinLimits(it.value(), *field->limits, err)) ||
                !field->set(*p.component, it.value(), p.scope->context, err)) {
                error = prefix() + err;
                return false;
            }
        }
    }
    return true;
}

// Pass an empty out: a failure while building clears the whole list, including anything that was
// there before.
bool SceneLoader::BuildScene(std::string_view name, std::vector<std::unique_ptr<GameObject>>& out,
                             std::string& error) {
    scopes_.clear();
    pending_.clear();
    // The lists are emptied on success too, since their pointers lead to objects that now belong
    // to the caller.
    auto finish = [&](bool ok) {
        if (!ok) out.clear();
        scopes_.clear();
        pending_.clear();
        return ok;
    };
    const json* doc = ExpandedScene(name, error);
    if (!doc) return false;
    auto scope = std::make_unique<FileScope>();
    scope->file = ScenePath(name).string();
    FileScope& s = *scope;
    scopes_.push_back(std::move(scope));
    for (const json& node : (*doc)["objects"])
        if (!BuildNode(node, nullptr, s, out, "", s.file, 0, error)) return finish(false);
    return finish(ApplyFields(error));
}

// With no outer scope, references are looked up in the template itself and then in the live world.
// As with BuildScene, failure empties out.
GameObject* SceneLoader::BuildTemplate(std::string_view name, std::vector<std::unique_ptr<GameObject>>& out,
                                       std::string& error) {
    scopes_.clear();
    pending_.clear();
    GameObject* root = BuildTemplateInto(name, nullptr, out, 0, error);
    // The root is dropped along with out, so the caller never receives a pointer to a destroyed
    // object.
    if (root && !ApplyFields(error)) root = nullptr;
    if (!root) out.clear();
    scopes_.clear();
    pending_.clear();
    return root;
}

} // namespace eng
