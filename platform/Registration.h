#pragma once
// Include in the source file that registers a class with PC_REGISTER_TYPE.
#include "platform/FieldCodec.h"
#include "platform/TypeRegistry.h"
