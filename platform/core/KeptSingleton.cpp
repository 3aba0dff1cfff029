#include "platform/core/KeptSingleton.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace pc {

bool claimKeptSingleton(Component& self, const Component* winner, std::string_view secondCopy) {
  if (winner && winner != &self) {
    Log::warning(std::string(secondCopy) + " on '" + self.object().path() + "' was destroyed; the one on '" +
                 winner->object().path() + "' stays");
    self.setEnabled(false);
    self.object().setActive(false);
    self.world().destroy(&self.object());
    return false;
  }
  // Only whole trees outlive a load: kept where it is, it would keep its scene's root (a whole
  // canvas) alive with it.
  if (self.object().parent()) self.object().setParent(nullptr, true);
  self.world().keepAcrossLoads(self.object());
  return true;
}

}  // namespace pc
