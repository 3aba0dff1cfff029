#include "app/SystemBack.h"

#include "platform/Registration.h"
#include "platform/World.h"

namespace game {

void SystemBack::awake() { world().keepAcrossLoads(object()); }

PC_REGISTER_TYPE(SystemBack, [](pc::TypeBuilder<SystemBack>&) {});

}  // namespace game
