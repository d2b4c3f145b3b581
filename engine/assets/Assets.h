#pragma once
/// \file
/// The asset address system. An address such as "Stages/Stage_0001" or
/// "MasterData/StageData.txt" names a file under the content directory (the
/// suffix may be left out). Loads read the file on a worker thread; the
/// completion callback always runs on the main thread, in a later frame.
/// Loaded assets are shared and reference counted per address; each handle
/// holds one reference until it is released.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"

namespace Engine {

enum class LoadStatus { None, Succeeded, Failed };

namespace detail {
struct LoadOp;
}

class LoadHandle {
 public:
  LoadHandle() = default;
  bool IsValid() const { return _op != nullptr; }
  bool IsDone() const;
  LoadStatus Status() const;
  const std::string& address() const;
  const std::string& error() const;
  Asset* Result() const;
  template <class T>
  T* As() const {
    return dynamic_cast<T*>(Result());
  }
  // Blocks until the file is read and the asset built, delivering the callback now.
  void WaitForCompletion();
  // Drops this handle's reference; the asset is freed when no handle holds it.
  void Release();
  bool operator==(const LoadHandle& o) const { return _op == o._op; }

 private:
  friend struct AssetsAccess;
  std::shared_ptr<detail::LoadOp> _op;
};

// Builds an asset from a file's bytes; returns null and sets `error` on failure.
using AssetLoader = std::function<std::unique_ptr<Asset>(
    const std::string& address, const std::string& bytes, std::string& error)>;

namespace Assets {

void Init(const std::filesystem::path& contentDir);
void Shutdown();
const std::filesystem::path& ContentDir();

// The file an address names, or empty when there is none (or the address
// tries to leave the content directory).
std::filesystem::path Resolve(const std::string& address);
bool Exists(const std::string& address);
// Logs that the address could not be loaded, once a run for each address.
void ReportFailure(const std::string& address, const std::string& error);

// Loaders by file suffix (".prefab", ".asset", ".png", ...).
void RegisterLoader(const std::string& suffix, AssetLoader loader);
// The loader a file with this suffix is built by; empty when none is registered.
AssetLoader FindLoader(const std::string& suffix);

LoadHandle LoadAsync(const std::string& address, std::function<void(LoadHandle)> done = {});
// Loads now; the handle is done when this returns.
LoadHandle LoadSync(const std::string& address);
// References currently held on an address (0 when not loaded).
int RefCount(const std::string& address);
int LoadedCount();

// Reads a file's text off the main thread; `done` gets null and the logged reason when it failed.
void ReadTextAsync(const std::string& address,
                   std::function<void(const std::string* text, const std::string& error)> done);
// Runs `f` on the main thread at the next delivery point (never inside this call).
void Defer(std::function<void()> f);

// Called by the frame loop: runs the callbacks of loads that finished.
void DeliverCompletions();
// Loads requested and not yet delivered.
int PendingCount();

}  // namespace Assets
}  // namespace Engine
