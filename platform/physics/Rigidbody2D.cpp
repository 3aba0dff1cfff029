#include "platform/physics/Rigidbody2D.h"

#include "platform/core/Registration.h"

namespace pc {

// The physics reads `simulated` at every step and query, so a value set by a scene description,
// copied with its object or changed through setSimulated all take effect the same way.
PC_REGISTER_TYPE(Rigidbody2D, [](TypeBuilder<Rigidbody2D>& t) { t.field("simulated", &Rigidbody2D::simulated); });

}  // namespace pc
