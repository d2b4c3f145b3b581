/*
 * Turns addresses into shared, counted assets. A load resolves its address to a file, reads the
 * bytes in the background, and is finished on the calling thread, where a loader chosen by file
 * suffix builds the asset or a cached one is reused. Handles are thin pointers to a shared
 * operation that holds the asset; the cache holds weak references only. Asynchronous loads and
 * deferred calls wait in two queues that the frame loop empties through DeliverCompletions, while
 * LoadSync and WaitForCompletion finish a load at once. Init sets the content directory that
 * addresses resolve against, so it comes before any load.
 */
#include "engine/assets/Assets.h"

#include <future>
#include <map>
#include <set>
#include <vector>

#include "engine/platform/Background.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace Engine {

// Asset names this class as a friend, which lets the code here write the private address.
class AssetCache {
 public:
  static void SetAddress(Asset& a, const std::string& address) { a._address = address; }
};

namespace detail {

struct CacheEntry {
  std::unique_ptr<Asset> asset;
  // Counts finished operations not yet released. The shared_ptr in each LoadOp is what keeps the
  // asset alive; this number decides when the cache entry is dropped and is what RefCount reports.
  int refs = 0;
};

struct LoadOp {
  std::string address;
  std::filesystem::path file;
  std::future<std::string> read;  // the file's bytes; throws on a read error
  // True while `read` holds a result nobody has taken. A future's get() may be called only once,
  // so this is tested before each get().
  bool reading = false;
  LoadStatus status = LoadStatus::None;
  std::string error;
  std::shared_ptr<CacheEntry> entry;
  // Lives in the shared operation, so releasing one copy of a handle releases all its copies.
  bool released = false;
  std::function<void(LoadHandle)> done;
};

}  // namespace detail

struct AssetsAccess {
  static LoadHandle Wrap(std::shared_ptr<detail::LoadOp> op) {
    LoadHandle h;
    h._op = std::move(op);
    return h;
  }
  static const std::shared_ptr<detail::LoadOp>& Op(const LoadHandle& h) { return h._op; }
};

namespace {

// Has no lock. The background reads call only ReadAll, which doesn't touch it.
struct State {
  std::filesystem::path contentDir;
  std::map<std::string, AssetLoader> loaders;
  // Weak, so the cache never keeps an asset loaded. Lookups with operator[] leave empty entries
  // behind for addresses that failed, so presence in the map doesn't mean loaded.
  std::map<std::string, std::weak_ptr<detail::CacheEntry>> cache;
  std::vector<std::shared_ptr<detail::LoadOp>> pending;
  std::vector<std::function<void()>> deferred;
  std::set<std::string> failuresLogged;
};

State& S() {
  static State s;
  return s;
}

// Each kind of content file is read up to its own cap.
std::string ReadAll(const std::filesystem::path& file) {
  const std::string suffix = file.extension().string();
  Files::Kind kind = Files::Kind::Content;
  if (suffix == ".png") kind = Files::Kind::Image;
  if (suffix == ".wav" || suffix == ".ogg") kind = Files::Kind::Sound;
  if (suffix == ".glb") kind = Files::Kind::Model;
  return Files::Read(file, kind);
}

// Compares whole path parts: "Stages/../x" is refused, while "Stages/a..b" passes.
bool SafeAddress(const std::string& address) {
  if (address.empty() || address.front() == '/' || address.find('\\') != std::string::npos ||
      address.find('\0') != std::string::npos)
    return false;
  for (auto& part : std::filesystem::path(address))
    if (part == "..") return false;
  return true;
}

// Builds (or reuses) the asset once the bytes are in.
void Finish(detail::LoadOp& op) {
  if (op.status != LoadStatus::None) return;
  State& s = S();
  // Two loads of one address can both start reading before either is built. The first to finish
  // fills the cache; the second lands here, discards its bytes and shares the same asset.
  if (auto cached = s.cache[op.address].lock()) {
    if (op.reading) {
      try {
        op.read.get();
      } catch (...) {
      }
    }
    op.entry = cached;
  } else if (!op.reading) {
    op.error = "No asset at address '" + op.address + "'.";
  } else {
    std::string bytes;
    try {
      bytes = op.read.get();
    } catch (const std::exception& e) {
      op.error = e.what();
    }
    if (op.error.empty()) {
      // The suffix comes from the resolved file, as the address may have left it out. A suffix
      // without a loader gives a TextAsset.
      const std::string suffix = op.file.extension().string();
      auto it = s.loaders.find(suffix);
      std::unique_ptr<Asset> asset;
      if (it != s.loaders.end()) {
        asset = it->second(op.address, bytes, op.error);
      } else {
        auto text = std::make_unique<TextAsset>();
        text->text = std::move(bytes);
        asset = std::move(text);
      }
      if (asset) {
        AssetCache::SetAddress(*asset, op.address);
        op.entry = std::make_shared<detail::CacheEntry>();
        op.entry->asset = std::move(asset);
        s.cache[op.address] = op.entry;
      } else if (op.error.empty()) {
        op.error = "The loader built nothing.";
      }
    }
  }
  op.reading = false;
  if (op.entry) {
    // Each successful operation adds one reference, which its Release takes back. Two loads of one
    // address give 2; the first Release leaves 1 and the asset stays.
    op.entry->refs += 1;
    op.status = LoadStatus::Succeeded;
  } else {
    op.status = LoadStatus::Failed;
    Assets::ReportFailure(op.address, op.error);
  }
}

void Deliver(const std::shared_ptr<detail::LoadOp>& op) {
  Finish(*op);
  // The callback is moved out before it runs, so a second Deliver of the same operation, for
  // instance after WaitForCompletion inside another callback, calls nothing.
  if (auto done = std::move(op->done)) {
    op->done = nullptr;
    done(AssetsAccess::Wrap(op));
  }
}

std::shared_ptr<detail::LoadOp> Begin(const std::string& address) {
  auto op = std::make_shared<detail::LoadOp>();
  op->address = address;
  op->file = Assets::Resolve(address);
  if (!S().cache[address].lock() && !op->file.empty()) {
    op->reading = true;
    // The lambda owns a copy of the path, so the worker never touches the operation.
    op->read = RunInBackground([file = op->file] { return ReadAll(file); });
  }
  return op;
}

}  // namespace

bool LoadHandle::IsDone() const {
  return _op && _op->status != LoadStatus::None;
}
LoadStatus LoadHandle::Status() const {
  return _op ? _op->status : LoadStatus::None;
}
const std::string& LoadHandle::address() const {
  // The function returns a reference, so an empty handle needs a string that outlives the call.
  static const std::string none;
  return _op ? _op->address : none;
}
const std::string& LoadHandle::error() const {
  static const std::string none;
  return _op ? _op->error : none;
}
Asset* LoadHandle::Result() const {
  return (_op && _op->entry && !_op->released) ? _op->entry->asset.get() : nullptr;
}

void LoadHandle::WaitForCompletion() {
  if (!_op || _op->status != LoadStatus::None) return;
  auto& pending = S().pending;
  // Leaves the queue before delivery, since the callback may itself queue loads and change this
  // vector.
  std::erase(pending, _op);
  Deliver(_op);
}

void LoadHandle::Release() {
  if (!_op || _op->released) return;
  _op->released = true;
  if (_op->status == LoadStatus::None) {
    // Released before it finished: it will never be delivered.
    std::erase(S().pending, _op);
    // Waits for the worker to end its read; the bytes or the error are dropped.
    if (_op->reading) {
      try {
        _op->read.get();
      } catch (...) {
      }
    }
    _op->status = LoadStatus::Failed;
    _op->error = "released before completion";
    return;
  }
  if (_op->entry) {
    _op->entry->refs -= 1;
    if (_op->entry->refs <= 0) S().cache.erase(_op->address);
    _op->entry.reset();
  }
}

namespace Assets {

void Init(const std::filesystem::path& contentDir) {
  // Registered loaders survive, so they may be registered before or after this call.
  State& s = S();
  s.contentDir = contentDir;
  s.cache.clear();
  s.pending.clear();
  s.deferred.clear();
  s.failuresLogged.clear();
}

void Shutdown() {
  State& s = S();
  // Waits for each running read before the queue goes; the callbacks are not called.
  for (auto& op : s.pending)
    if (op->reading) {
      try {
        op->read.get();
      } catch (...) {
      }
    }
  s.pending.clear();
  s.deferred.clear();
  s.cache.clear();
}

const std::filesystem::path& ContentDir() {
  return S().contentDir;
}

std::filesystem::path Resolve(const std::string& address) {
  if (!SafeAddress(address)) return {};
  // Tried in order and the first match wins: "Timelines/Click" finds Click.scene before
  // Click.asset, and an exact file name before both. A ".glb" file isn't covered and needs its
  // suffix written out.
  static const char* const kSuffixes[] = {"",      ".scene", ".prefab", ".asset", ".anim",
                                          ".json", ".txt",   ".wav",    ".ogg",   ".png"};
  const std::filesystem::path base = S().contentDir / address;
  for (const char* suffix : kSuffixes) {
    std::filesystem::path p = base;
    p += suffix;
    // Anything but a folder: the reader then tells what is wrong with one that is no file.
    std::error_code ec;
    // symlink_status doesn't follow links, so a dangling link counts as found and the read reports
    // the error.
    if (std::filesystem::exists(std::filesystem::symlink_status(p, ec)) &&
        !std::filesystem::is_directory(std::filesystem::status(p, ec)))
      return p;
  }
  return {};
}

bool Exists(const std::string& address) {
  return !Resolve(address).empty();
}

void ReportFailure(const std::string& address, const std::string& error) {
  if (S().failuresLogged.insert(address).second)
    Log::Error("Loading '{}' failed: {}", address, error);
}

void RegisterLoader(const std::string& suffix, AssetLoader loader) {
  S().loaders[suffix] = std::move(loader);
}

AssetLoader FindLoader(const std::string& suffix) {
  const auto it = S().loaders.find(suffix);
  return it == S().loaders.end() ? AssetLoader{} : it->second;
}

LoadHandle LoadAsync(const std::string& address, std::function<void(LoadHandle)> done) {
  auto op = Begin(address);
  op->done = std::move(done);
  S().pending.push_back(op);
  return AssetsAccess::Wrap(op);
}

// Never enters the pending queue; failure shows in the handle's status and error.
LoadHandle LoadSync(const std::string& address) {
  auto op = Begin(address);
  Finish(*op);
  return AssetsAccess::Wrap(op);
}

int RefCount(const std::string& address) {
  auto it = S().cache.find(address);
  if (it == S().cache.end()) return 0;
  auto e = it->second.lock();
  return e ? e->refs : 0;
}

int LoadedCount() {
  int n = 0;
  for (auto& [addr, w] : S().cache)
    if (!w.expired()) ++n;
  return n;
}

// Bypasses the cache and the loaders. The text passed to `done` is a local, valid only during the
// callback.
void ReadTextAsync(const std::string& address,
                   std::function<void(const std::string* text, const std::string& error)> done) {
  const std::filesystem::path file = Resolve(address);
  if (file.empty()) {
    const std::string error = fmt::format("No asset at address '{}'.", address);
    Log::Error("{}", error);
    Defer([done, error] { done(nullptr, error); });
    return;
  }
  // std::function needs a copyable callable and a future can only be moved, hence the shared_ptr.
  auto fut =
      std::make_shared<std::future<std::string>>(RunInBackground([file] { return ReadAll(file); }));
  Defer([fut, done, address] {
    std::string text;
    try {
      text = fut->get();
    } catch (const std::exception& e) {
      const std::string error = fmt::format("Reading '{}' failed: {}", address, e.what());
      Log::Error("{}", error);
      done(nullptr, error);
      return;
    }
    done(&text, "");
  });
}

void Defer(std::function<void()> f) {
  S().deferred.push_back(std::move(f));
}

// Blocks on any queued read that is still running. Load callbacks run first, in request order,
// then the deferred calls.
void DeliverCompletions() {
  State& s = S();
  // Work queued by these callbacks waits for the next frame.
  auto pending = std::move(s.pending);
  s.pending.clear();
  auto deferred = std::move(s.deferred);
  s.deferred.clear();
  for (auto& op : pending) Deliver(op);
  for (auto& f : deferred) f();
}

// Counts deferred calls as well as loads; a batch being delivered has already left both queues.
int PendingCount() {
  return static_cast<int>(S().pending.size() + S().deferred.size());
}

}  // namespace Assets
}  // namespace Engine
