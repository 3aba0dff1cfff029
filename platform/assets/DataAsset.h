#pragma once
// A data asset: a registered class whose fields come from a file under assets/ (a pet list,
// the selection data). Loaded once per world and shared by every field that names its path.
#include "platform/core/Reflected.h"

namespace pc {

class DataAsset : public Reflected {};

}  // namespace pc
