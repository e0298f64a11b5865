#pragma once
// Builds objects from scene and prefab data, and copies live objects.
//
// Object data:
//   {"name": "Tug", "tag": "Ship", "layer": 8, "active": true,
//    "position": [x, y, z], "rotation": degrees, "scale": [x, y, z],
//    "components": [{"type": "ShipController", "enabled": true, "speed": 3, ...}],
//    "children": [ ... ]}
// or an instance of a prefab with overrides:
//   {"prefab": "ships/tug_1", "name": "Tug", "position": [...],
//    "fields": {"ShipController": {"speed": 4}}}
// Links to objects are paths from the file's roots ("Canvas/Panel/Button"), with
// ":Type" to pick a component ("Canvas/Panel/Button:Button").
// A scene file is {"objects": [ ... ]}; a prefab file is one object.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Fields.h"
#include "platform/Scene.h"

namespace engine {

class SceneLoader {
  public:
    // Builds the objects of `objects` (an array) under parent, or as roots of scene.
    // Nothing is awake when it returns; on any error every built object is discarded, the
    // errors are logged and false is returned.
    static bool Build(const Json& objects, const std::string& file, Scene* scene, Transform* parent,
                      std::vector<GameObject*>& roots, const std::vector<Ref<Object>>* externals = nullptr);

    // Limits on what any data file may hold: its size, how deep its JSON nests, and how deep
    // objects nest (children and prefab instances together). Each has its own error line.
    static constexpr std::size_t kMaxFileBytes = 32u << 20;
    static constexpr int kMaxJsonDepth = 128;
    static constexpr int kMaxObjectDepth = 48;
    static constexpr std::size_t kMaxObjects = 100000;
    // Layers are numbered 0 to 31.
    static constexpr int kLayerCount = 32;

    // Parses a JSON file; logs and returns nullopt on a missing, broken, oversized or too deeply
    // nested file. `reader` starts the log line, so an error names the reader that asked.
    static std::optional<Json> ReadJsonFile(const std::string& path,
                                            const std::string& reader = "SceneLoader");
    // The same without a log line: why the file cannot be used is put in `error`, which is the
    // text ReadJsonFile logs after the reader's name.
    static std::optional<Json> TryReadJsonFile(const std::string& path, std::string& error);
    // The same for a text already in memory; `name` stands for it in the log line.
    static std::optional<Json> ParseJsonText(std::string_view text, const std::string& name,
                                             const std::string& reader = "SceneLoader");
    // Data files read so far (by the calls above and the reading ahead below), on any thread.
    static std::size_t FilesRead();

    // Prefabs from data/prefabs/NAME.json (parsed once and cached).
    static const Json* PrefabData(const std::string& name);
    // Starts reading, on a worker thread, the prefab files that a scene's object entries
    // instance (and those they instance), so that the build meeting them finds them parsed.
    // What a build gets, and logs, is the same as without it.
    static void ReadPrefabsAhead(const Json& objects);
    // The same for the prefabs `names` (and those they instance).
    static void ReadPrefabsAheadByName(const std::vector<std::string>& names);
    // The same for the objects of the scene `name` of the build list (nothing for a name that
    // is not in it), whose file the worker reads first. A scene queued or read already is not
    // read again; what reading it gives is kept for ReadSceneFile, and a failure is left to it.
    static void ReadSceneAhead(const std::string& name);
    // Reads the scene file `file` (a data path) as ReadJsonFile does, logging the same on a
    // failure; a file ReadSceneAhead has read, or is reading, is taken from it instead.
    static std::optional<Json> ReadSceneFile(const std::string& file);
    static GameObject* InstantiatePrefab(const std::string& name, Transform* parent, const Vector3* pos,
                                         float angle);
    static GameObject* Clone(const GameObject* original, Transform* parent, const Vector3* pos, float angle);
    // `count` copies of one original under parent, each woken as soon as it is made, the way
    // `count` calls of Clone would make them, except that every copy takes the original as it
    // was before the first one: what waking a copy does to the original reaches no copy.
    // Stops at the first copy that fails (logged); returns the copies made.
    static std::vector<GameObject*> CloneMany(const GameObject* original, Transform* parent,
                                              std::size_t count, const Vector3* pos = nullptr,
                                              float angle = 0);

    // A Build done a little at a time, so that a large scene does not hold one frame for long:
    // each Step builds about `objects` more objects (at least one entry), in the order one Build
    // builds them and with what it gives them, until Step reports that everything is built;
    // Finish then links them as Build does. `objects` (the array) must outlive the steps.
    class Steps {
      public:
        Steps(const Json& objects, std::string file, Scene* scene, Transform* parent = nullptr);
        ~Steps();
        Steps(const Steps&) = delete;
        Steps& operator=(const Steps&) = delete;
        // True once every object is built.
        bool Step(std::size_t objects);
        // After the last step: true with the roots built, or false (logged, every built object
        // discarded) on any error, as Build.
        bool Finish(std::vector<GameObject*>& roots);

      private:
        struct State;
        std::unique_ptr<State> state_;
    };

    // Writes a live object (and its children) as object data.
    static Json Write(const GameObject* go, LoadContext& ctx);
    static void ClearCache();

  private:
    struct Builder;
    struct Copier;
    static void Discard(const std::vector<GameObject*>& built);
    // Links what a builder built and reports its errors; false (the objects discarded) on any.
    static bool Conclude(Builder& b, const std::vector<Ref<Object>>* externals,
                         std::vector<GameObject*>& roots);
    static bool BuildList(const std::vector<const Json*>& objects, const std::string& file, Scene* scene,
                          Transform* parent, std::vector<GameObject*>& roots,
                          const std::vector<Ref<Object>>* externals);
};

}  // namespace engine
