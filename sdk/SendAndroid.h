#pragma once
// Request codes the game sends to the native SDK (platform/host/WireProtocol.h defines them for
// both sides of the bridge).
#include "platform/host/WireProtocol.h"

namespace game {

using SendAndroid = pc::wire::Request;

}  // namespace game
