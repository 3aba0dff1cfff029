#pragma once
// Reads ahead, in the frames before a scene switch, what loading a scene file will read: its
// description and templates, the data assets its fields name and what theirs name, and the state
// machines and clips of every object and template. Each asset is one step; the frames run steps
// for about kBudgetSeconds by the clock each (at least one step), after the frame's other work.
// What is read lands in the assets kept for the process (SharedAssetStore), where the switch
// finds it, so the switch itself builds without reading. A scene load drops the steps not run:
// the new scene's first frames are the switch's own.
//
// Nothing a step does is seen by the game: failures are left for the load itself to report.
//
//   if (auto* ahead = pc::ScenePrefetch::of(world())) ahead->scene("SelectMinigame");
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/assets/AssetCache.h"
#include "platform/assets/DataAsset.h"
#include "platform/core/EngineSystem.h"

namespace pc {

class Json;
class ObjectTemplate;
struct ObjectDescription;
class TypeInfo;
class World;

class ScenePrefetch : public EngineSystem {
 public:
  static constexpr double kBudgetSeconds = 0.0005;

  explicit ScenePrefetch(World& world) : world_(world) {}
  // The world's, or null (a world without the engine's systems).
  static ScenePrefetch* of(World& world);

  // Starts reading ahead for the scene file of `name`; nothing for a name that is no scene file.
  void scene(std::string_view name);
  // Steps still to run.
  std::size_t pending() const { return steps_.size() + last_.size(); }
  // Runs every step now (tests).
  void finish();

  // For field readers (FieldPrefetch): an asset a value names.
  template <class A>
  void asset(const std::string& path) {
    if constexpr (std::is_same_v<A, ObjectTemplate>)
      objectTemplate(path);
    else if constexpr (std::is_base_of_v<DataAsset, A>)
      dataAsset(path);
    else if (AssetCache::keptForProcess<A>())  // the others would be read again at the switch
      plain(path, [](AssetCache& assets, const std::string& p) { (void)assets.template get<A>(p); });
  }

  void lateUpdate(World& world, float dt) override;
  void beforeSceneUnload(World&) override {
    steps_.clear();
    last_.clear();
  }

 private:
  void objectTemplate(const std::string& path);
  void dataAsset(const std::string& path);
  void plain(const std::string& path, void (*load)(AssetCache&, const std::string&));
  // Asks for what the fields of `d`, its templates and its children name.
  void walk(const ObjectDescription& d);
  void fields(const Json& fields, const TypeInfo& type);
  bool firstTime(const std::string& what) { return asked_.insert(what).second; }

  World& world_;
  void runOne();

  std::deque<std::function<void()>> steps_;
  std::vector<std::function<void()>> last_;  // data assets, made once the reads are done
  std::set<std::string> asked_;              // "kind:path" asked for since the last scene(), each once
};

}  // namespace pc
