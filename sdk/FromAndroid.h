#pragma once
// Types of the messages the native SDK sends back (platform/host/WireProtocol.h defines them for
// both sides of the bridge).
#include "platform/host/WireProtocol.h"

namespace game {

using FromAndroid = pc::wire::Message;

inline constexpr int kFromAndroidFirst = pc::wire::kFirstMessage;
inline constexpr int kFromAndroidLast = pc::wire::kLastMessage;

}  // namespace game
