#pragma once
// Sets the text of the Text component at a path below an object, the way the home scene's
// pages and the parental gate fill their labels: a missing object or text is logged as
// "WHO: no text at 'ROOT/PATH'" and nothing else happens.
#include <string>
#include <string_view>

namespace pc {
class SceneObject;
}

namespace game {

// False (logged) when there is no text at that path.
bool SetTextAt(pc::SceneObject& root, std::string_view path, std::string text, std::string_view who);

}  // namespace game
