#include "app/TextAt.h"

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace game {

bool SetTextAt(pc::SceneObject& root, std::string_view path, std::string text, std::string_view who) {
  pc::SceneObject* o = root.find(path);
  pc::Text* t = o ? o->getComponent<pc::Text>() : nullptr;
  if (!t) {
    pc::Log::error(std::string(who) + ": no text at '" + root.path() + "/" + std::string(path) + "'");
    return false;
  }
  t->setText(std::move(text));
  return true;
}

}  // namespace game
