#pragma once
#include "engine/core/Object.h"
