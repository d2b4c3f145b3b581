#pragma once
// The game save record, loaded so that a damaged record never locks the player out.
#include "common/data/GameSaveData.h"

namespace Project::Game {

// The cached or stored record. One that cannot be read or deciphered is logged, its storage
// file is copied aside as "<file>.damaged-<UTC time>", and play goes on with the stored-settings
// backup when that deciphers, otherwise with a cleared record; the result is saved at once.
Common::SaveData::GameSaveData& LoadGameSaveData(Common::SaveData::SaveDataStore& store);

}  // namespace Project::Game
