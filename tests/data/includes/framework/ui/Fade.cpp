// The framework reaching into the game: an upward include.
#include "game/scene/Director.h"
