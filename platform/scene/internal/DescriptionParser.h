#pragma once
// Checks the JSON of a scene or template file and turns it into object descriptions: every key
// known, every component type and field name registered, every template loadable. Field values
// are left for the builder, which reads them into the live components.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Result.h"
#include "platform/scene/ObjectDescription.h"

namespace pc {

class AssetCache;
class Json;

class DescriptionParser {
 public:
  // `file` names the file in messages; templates are loaded through `assets`.
  DescriptionParser(std::string file, AssetCache& assets) : file_(std::move(file)), assets_(assets) {}

  // A scene file: {"objects": [object...]}.
  Result<std::vector<ObjectDescription>> parseScene(const Json& document);
  // One object, or a template instance {"template": path, ...overrides}.
  Result<ObjectDescription> parseObject(const Json& object);

 private:
  Status object(const Json& j, const std::string& parentPath, const std::string& label, ObjectDescription& out);
  Status instance(const Json& j, const std::string& parentPath, ObjectDescription& out);
  // An object's own properties: its identity (name, tag, layer, flags), transform and rectangle.
  Status properties(const Json& j, ObjectDescription& out);
  Status identity(const Json& j, ObjectDescription& out);
  Status transform(const Json& j, ObjectDescription& out);
  Status rect(const Json& rect, ObjectDescription& out);
  Status component(const Json& j, ComponentDescription& out);
  Status overrides(const Json& fields, ObjectDescription& out);
  Status fail(const std::string& path, const std::string& detail) const;

  std::string file_;
  AssetCache& assets_;
};

}  // namespace pc
