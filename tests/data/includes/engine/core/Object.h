#pragma once
// Reaches up to render: with Camera.h including it back, core and render loop.
#include "engine/render/Camera.h"
