#pragma once
// The game save record, loaded so that a damaged record never locks the player out, and saved
// so that a failed write is told to the player rather than lost in the log.
#include "common/data/GameSaveData.h"

namespace Project::Game {

// The cached or stored record. One that cannot be read or deciphered is logged and marked for
// the storage layer's damaged copy, and play goes on from the newest complete record that an
// interrupted save left behind, else the stored-settings backup, else a cleared record; the
// result is saved at once and the player is told what the save went back to. A first run whose
// cleared record cannot be written plays on from memory.
Common::SaveData::GameSaveData& LoadGameSaveData(Common::SaveData::SaveDataStore& store);

// Writes the loaded record. A failure is logged and, once per run, shown to the player with
// its reason; the record in memory keeps its value.
void SaveGameSaveData(Common::SaveData::SaveDataStore& store);

}  // namespace Project::Game
