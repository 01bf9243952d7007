#pragma once

// What a .cpp includes to register its type with RW_REFLECT and to use the generic operations.
#include "platform/reflect/Reflection.h"
#include "platform/reflect/TypeBuilder.h"
