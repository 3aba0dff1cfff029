#pragma once
// Where the native side delivers its messages: the operation it calls on the scene object that
// the game's SDK bridge keeps under this name. Both names are part of the wire contract with the
// publisher's SDK (including the spelling), so they must not be "corrected".
#include <string_view>

namespace pc {

inline constexpr std::string_view kNativeReceiverObject = "KobReceive";
inline constexpr std::string_view kNativeReceiveOperation = "recieveMessageFromAndroid";

}  // namespace pc
