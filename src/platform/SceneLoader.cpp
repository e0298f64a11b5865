#include "platform/SceneLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory_resource>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>

#include "platform/Engine.h"

namespace engine {

namespace {

std::map<std::string, Json>& prefabCache() {
    static std::map<std::string, Json> c;
    return c;
}

// An object's "name" (or `fallback` when it has none); a name that is not a text is an error.
std::string readName(const Json& j, const std::string& fallback, const std::string& parentPath,
                     LoadContext& ctx) {
    auto it = j.find("name");
    if (it == j.end() || it->is_null()) return fallback;
    if (it->is_string()) return it->get<std::string>();
    ctx.objectPath = parentPath.empty() ? "(root object)" : parentPath + "/(child)";
    ctx.component.clear();
    ctx.Error("name", "expected a string, got " + std::string(it->type_name()));
    return fallback;
}

// Where a line and column of a text start, for error lines about a whole file.
std::string lineAndColumn(std::string_view text, std::size_t at) {
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

}  // namespace

struct SceneLoader::Builder {
    LoadContext& ctx;
    std::vector<GameObject*> roots;  // roots of this file, for path lookups
    int depth = 0;                   // objects above the one being built, prefab instances included
    // What one load shares across the builders of its prefab instances.
    struct Walk {
        // Prefabs being instanced on the way down to the current object: one met again is a cycle.
        std::vector<std::string> instancing;
        std::size_t objects = 0;  // objects built so far
        bool reportedTooMany = false;
    };
    Walk* walk = nullptr;

    void applyTransform(GameObject* go, const Json& j) {
        Transform* t = go->transform();
        if (j.contains("position")) {
            Vector3 p = t->localPosition();
            FieldIO<Vector3>::read(j["position"], p, ctx, "position");
            t->set_localPosition(p);
        }
        if (j.contains("rotation")) {
            if (!j["rotation"].is_number()) detail::ThrowType("degrees", j["rotation"]);
            t->set_localAngle(detail::CheckedNumber<float>(j["rotation"]));
        }
        if (j.contains("scale")) {
            const Json& s = j["scale"];
            Vector3 v{1, 1, 1};
            if (s.is_number())
                v = {detail::CheckedNumber<float>(s), detail::CheckedNumber<float>(s), 1};
            else
                FieldIO<Vector3>::read(s, v, ctx, "scale");
            if (s.is_array() && s.size() == 2) v.z = 1;
            t->set_localScale(v);
        }
    }

    // Tag, layer, active flag and pose of an object entry.
    void applyHeader(GameObject* go, const Json& j) {
        try {
            if (j.contains("tag")) go->set_tag(j["tag"].get<std::string>());
            if (j.contains("layer")) {
                const int layer = detail::CheckedNumber<int>(j["layer"]);
                if (layer < 0 || layer >= kLayerCount)
                    ctx.Error("layer", "a layer is a number from 0 to " + std::to_string(kLayerCount - 1) +
                                           ", got " + std::to_string(layer));
                else
                    go->set_layer(layer);
            }
            if (j.contains("active")) go->activeSelf_ = j["active"].get<bool>();
            applyTransform(go, j);
        } catch (const std::exception& e) {
            ctx.Error("", e.what());
        }
    }

    // Refuses an object nested deeper than the loader allows (the build recurses per level),
    // and one that would take the load past its object count (prefabs that instance other
    // prefabs many times over multiply quickly).
    bool refused(const std::string& parentPath) {
        const bool deep = depth >= kMaxObjectDepth;
        const bool many = walk->objects >= kMaxObjects;
        if (!deep && !many) return false;
        if (many && walk->reportedTooMany) return true;
        ctx.objectPath = parentPath;
        ctx.component.clear();
        if (deep) {
            ctx.Error("children", "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        } else {
            ctx.Error("", "the file builds more than " + std::to_string(kMaxObjects) + " objects");
            walk->reportedTooMany = true;
        }
        return true;
    }

    void readComponentFields(Component* c, const Json& fields, const std::string& typeName) {
        std::string saved = ctx.component;
        ctx.component = typeName;
        Json copy = fields;
        FieldVisitor v(true, copy, ctx);
        c->Reflect(v);
        v.reportUnknownKeys({"type", "enabled"});
        ctx.component = saved;
    }

    // Keys of an object entry itself; an instance of a prefab may also override "fields".
    void checkObjectKeys(const Json& j, bool prefabInstance) {
        static const char* const kObjectKeys[] = {"name",     "tag",   "layer",      "active",  "position",
                                                  "rotation", "scale", "components", "children"};
        ctx.component.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), k) != std::end(kObjectKeys))
                continue;
            if (prefabInstance && (k == "prefab" || k == "fields")) continue;
            ctx.UnknownKey(k);
        }
    }

    GameObject* build(const Json& j, Transform* parent, Scene* scene, const std::string& parentPath) {
        if (!enter(j, parentPath)) return nullptr;
        if (j.contains("prefab")) return buildPrefabInstance(j, parent, scene, parentPath);
        std::string path;
        GameObject* go = beginObject(j, parent, scene, parentPath, path);
        buildChildren(childrenOf(j), go, scene, path);
        return go;
    }

    // Whether an object entry may be built at all (each refusal is logged).
    bool enter(const Json& j, const std::string& parentPath) {
        if (!j.is_object()) {
            ctx.objectPath = parentPath;
            ctx.Error("", "an object entry must be a JSON object");
            return false;
        }
        return !refused(parentPath);
    }

    // An object of its own (not a prefab's instance) without its children; `path` is set to its path.
    GameObject* beginObject(const Json& j, Transform* parent, Scene* scene, const std::string& parentPath,
                            std::string& path) {
        std::string name = readName(j, "GameObject", parentPath, ctx);
        path = parentPath.empty() ? name : parentPath + "/" + name;
        ctx.objectPath = path;
        GameObject* go = createNode(name, parent, scene);
        checkObjectKeys(j, false);
        ++walk->objects;
        applyHeader(go, j);
        if (j.contains("components")) {
            const Json& comps = j["components"];
            if (!comps.is_array()) {
                ctx.Error("components", "expected an array");
            } else {
                for (const Json& cj : comps) addComponent(go, cj, path);
            }
        }
        return go;
    }

    // The children an object entry lists (null when none; one that is not an array is logged).
    const Json* childrenOf(const Json& j) {
        if (!j.contains("children")) return nullptr;
        const Json& ch = j["children"];
        if (ch.is_array()) return &ch;
        ctx.Error("children", "expected an array");
        return nullptr;
    }

    void buildChildren(const Json* children, GameObject* go, Scene* scene, const std::string& path) {
        if (!children) return;
        ++depth;
        for (const Json& c : *children) build(c, go->transform(), scene, path);
        --depth;
    }

    void addComponent(GameObject* go, const Json& cj, const std::string& path) {
        ctx.objectPath = path;
        ctx.component.clear();
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            ctx.Error("", "a component entry needs a \"type\"");
            return;
        }
        std::string type = cj["type"].get<std::string>();
        const ComponentTypeInfo* info = ComponentRegistry::Get().Find(type);
        if (!info) {
            ctx.Error("", "unknown component type \"" + type + "\"");
            return;
        }
        Component* c = info->add(go);
        if (cj.contains("enabled") && cj["enabled"].is_boolean()) c->enabled_ = cj["enabled"].get<bool>();
        readComponentFields(c, cj, type);
    }

    // `components`: how many the object will hold, its Transform included, when known.
    GameObject* createNode(const std::string& name, Transform* parent, Scene* scene,
                           std::size_t components = 1) {
        Engine& e = Engine::Get();
        e.beginBuild();
        GameObject* go = nullptr;
        if (parent) {
            go = GameObject::Make(name, parent, components);
        } else {
            Scene* saved = e.activeScene();
            // Roots go to the requested scene.
            go = GameObject::Make(name, nullptr, components);
            if (scene && go->scene_ != scene) {
                auto& from = go->scene_->roots_;
                for (auto it = from.begin(); it != from.end(); ++it)
                    if (it->get() == go) {
                        auto owned = std::move(*it);
                        from.erase(it);
                        go->scene_ = scene;
                        scene->roots_.push_back(std::move(owned));
                        break;
                    }
            }
            (void)saved;
        }
        // Not live until the whole tree is built: awakeAndEnable then brings the tree up from
        // the root, which it only walks when the root's state changes.
        go->live_ = false;
        go->activeInHierarchy_ = false;
        e.endBuild();
        return go;
    }

    GameObject* buildPrefabInstance(const Json& j, Transform* parent, Scene* scene,
                                    const std::string& parentPath) {
        const Json* data = prefabOf(j, parentPath);
        if (!data) return nullptr;
        // The prefab's own links resolve inside the prefab: build it with its own context.
        LoadContext sub;
        Builder b = prefabBuilder(j, sub);
        GameObject* go = b.build(*data, parent, scene, "");
        std::string path;
        go = finishPrefab(j, go, b, parentPath, path);
        if (go)
            buildChildren(j.contains("children") && j["children"].is_array() ? &j["children"] : nullptr, go,
                          scene, path);
        return go;
    }

    // The data of the prefab an instance names; null, logged, when it is missing or instances
    // itself on the way down.
    const Json* prefabOf(const Json& j, const std::string& parentPath) {
        std::string prefab = j["prefab"].is_string() ? j["prefab"].get<std::string>() : "";
        std::vector<std::string>& instancing = walk->instancing;
        if (std::find(instancing.begin(), instancing.end(), prefab) != instancing.end()) {
            std::string loop;
            for (const auto& p : instancing) loop += p + " -> ";
            ctx.objectPath = parentPath;
            ctx.Error("prefab", "prefab \"" + prefab + "\" instances itself (" + loop + prefab + ")");
            return nullptr;
        }
        const Json* data = SceneLoader::PrefabData(prefab);
        if (!data) {
            ctx.objectPath = parentPath;
            ctx.Error("prefab", "missing prefab \"" + prefab + "\"");
            return nullptr;
        }
        return data;
    }

    // The builder of an instance's prefab, with `sub` as its context; the prefab counts as
    // being instanced until finishPrefab.
    Builder prefabBuilder(const Json& j, LoadContext& sub) {
        const std::string prefab = j["prefab"].get<std::string>();
        sub.file = "prefabs/" + prefab + ".json";
        walk->instancing.push_back(prefab);
        return Builder{sub, {}, depth, walk};
    }

    // Resolves the prefab's links built by `b` (its root `go`), then applies the instance's
    // own entry to it, its children aside; null when the prefab did not build.
    GameObject* finishPrefab(const Json& j, GameObject* go, Builder& b, const std::string& parentPath,
                             std::string& path) {
        walk->instancing.pop_back();
        if (go) b.roots.push_back(go);
        b.resolve();
        for (auto& e : b.ctx.errors) ctx.errors.push_back(e);
        if (!go) return nullptr;
        std::string name = readName(j, go->name(), parentPath, ctx);
        go->set_name(name);
        path = parentPath.empty() ? name : parentPath + "/" + name;
        ctx.objectPath = path;
        checkObjectKeys(j, true);
        applyHeader(go, j);
        if (j.contains("fields") && j["fields"].is_object()) {
            for (auto& [type, fields] : j["fields"].items()) {
                Component* target = nullptr;
                for (auto& c : go->components_)
                    if (c->typeName() == type) {
                        target = c.get();
                        break;
                    }
                if (!target) {
                    ctx.Error("fields", "the prefab has no component \"" + type + "\"");
                    continue;
                }
                readComponentFields(target, fields, type);
            }
        }
        if (j.contains("components") && j["components"].is_array())
            for (const Json& cj : j["components"]) addComponent(go, cj, path);
        return go;
    }

    Object* findPath(const std::string& full, bool wantsGameObject,
                     const std::function<bool(Object*)>& assign, std::string& err) {
        std::string path = full, type;
        if (auto colon = full.rfind(':'); colon != std::string::npos) {
            path = full.substr(0, colon);
            type = full.substr(colon + 1);
        }
        auto slash = path.find('/');
        std::string head = path.substr(0, slash);
        GameObject* node = nullptr;
        for (GameObject* r : roots)
            if (r && r->name() == head) {
                node = r;
                break;
            }
        if (node && slash != std::string::npos) {
            std::string rest = path.substr(slash + 1);
            std::size_t pos = 0;
            while (node && pos <= rest.size()) {
                auto next = rest.find('/', pos);
                std::string seg =
                    rest.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
                GameObject* found = nullptr;
                if (!seg.empty() && seg[0] == '#') {
                    // "#N" is the N-th child; anything else after '#' names no child.
                    std::size_t idx = 0;
                    const char* first = seg.data() + 1;
                    const char* last = seg.data() + seg.size();
                    const auto [end, ec] = std::from_chars(first, last, idx);
                    if (ec == std::errc() && end == last && first != last && idx < node->children_.size())
                        found = node->children_[idx].get();
                } else {
                    for (auto& c : node->children_)
                        if (c->name() == seg) {
                            found = c.get();
                            break;
                        }
                }
                node = found;
                if (next == std::string::npos) break;
                pos = next + 1;
            }
        }
        if (!node) {
            err = "links to a missing object \"" + path + "\"";
            return nullptr;
        }
        if (!type.empty()) {
            if (type == "Transform") {
                if (assign(node->transform())) return node->transform();
            }
            for (auto& c : node->components_)
                if (c->typeName() == type && assign(c.get())) return c.get();
            err = "\"" + path + "\" has no component \"" + type + "\" of the right kind";
            return nullptr;
        }
        if (wantsGameObject && assign(node)) return node;
        for (auto& c : node->components_)
            if (assign(c.get())) return c.get();
        err = "\"" + path + "\" has no component of the kind this field needs";
        return nullptr;
    }

    void resolve(const std::vector<Ref<Object>>* externals = nullptr) {
        for (auto& l : ctx.links) {
            std::string err;
            if (l.external >= 0) {
                const std::vector<Ref<Object>>& ext = externals ? *externals : ctx.externals;
                if (l.external < static_cast<int>(ext.size())) {
                    if (Object* o = ext[l.external].get()) l.assign(o);
                }
                continue;
            }
            if (!findPath(l.path, l.wantsGameObject, l.assign, err))
                ctx.errors.push_back(l.where + ": " + err);
        }
        ctx.links.clear();
        for (auto& cc : ctx.callChecks) {
            std::string e = cc.check();
            if (!e.empty()) ctx.errors.push_back(cc.where + ": " + e);
        }
        ctx.callChecks.clear();
    }
};

void SceneLoader::Discard(const std::vector<GameObject*>& built) {
    // Objects that never woke: no callbacks, just free them.
    for (GameObject* g : built) {
        if (!g) continue;
        auto& sib = g->parentObject()
                        ? const_cast<std::vector<std::unique_ptr<GameObject>>&>(g->parentObject()->children())
                        : const_cast<std::vector<std::unique_ptr<GameObject>>&>(g->scene()->roots());
        for (auto it = sib.begin(); it != sib.end(); ++it)
            if (it->get() == g) {
                sib.erase(it);
                break;
            }
    }
}

namespace {

// What ParseJsonText and ReadJsonFile do, with the reason of a failure (their log line after
// the reader's name) in `error` instead of the log.
std::optional<Json> parseText(std::string_view text, const std::string& name, std::string& error) {
    if (text.size() > SceneLoader::kMaxFileBytes) {
        error = fmt::format("{} is larger than {} bytes; not read", name, SceneLoader::kMaxFileBytes);
        return std::nullopt;
    }
    // Everything that walks a JSON tree (copies, comparisons, the loaders) recurses per level:
    // a text nested past the limit is refused before it is parsed.
    int level = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++level > SceneLoader::kMaxJsonDepth) {
                error = fmt::format("{}: nests deeper than {} levels at {}; not read", name,
                                    SceneLoader::kMaxJsonDepth, lineAndColumn(text, i));
                return std::nullopt;
            }
        } else if (c == ']' || c == '}') {
            --level;
        }
    }
    try {
        return Json::parse(text);
    } catch (const std::exception& e) {
        error = fmt::format("{} is not valid JSON: {}", name, e.what());
        return std::nullopt;
    }
}

std::atomic<std::size_t> filesRead{0};

std::optional<Json> readFile(const std::string& path, std::string& error) {
    filesRead.fetch_add(1, std::memory_order_relaxed);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > SceneLoader::kMaxFileBytes) {
        error = fmt::format("{} is larger than {} bytes; not read", path, SceneLoader::kMaxFileBytes);
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parseText(ss.str(), path, error);
}

// The prefabs that a list of object entries (or one entry) instances, its children's included.
void collectPrefabs(const Json& j, std::vector<std::string>& names) {
    if (j.is_array()) {
        for (const Json& e : j) collectPrefabs(e, names);
        return;
    }
    if (!j.is_object()) return;
    if (auto p = j.find("prefab"); p != j.end() && p->is_string()) names.push_back(p->get<std::string>());
    if (auto c = j.find("children"); c != j.end()) collectPrefabs(*c, names);
}

// What reading a file gave: its data, or why there is none.
struct FileRead {
    std::optional<Json> data;
    std::string error;
};

// Prefab files read and parsed on a worker ahead of the build that will meet them. A build
// takes a prefab from here only when it is the file it would read; a prefab that did not read
// here is read again by the build, which logs why as it always has.
class PrefabsAhead {
  public:
    ~PrefabsAhead() { Discard(); }

    // Queues the prefabs `names` (and those they instance) of the folder `dir`, but those
    // cached already (see Known) or queued already.
    void Add(const std::vector<std::string>& names, const std::string& dir) {
        std::unique_lock lock(mu_);
        for (const std::string& n : names) queue(n, dir);
        run();
    }

    // Queues the scene file `path`, unless it is queued or read already: the worker reads it,
    // keeps what reading it gives for TakeScene, and queues the prefabs (of the folder `dir`)
    // that its objects instance.
    void AddScene(const std::string& path, const std::string& dir) {
        std::unique_lock lock(mu_);
        if (stop_ || scenes_.count(path)) return;
        scenes_[path];
        pending_.push_back({path, dir, true});
        run();
    }

    // The scene file `path` as the worker read it (its data, or why it could not), waiting for
    // it if the worker is reading it now. Empty when it was not read ahead, or the worker has
    // not started on it: it is then dropped from the queue, for the caller to read.
    std::optional<FileRead> TakeScene(const std::string& path) {
        std::unique_lock lock(mu_);
        auto it = scenes_.find(path);
        if (it == scenes_.end()) return std::nullopt;
        if (!it->second.started) {
            std::erase_if(pending_, [&](const Pending& p) { return p.scene && p.name == path; });
            scenes_.erase(it);
            return std::nullopt;
        }
        cv_.wait(lock, [&] { return it->second.done || !running_; });
        std::optional<FileRead> read;
        if (it->second.done) read = std::move(it->second.read);
        scenes_.erase(it);
        return read;
    }

    // The prefab `name` read ahead from `path`, waiting for it if the worker is on it: empty
    // when it was not read ahead (or not from that file), else what the reading gave.
    std::optional<std::optional<Json>> Take(const std::string& name, const std::string& path) {
        std::unique_lock lock(mu_);
        auto it = entries_.find(name);
        if (it == entries_.end() || it->second.path != path) return std::nullopt;
        cv_.wait(lock, [&] { return it->second.done || !running_; });
        if (!it->second.done) return std::nullopt;
        std::optional<std::optional<Json>> data{std::move(it->second.data)};
        entries_.erase(it);
        if (*data) known_.insert(name);  // the build caches it: not read again
        return data;
    }

    // The prefab `name` is in the cache now: it is not read ahead again.
    void Known(const std::string& name) {
        std::lock_guard lock(mu_);
        known_.insert(name);
    }

    // Stops the worker and forgets what it read.
    void Discard() {
        {
            std::lock_guard lock(mu_);
            stop_ = true;
            pending_.clear();
        }
        if (worker_.joinable()) worker_.join();
        std::lock_guard lock(mu_);
        entries_.clear();
        scenes_.clear();
        pending_.clear();
        known_.clear();
        stop_ = false;
    }

  private:
    struct Entry {
        std::string path;
        bool done = false;
        std::optional<Json> data;
    };

    struct SceneEntry {
        bool started = false, done = false;
        FileRead read;
    };

    // A file for the worker: a prefab (by name) or a scene (by path), and the prefabs' folder.
    struct Pending {
        std::string name, dir;
        bool scene = false;
    };

    // Under mu_.
    void queue(const std::string& name, const std::string& dir) {
        if (stop_ || name.empty() || name.find("..") != std::string::npos) return;  // the build logs it
        if (known_.count(name) || entries_.count(name)) return;
        entries_[name].path = dir + name + ".json";
        pending_.push_back({name, dir});
    }

    // Under mu_: starts the worker when there is work and it is not running.
    void run() {
        if (running_ || pending_.empty()) return;
        if (worker_.joinable()) worker_.join();  // it has finished: running_ is false
        running_ = true;
        worker_ = std::thread([this] { work(); });
    }

    // A scene file, kept for its load, and its prefabs, queued. Its failures are the load's to
    // log, when it takes it.
    void readScene(const std::string& path, const std::string& dir) {
        FileRead read;
        read.data = readFile(path, read.error);
        std::vector<std::string> names;
        if (read.data)
            if (auto objects = read.data->find("objects"); objects != read.data->end())
                collectPrefabs(*objects, names);
        std::lock_guard lock(mu_);
        if (auto it = scenes_.find(path); it != scenes_.end()) {
            it->second.read = std::move(read);
            it->second.done = true;
        }
        for (const std::string& n : names) queue(n, dir);
        cv_.notify_all();
    }

    void work() {
        for (;;) {
            Pending next;
            std::string path;
            {
                std::lock_guard lock(mu_);
                if (stop_ || pending_.empty()) {
                    running_ = false;
                    cv_.notify_all();
                    return;
                }
                next = std::move(pending_.front());
                pending_.pop_front();
                if (next.scene) {
                    auto it = scenes_.find(next.name);
                    if (it == scenes_.end()) continue;
                    it->second.started = true;
                } else {
                    auto it = entries_.find(next.name);
                    if (it == entries_.end()) continue;
                    path = it->second.path;
                }
            }
            if (next.scene) {
                readScene(next.name, next.dir);
                continue;
            }
            const std::string& name = next.name;
            const std::string& dir = next.dir;
            std::string error;
            std::optional<Json> data = readFile(path, error);
            std::vector<std::string> nested;
            if (data) collectPrefabs(*data, nested);
            std::lock_guard lock(mu_);
            if (auto it = entries_.find(name); it != entries_.end() && it->second.path == path) {
                it->second.data = std::move(data);
                it->second.done = true;
            }
            for (const std::string& n : nested) queue(n, dir);
            cv_.notify_all();
        }
    }

    std::mutex mu_;
    std::condition_variable cv_;
    std::map<std::string, Entry> entries_;
    std::map<std::string, SceneEntry> scenes_;  // by path
    std::deque<Pending> pending_;
    std::set<std::string> known_;  // the cached prefabs' names
    std::thread worker_;
    bool running_ = false, stop_ = false;
};

PrefabsAhead& prefabsAhead() {
    static PrefabsAhead a;
    return a;
}

}  // namespace

std::optional<Json> SceneLoader::ParseJsonText(std::string_view text, const std::string& name,
                                               const std::string& reader) {
    std::string error;
    std::optional<Json> j = parseText(text, name, error);
    if (!j) Log::Errorf("{}: {}", reader, error);
    return j;
}

std::optional<Json> SceneLoader::ReadJsonFile(const std::string& path, const std::string& reader) {
    std::string error;
    std::optional<Json> j = readFile(path, error);
    if (!j) Log::Errorf("{}: {}", reader, error);
    return j;
}

std::optional<Json> SceneLoader::TryReadJsonFile(const std::string& path, std::string& error) {
    return readFile(path, error);
}

std::size_t SceneLoader::FilesRead() {
    return filesRead.load(std::memory_order_relaxed);
}

void SceneLoader::ReadSceneAhead(const std::string& name) {
    if (SceneManager::BuildIndexOf(name) < 0) return;
    const Engine& e = Engine::Get();
    prefabsAhead().AddScene(e.DataPath("scenes/" + name + ".json"), e.DataPath("prefabs/"));
}

std::optional<Json> SceneLoader::ReadSceneFile(const std::string& file) {
    const std::string path = Engine::Get().DataPath(file);
    std::optional<FileRead> ahead = prefabsAhead().TakeScene(path);
    if (!ahead) return ReadJsonFile(path);
    if (!ahead->data) Log::Errorf("SceneLoader: {}", ahead->error);
    return std::move(ahead->data);
}

void SceneLoader::ReadPrefabsAheadByName(const std::vector<std::string>& names) {
    if (!names.empty()) prefabsAhead().Add(names, Engine::Get().DataPath("prefabs/"));
}

void SceneLoader::ReadPrefabsAhead(const Json& objects) {
    std::vector<std::string> names;
    collectPrefabs(objects, names);
    if (names.empty()) return;
    prefabsAhead().Add(names, Engine::Get().DataPath("prefabs/"));
}

bool SceneLoader::Build(const Json& objects, const std::string& file, Scene* scene, Transform* parent,
                        std::vector<GameObject*>& roots, const std::vector<Ref<Object>>* externals) {
    if (!objects.is_array()) {
        Log::Errorf("SceneLoader: {}: \"objects\" must be an array", file);
        return false;
    }
    std::vector<const Json*> list;
    list.reserve(objects.size());
    for (const Json& j : objects) list.push_back(&j);
    return BuildList(list, file, scene, parent, roots, externals);
}

bool SceneLoader::BuildList(const std::vector<const Json*>& objects, const std::string& file, Scene* scene,
                            Transform* parent, std::vector<GameObject*>& roots,
                            const std::vector<Ref<Object>>* externals) {
    LoadContext ctx;
    ctx.file = file;
    ctx.checkKeys = externals == nullptr;  // a copy of a live object is written by us
    Builder::Walk walk;
    Builder b{ctx, {}, 0, &walk};
    for (const Json* j : objects) {
        GameObject* go = b.build(*j, parent, scene, "");
        b.roots.push_back(go);
    }
    return Conclude(b, externals, roots);
}

bool SceneLoader::Conclude(Builder& b, const std::vector<Ref<Object>>* externals,
                           std::vector<GameObject*>& roots) {
    b.resolve(externals);
    if (!b.ctx.errors.empty()) {
        for (auto& e : b.ctx.errors) Log::Errorf("SceneLoader: {}", e);
        Discard(b.roots);
        return false;
    }
    roots = b.roots;
    return true;
}

// The build's place: a stack of the entries being built, each at its stage, the way the
// recursive build would stand at that point.
struct SceneLoader::Steps::State {
    LoadContext ctx;
    Builder::Walk walk;
    Builder b{ctx, {}, 0, &walk};
    const Json& objects;
    std::size_t nextRoot = 0;
    Scene* scene;
    Transform* parent;
    struct Entry {
        Builder* b;  // the builder of the file the entry stands in
        const Json* j;
        Transform* parent;
        std::string parentPath;
        enum class Stage { Begin, Prefab, Children } stage = Stage::Begin;
        // An instance: the context and builder of its prefab while that is being built.
        std::unique_ptr<LoadContext> subCtx;
        std::unique_ptr<Builder> sub;
        GameObject* go = nullptr;
        std::string path;
        const Json* children = nullptr;
        std::size_t next = 0;
    };
    std::vector<Entry> stack;

    State(const Json& o, Scene* s, Transform* p) : objects(o), scene(s), parent(p) {}

    void push(Builder* builder, const Json* j, Transform* under, std::string parentPath) {
        Entry e;
        e.b = builder, e.j = j, e.parent = under, e.parentPath = std::move(parentPath);
        stack.push_back(std::move(e));
    }

    void openChildren(Entry& e, const Json* children) {
        e.children = children;
        e.stage = Entry::Stage::Children;
        if (children) ++e.b->depth;
    }

    // The top entry is built, as `go`: it goes to the entry it stands in.
    void done(GameObject* go) {
        stack.pop_back();
        if (stack.empty()) {
            b.roots.push_back(go);
            return;
        }
        Entry& e = stack.back();
        if (e.stage != Entry::Stage::Prefab) return;  // a child: nothing waits for it
        GameObject* instance = e.b->finishPrefab(*e.j, go, *e.sub, e.parentPath, e.path);
        e.sub.reset();
        e.subCtx.reset();
        if (!instance) return done(nullptr);
        e.go = instance;
        const Json& j = *e.j;
        openChildren(e, j.contains("children") && j["children"].is_array() ? &j["children"] : nullptr);
    }

    // One stage of the top entry.
    void advance() {
        Entry& e = stack.back();
        Builder& eb = *e.b;
        if (e.stage == Entry::Stage::Children) {
            if (e.children && e.next < e.children->size()) {
                const Json* child = &(*e.children)[e.next++];
                push(&eb, child, e.go->transform(), e.path);
                return;
            }
            if (e.children) --eb.depth;
            return done(e.go);
        }
        if (!eb.enter(*e.j, e.parentPath)) return done(nullptr);
        if (e.j->contains("prefab")) {
            const Json* data = eb.prefabOf(*e.j, e.parentPath);
            if (!data) return done(nullptr);
            e.subCtx = std::make_unique<LoadContext>();
            e.sub = std::make_unique<Builder>(eb.prefabBuilder(*e.j, *e.subCtx));
            e.stage = Entry::Stage::Prefab;
            Builder* sub = e.sub.get();
            push(sub, data, e.parent, "");
            return;
        }
        e.go = eb.beginObject(*e.j, e.parent, scene, e.parentPath, e.path);
        openChildren(e, eb.childrenOf(*e.j));
    }
};

SceneLoader::Steps::Steps(const Json& objects, std::string file, Scene* scene, Transform* parent)
    : state_(std::make_unique<State>(objects, scene, parent)) {
    state_->ctx.file = std::move(file);
    if (!objects.is_array()) Log::Errorf("SceneLoader: {}: \"objects\" must be an array", state_->ctx.file);
}

SceneLoader::Steps::~Steps() = default;

bool SceneLoader::Steps::Step(std::size_t objects) {
    State& s = *state_;
    if (!s.objects.is_array()) return true;
    const std::size_t until = s.walk.objects + std::max<std::size_t>(objects, 1);
    do {
        if (s.stack.empty()) {
            if (s.nextRoot >= s.objects.size()) return true;
            s.push(&s.b, &s.objects[s.nextRoot++], s.parent, "");
        }
        s.advance();
    } while (s.walk.objects < until);
    return s.stack.empty() && s.nextRoot >= s.objects.size();
}

bool SceneLoader::Steps::Finish(std::vector<GameObject*>& roots) {
    State& s = *state_;
    if (!s.objects.is_array()) return false;
    return Conclude(s.b, nullptr, roots);
}

const Json* SceneLoader::PrefabData(const std::string& name) {
    auto& cache = prefabCache();
    auto it = cache.find(name);
    if (it != cache.end()) return &it->second;
    if (name.empty() || name.find("..") != std::string::npos) {
        Log::Errorf("SceneLoader: bad prefab name \"{}\"", name);
        return nullptr;
    }
    const std::string path = Engine::Get().DataPath("prefabs/" + name + ".json");
    if (auto ahead = prefabsAhead().Take(name, path); ahead && *ahead)
        return &(cache[name] = std::move(**ahead));
    auto j = ReadJsonFile(path);
    if (!j) return nullptr;
    prefabsAhead().Known(name);
    return &(cache[name] = std::move(*j));
}

GameObject* SceneLoader::InstantiatePrefab(const std::string& name, Transform* parent, const Vector3* pos,
                                           float angle) {
    const Json* data = PrefabData(name);
    if (!data) return nullptr;
    std::vector<GameObject*> roots;
    // Built straight from the cached data, which is not copied for it.
    if (!BuildList({data}, "prefabs/" + name + ".json", Engine::Get().activeScene(), parent, roots, nullptr))
        return nullptr;
    GameObject* go = roots.front();
    if (pos) {
        go->transform()->set_position(*pos);
        go->transform()->set_angle(angle);
    }
    Engine::Get().awakeAndEnable(go);
    return go;
}

Json SceneLoader::Write(const GameObject* go, LoadContext& ctx) {
    Json j;
    j["name"] = go->name();
    j["tag"] = go->tag();
    j["layer"] = go->layer();
    j["active"] = go->activeSelf();
    Transform* t = go->transform();
    j["position"] = FieldIO<Vector3>::write(t->localPosition(), ctx);
    j["rotation"] = t->localAngle();
    j["scale"] = FieldIO<Vector3>::write(t->localScale(), ctx);
    Json comps = Json::array();
    for (auto& c : go->components()) {
        if (dynamic_cast<Transform*>(c.get())) continue;
        const std::string& tn = c->typeName();
        if (tn.empty()) {
            Log::Warningf("SceneLoader: {} has an unregistered component that a copy leaves out", go->path());
            continue;
        }
        Json cj = Json::object();
        FieldVisitor v(false, cj, ctx);
        c->Reflect(v);
        cj["type"] = tn;
        cj["enabled"] = c->enabled();
        comps.push_back(cj);
    }
    j["components"] = comps;
    Json ch = Json::array();
    for (auto& c : go->children()) ch.push_back(Write(c.get(), ctx));
    j["children"] = ch;
    return j;
}

// A copy of a live object, made straight from the original: every component's Reflect gives
// its values to the copy's Reflect (see CopyContext), in the order a load from the original's
// object data would build and read them, so the copy is the same as one built from that data.
struct SceneLoader::Copier {
    struct Captured {
        const Component* original = nullptr;
        const ComponentTypeInfo* info = nullptr;
        HeldFields fields;
        std::size_t slot = 0;
    };
    struct Node {
        const GameObject* original = nullptr;
        const Transform* transform = nullptr;
        std::vector<Captured> components;
        std::vector<Node> children;
        std::size_t slot = 0;  // the object's; its Transform's is the next one
    };

    // The held values of the whole copy; declared first, so it outlives every holder.
    std::pmr::monotonic_buffer_resource arena{16 * 1024};
    LoadContext source, target;
    CopyContext copy{source, target};
    // Every object and copied component of the original, numbered once; each copy puts its own
    // counterparts at the same numbers, so a link finds its counterpart with one look-up
    // instead of a search of the copy by type name. Sorted by address once the original is
    // taken (see sortSlots), for a binary search.
    std::vector<std::pair<const Object*, std::size_t>> slotOf;
    std::vector<Object*> made;
    Node tree;
    // Outside objects the taking met; copies add their own after these, each copy afresh.
    std::size_t externalsTaken = 0;

    // The copiers of the last few originals, kept with what they took: a list of rows copies
    // its template again on every making, and each making of several lists copies it once per
    // list. Before it is used again a kept copier checks the original against what it holds
    // (see unchanged), and takes it anew when anything differs.
    static constexpr std::size_t kKept = 8;
    static std::vector<std::unique_ptr<Copier>>& kept() {
        thread_local std::vector<std::unique_ptr<Copier>> list;  // the latest used last
        return list;
    }
    // A copier holding `original` as it is now: a kept one when it still matches, else a new
    // one that has just taken it. It is the caller's until it is given back with keep(), so a
    // copy whose waking copies the same original again takes that one on its own.
    static std::unique_ptr<Copier> For(const GameObject* original) {
        auto& list = kept();
        std::unique_ptr<Copier> cp;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)->tree.original != original) continue;
            cp = std::move(*it);
            list.erase(it);
            if (!cp->unchanged(original)) cp.reset();
            break;
        }
        if (!cp) {
            cp = std::make_unique<Copier>();
            cp->take(original);
        }
        return cp;
    }
    static void keep(std::unique_ptr<Copier> cp) {
        auto& list = kept();
        const GameObject* original = cp->tree.original;
        std::erase_if(list, [original](const auto& k) { return k->tree.original == original; });
        if (list.size() >= kKept) list.erase(list.begin());
        list.push_back(std::move(cp));
    }

    void take(const GameObject* original) {
        source.copyRoot = original;
        capture(original, tree);
        sortSlots();
        externalsTaken = source.externals.size();
    }

    // Whether the original is still what was taken: the same objects, Transforms and copied
    // components in the same places, and every field giving the value held for it, links out of
    // it reaching the same outside objects. Only the live original is walked; nothing held is
    // dereferenced before it has been found there again.
    bool unchanged(const GameObject* original) {
        LoadContext probeSource, probeTarget;
        probeSource.copyRoot = original;
        CopyContext probe{probeSource, probeTarget};
        if (!unchanged(original, tree, probe)) return false;
        if (probeSource.externals.size() != externalsTaken) return false;
        for (std::size_t i = 0; i < externalsTaken; ++i)
            if (probeSource.externals[i].get() != source.externals[i].get()) return false;
        return true;
    }
    static bool unchanged(const GameObject* go, Node& node, CopyContext& probe) {
        if (go != node.original || go->transform() != node.transform) return false;
        std::size_t k = 0;
        for (auto& c : go->components()) {
            if (c.get() == go->transform() || c->typeName().empty()) continue;
            if (k == node.components.size() || node.components[k].original != c.get()) return false;
            FieldVisitor v(FieldVisitor::Check{}, node.components[k].fields, probe);
            c->Reflect(v);
            v.finishCapture();
            if (!v.unchanged()) return false;
            ++k;
        }
        if (k != node.components.size() || go->children().size() != node.children.size()) return false;
        for (std::size_t i = 0; i < node.children.size(); ++i)
            if (!unchanged(go->children()[i].get(), node.children[i], probe)) return false;
        return true;
    }

    std::size_t number(const Object* o) {
        const std::size_t n = slotOf.size();
        slotOf.emplace_back(o, n);
        return n;
    }
    static bool before(const std::pair<const Object*, std::size_t>& e, const Object* x) {
        return std::less<const Object*>()(e.first, x);
    }
    void sortSlots() {
        std::sort(slotOf.begin(), slotOf.end(),
                  [](const auto& l, const auto& r) { return before(l, r.first); });
    }
    const std::size_t* slotFor(const Object* o) const {
        auto it = std::lower_bound(slotOf.begin(), slotOf.end(), o, before);
        return it != slotOf.end() && it->first == o ? &it->second : nullptr;
    }

    // Takes every value of the original first, as writing its object data would.
    void capture(const GameObject* go, Node& node) {
        node.original = go;
        node.transform = go->transform();
        node.slot = number(go);
        number(go->transform());
        for (auto& c : go->components()) {
            if (c.get() == go->transform()) continue;
            const std::string& tn = c->typeName();
            if (tn.empty()) {
                Log::Warningf("SceneLoader: {} has an unregistered component that a copy leaves out",
                              go->path());
                continue;
            }
            Captured cap{c.get(), ComponentRegistry::Get().Find(tn), HeldFields(&arena)};
            FieldVisitor v(false, cap.fields, copy);
            c->Reflect(v);
            v.finishCapture();
            cap.slot = number(c.get());
            node.components.push_back(std::move(cap));
        }
        node.children.resize(go->children().size());
        for (std::size_t i = 0; i < go->children().size(); ++i)
            capture(go->children()[i].get(), node.children[i]);
    }

    GameObject* build(Node& node, Transform* parent, Scene* scene, Builder& b) {
        const GameObject* from = node.original;
        GameObject* go = b.createNode(from->name(), parent, scene, node.components.size() + 1);
        go->children_.reserve(node.children.size());
        made[node.slot] = go;
        made[node.slot + 1] = go->transform();
        go->set_tag(from->tag());
        go->set_layer(from->layer());
        go->activeSelf_ = from->activeSelf();
        Transform* t = go->transform();
        const Transform* ft = from->transform();
        t->set_localPosition(ft->localPosition());
        const float angle = ft->localAngle();
        t->set_localAngle(std::isfinite(angle) ? angle : 0.0f);
        t->set_localScale(ft->localScale());
        for (Captured& cap : node.components) {
            if (!cap.info) {
                target.Error("", "unknown component type \"" + cap.original->typeName() + "\"");
                continue;
            }
            Component* c = cap.info->add(go);
            made[cap.slot] = c;
            c->enabled_ = cap.original->enabled();
            copy.owner = go;
            copy.component = &cap.original->typeName();
            FieldVisitor v(true, cap.fields, copy);
            c->Reflect(v);
        }
        for (Node& child : node.children) build(child, go->transform(), scene, b);
        return go;
    }

    // Links into the original go to the counterpart; links to anything the copy does not hold
    // (outside objects, components a copy leaves out) stay as they are.
    void resolve(CopyContext::PendingRef& r) {
        const std::size_t* slot = slotFor(r.original);
        if (!slot) {
            r.assign(r.original);
            return;
        }
        Object* x = made[*slot];
        if (x && r.assign(x)) return;
        if (auto* node = dynamic_cast<GameObject*>(x)) {
            for (auto& c : node->components_)
                if (r.assign(c.get())) return;
            fail(r, "\"" + node->name() + "\" has no component of the kind this field needs");
            return;
        }
        fail(r, "the copy has no counterpart of the right kind");
    }

    void fail(const CopyContext::PendingRef& r, const std::string& what) {
        target.errors.push_back(target.file + ": " + (r.owner ? r.owner->path() : std::string()) +
                                (r.component ? ": " + *r.component : std::string()) + "." +
                                std::string(r.field) + ": " + what);
    }
};

void SceneLoader::ClearCache() {
    prefabsAhead().Discard();
    prefabCache().clear();
    Copier::kept().clear();
}

GameObject* SceneLoader::Clone(const GameObject* original, Transform* parent, const Vector3* pos,
                               float angle) {
    std::vector<GameObject*> made = CloneMany(original, parent, 1, pos, angle);
    return made.empty() ? nullptr : made.front();
}

std::vector<GameObject*> SceneLoader::CloneMany(const GameObject* original, Transform* parent,
                                                std::size_t count, const Vector3* pos, float angle) {
    std::vector<GameObject*> made;
    if (count == 0) return made;
    if (!original || original->isDestroyed()) {
        Log::Error("SceneLoader: cannot copy a destroyed object");
        return made;
    }
    made.reserve(count);
    // The original's values are taken once; every copy reads them back, so a row list of the
    // same template does not walk the template again for each row, and a later list of it does
    // not take it again while it is unchanged.
    std::unique_ptr<Copier> kept = Copier::For(original);
    Copier& cp = *kept;
    const std::string file = "copy of " + original->path();
    const std::string name = original->name() + "(Clone)";
    for (std::size_t k = 0; k < count; ++k) {
        cp.target = LoadContext{};
        cp.target.file = file;
        cp.target.checkKeys = false;  // a copy of a live object is written by us
        cp.copy.refs.clear();
        cp.source.externals.resize(cp.externalsTaken);
        cp.made.assign(cp.slotOf.size(), nullptr);
        Scene* scene = parent ? parent->gameObject()->scene() : Engine::Get().activeScene();
        Builder::Walk walk;
        Builder b{cp.target, {}, 0, &walk};
        GameObject* go = cp.build(cp.tree, parent, scene, b);
        for (auto& r : cp.copy.refs) cp.resolve(r);
        // Fields copied through their JSON form left links as paths from the copy's root.
        b.roots.push_back(go);
        b.resolve(&cp.source.externals);
        if (!cp.target.errors.empty()) {
            for (auto& e : cp.target.errors) Log::Errorf("SceneLoader: {}", e);
            Discard(b.roots);
            break;  // the next copy would fail the same way
        }
        go->set_name(name);
        if (pos) {
            go->transform()->set_position(*pos);
            go->transform()->set_angle(angle);
        }
        Engine::Get().awakeAndEnable(go);
        made.push_back(go);
    }
    Copier::keep(std::move(kept));
    return made;
}

}  // namespace engine
