#pragma once
/// \file
/// Makes the data directory's latest writes outlast the process. On the desktop
/// the file system already holds them (writes are flushed); in the browser the
/// directory lives in memory and is copied to IndexedDB here.
namespace Engine {

void PersistDataDir();

}  // namespace Engine
