#pragma once
// Includes a layer below its own: no fault.
#include "engine/core/Object.h"
