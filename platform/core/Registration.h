#pragma once
// Include in the source file that registers a class with PC_REGISTER_TYPE.
#include "platform/core/TypeRegistry.h"
#include "platform/scene/FieldCodec.h"
