/*
 * Asks the world to keep the object as soon as it awakes.
 */
#include "app/SystemBack.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace game {

void SystemBack::awake() { world().keepAcrossLoads(object()); }

PC_REGISTER_TYPE(SystemBack, [](pc::TypeBuilder<SystemBack>&) {});

}  // namespace game
