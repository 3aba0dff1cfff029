/*
 * Finds the Text through a Guard labelled with the caller's name, and returns whether there was
 * one to set.
 */
#include "app/TextAt.h"

#include "platform/core/Guard.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace game {

bool SetTextAt(pc::SceneObject& root, std::string_view path, std::string text, std::string_view who) {
  pc::Text* t = pc::Guard(who).component<pc::Text>(&root, path);
  if (!t) return false;
  t->setText(std::move(text));
  return true;
}

}  // namespace game
