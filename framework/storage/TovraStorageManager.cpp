/*
 * Reads and writes small files of tagged values through a cache that lives for the whole process.
 * Loading runs from path to text to JSON to a list, and the list then stays in the cache, where
 * lookups and changes use it; saving turns the whole list back into text and replaces the file.
 * Two sets of file names stand beside the cached lists: one makes the next save put the old bytes
 * aside first, the other answers whether something could not be read. The last part turns
 * exceptions into short reasons. No lock guards this shared state, so callers must not use it from
 * several threads at once.
 */
#include "framework/storage/TovraStorageManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/platform/BoundedJson.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/StoredSettings.h"

namespace {

namespace fs = std::filesystem;

struct Cache {
  std::map<std::string, TovraStorageManager::DataSetList> dataSetDictionary;
  // Files found unreadable: their bytes are kept aside before the first write
  // replaces them, so a damaged save can still be recovered by hand.
  std::set<std::string> damaged;
  // Files found unreadable, or holding an unreadable setting, since the last Reset.
  std::set<std::string> unreadable;
};

// Built on first call, so it is ready even when another static initialiser asks for it.
Cache& C() {
  static Cache c;
  return c;
}

// Every field has a fixed width, from year down to second, so sorting these texts as plain strings
// also sorts them by time. PruneDamagedCopies depends on that.
std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// "<file>.damaged-<UTC time>", with a counter when that second already has one.
fs::path DamagedCopyPath(const fs::path& original) {
  const std::string base = original.string() + ".damaged-" + UtcStamp();
  fs::path kept = base;
  std::error_code ec;
  // Looks at the entry itself without following links, so a dangling link also counts as a taken
  // name. The second copy within one second ends in "-2", the third in "-3".
  for (int n = 2; fs::exists(fs::symlink_status(kept, ec)); ++n)
    kept = base + "-" + std::to_string(n);
  return kept;
}

// Keeps the newest copies only; the time in their names sorts them.
void PruneDamagedCopies(const fs::path& original) {
  const std::string prefix = original.filename().string() + ".damaged-";
  std::vector<fs::path> copies;
  std::error_code ec;
  // An error while opening or advancing ends the loop through `ec`; the copies found up to then
  // are still pruned.
  for (fs::directory_iterator it(original.parent_path(), ec), end; !ec && it != end;
       it.increment(ec))
    if (it->path().filename().string().starts_with(prefix)) copies.push_back(it->path());
  if (copies.size() <= TovraStorageManager::KeptDamagedCopies) return;
  std::sort(copies.begin(), copies.end());
  // Adding on the left avoids an unsigned subtraction. With 7 copies and 5 to keep, i = 0 and 1
  // pass the test, so the two oldest go.
  for (size_t i = 0; i + TovraStorageManager::KeptDamagedCopies < copies.size(); ++i)
    fs::remove(copies[i], ec);
}

// Copies a file or a link as it is; a special file cannot be copied.
void CopyAside(const fs::path& original, const fs::path& kept) {
  std::error_code ec;
  // A link is copied as a link: its target may be missing, and reading through it would then fail.
  if (fs::is_symlink(fs::symlink_status(original, ec))) {
    fs::copy_symlink(original, kept, ec);
    if (ec) throw Engine::Files::Error(ec.value(), kept, ec.message());
    return;
  }
  Engine::Files::Replace(kept, Engine::Files::Read(original, Engine::Files::Kind::Record));
}

// True when the file was found damaged: the write that follows replaces
// whatever is there. A copy that cannot be made (an unreadable or special
// file) must not stop that write.
bool KeepDamagedCopy(TovraStorageFilename file) {
  const std::string name = TovraStorageManager::FileName(file);
  // Erasing consumes the mark, so one finding of damage leads to one copy and later saves take the
  // ordinary path.
  if (!C().damaged.erase(name)) return false;
  const fs::path original = TovraStorageManager::ToPath(file);
  std::error_code ec;
  // With no entry left on disk there is nothing to copy, but the caller still gets true and writes
  // the damaged way.
  if (!fs::exists(fs::symlink_status(original, ec))) return true;
  const fs::path kept = DamagedCopyPath(original);
  try {
    CopyAside(original, kept);
  } catch (const Engine::Files::Error& e) {
    Engine::Log::Error("The damaged {} could not be kept as {}: {}", original.string(),
                       kept.string(), e.reason());
    return true;
  }
  Engine::Log::Warning("The damaged {} is kept as {}.", original.string(), kept.string());
  PruneDamagedCopies(original);
  return true;
}

// Looks at the number alone and reads it as an errno value; the category is not checked here.
// Codes without a phrase fall back to the system's own message.
std::string ReasonOf(std::error_code code) {
  switch (code.value()) {
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    case EACCES:
    case EPERM:
    case EROFS:
      return "no permission";
    case ENOTDIR:
      return "the data folder is not a directory";
    case ELOOP:
      return "the file is a link that cannot be followed";
    case EISDIR:
    case EINVAL:
      return "the file is not a regular file";
    case EFBIG:
      return "the file is too large";
    default:
      return code.message();
  }
}

}  // namespace

// The result is part of the path, the cache key and the backup key, so changing a name cuts off
// data already stored under it. The throw is reached only by a value cast from outside the enum.
std::string TovraStorageManager::FileName(TovraStorageFilename file) {
  switch (file) {
    case TovraStorageFilename::Main_Data:
      return "Main_Data";
    case TovraStorageFilename::Settings_Data:
      return "Settings_Data";
    case TovraStorageFilename::Wallet_Data:
      return "Wallet_Data";
  }
  throw StorageError("Unknown storage file " + std::to_string(static_cast<int32_t>(file)) + ".");
}

std::string TovraStorageManager::ToPath(TovraStorageFilename file) {
  return Engine::Application::persistentDataPath() + "/" + FileName(file) + FileExtension;
}

bool TovraStorageManager::Exists(TovraStorageFilename file) {
  // A link that cannot be followed is there (and damaged), not absent.
  std::error_code ec;
  return fs::exists(fs::symlink_status(ToPath(file), ec));
}

bool TovraStorageManager::ExistsDataSet(TovraStorageFilename file, const std::string& tag) {
  return LoadDataSet(file, tag) != nullptr;
}

TovraStorageManager::DataSetList& TovraStorageManager::GetDataSetList(TovraStorageFilename file) {
  const std::string name = FileName(file);
  auto& dict = C().dataSetDictionary;
  if (auto it = dict.find(name); it != dict.end()) return it->second;
  try {
    // Leftover temporary files go only after the read has succeeded; if it throws, they stay for
    // LoadLeftoverLists.
    dict[name] = Exists(file) ? LoadList(file) : DataSetList{};
    Engine::Files::RemoveLeftoverTemporaryFiles(ToPath(file));
    return dict[name];
  } catch (const std::exception& e) {
    // Caching an empty list is what makes the error appear once: the next call finds this entry
    // and returns before reading.
    dict[name] = DataSetList{};
    C().damaged.insert(name);
    C().unreadable.insert(name);
    if (file == TovraStorageFilename::Settings_Data) return dict[name];
    throw;
  }
}

TovraStorageManager::DataSetList TovraStorageManager::LoadList(TovraStorageFilename file) {
  return Deserialize(LoadJson(ToPath(file)));
}

std::string TovraStorageManager::LoadJson(const std::string& path) {
  try {
    return Engine::Files::Read(path, Engine::Files::Kind::Record);
  } catch (const Engine::Files::Error& e) {
    // A target missing behind a link is damage, told as such rather than as "no such file".
    std::error_code ec;
    // A read through a dangling link reports ENOENT although the link itself exists. Both together
    // become ELOOP, which ReasonOf words as a link that cannot be followed.
    const bool brokenLink = e.code().value() == ENOENT && fs::exists(fs::symlink_status(path, ec));
    throw StorageError(std::string("Cannot read a storage file: ") + e.what() + ".",
                       brokenLink ? std::error_code(ELOOP, std::generic_category()) : e.code());
  }
}

std::vector<TovraStorageManager::DataSetList> TovraStorageManager::LoadLeftoverLists(
    TovraStorageFilename file) {
  std::vector<DataSetList> lists;
  for (const fs::path& p : Engine::Files::LeftoverTemporaryFiles(ToPath(file))) {
    try {
      lists.push_back(Deserialize(LoadJson(p.string())));
    } catch (const std::exception&) {
      // Torn by the interruption: nothing to recover from it.
    }
  }
  return lists;
}

TovraStorageManager::DataSetList TovraStorageManager::Deserialize(const std::string& json) {
  // Parsing stays outside the try, so its errors keep their own type; only a wrong shape becomes a
  // StorageError, without a code.
  const OrderedJson j = Engine::ParseBoundedJson<OrderedJson>(json, MaxJsonDepth);
  Serialization<DataSet> file;
  try {
    file.FromJson(j);
  } catch (const std::runtime_error& e) {
    throw StorageError(std::string("A storage file must be an object with a target list: ") +
                       e.what());
  }
  return SerializationToList(file);
}

std::string TovraStorageManager::Serialize(const DataSetList& list) {
  OrderedJson j = OrderedJson::object();
  Serialization<DataSet>{list}.ToJson(j);
  return j.dump();
}

// The first match wins. The pointer leads into the vector, so it holds only until the list grows,
// shrinks or is dropped by Reset.
DataSet* TovraStorageManager::Find(DataSetList& list, const std::string& tag) {
  for (DataSet& d : list)
    if (d.tag == tag) return &d;
  return nullptr;
}

const DataSet* TovraStorageManager::LoadDataSet(TovraStorageFilename file, const std::string& tag) {
  return Find(GetDataSetList(file), tag);
}

void TovraStorageManager::SaveList(TovraStorageFilename file, const DataSetList& list) {
  const std::string text = Serialize(list);
  // The copy must come before the write, which replaces the bytes to be kept.
  if (KeepDamagedCopy(file))
    Engine::Files::ReplaceDamaged(ToPath(file), text);
  else
    Engine::Files::Replace(ToPath(file), text);
  Engine::Files::RemoveLeftoverTemporaryFiles(ToPath(file));
}

void TovraStorageManager::Remove(TovraStorageFilename file, const std::string& tag) {
  DataSetList& list = GetDataSetList(file);
  for (auto it = list.begin(); it != list.end(); ++it) {
    // Only the first entry with the tag is removed, and the loop returns at once because the erase
    // invalidates `it`. An absent tag causes no write.
    if (it->tag != tag) continue;
    list.erase(it);
    SaveList(file, list);
    return;
  }
}

void TovraStorageManager::MarkDamaged(TovraStorageFilename file) {
  // Leaves the unreadable set alone, so FoundUnreadable does not change.
  C().damaged.insert(FileName(file));
}

bool TovraStorageManager::FoundUnreadable(TovraStorageFilename file) {
  return C().unreadable.contains(FileName(file));
}

void TovraStorageManager::Reset() {
  // Frees the lists, so references from GetDataSetList and pointers from LoadDataSet must not be
  // used afterwards.
  C().dataSetDictionary.clear();
  C().damaged.clear();
  C().unreadable.clear();
}

std::string TovraStorageManager::LoadRawString(TovraStorageFilename file) {
  return LoadJson(ToPath(file));
}

void TovraStorageManager::SaveRawString(TovraStorageFilename file, const std::string& str) {
  // Bypasses the cache: a list already loaded stays as it was until Reset.
  Engine::Files::Replace(ToPath(file), str);
}

std::string TovraStorageManager::BackupKey(TovraStorageFilename file, const std::string& tag) {
  return fmt::format("{0}?tag={1}", FileName(file), tag);
}

void TovraStorageManager::SaveBackup(TovraStorageFilename file, const std::string& tag,
                                     const std::string& value) {
  Engine::StoredSettings::SetString(BackupKey(file, tag), value);
  Engine::StoredSettings::Save();
}

bool TovraStorageManager::ExistsBackup(TovraStorageFilename file, const std::string& tag) {
  return Engine::StoredSettings::HasKey(BackupKey(file, tag));
}

std::string TovraStorageManager::LoadBackup(TovraStorageFilename file, const std::string& tag) {
  return Engine::StoredSettings::GetString(BackupKey(file, tag));
}

void TovraStorageManager::SaveAndBackup(TovraStorageFilename file, const std::string& tag,
                                        const std::string& value) {
  try {
    Save<std::string>(file, tag, value);
  } catch (const std::exception& e) {
    Engine::Log::Error("Saving {} in {} failed; keeping the backup only: {}", tag, FileName(file),
                       e.what());
  }
  // Stands after the catch so that it runs whether or not the file write worked; its own errors
  // reach the caller.
  SaveBackup(file, tag, value);
}

// Rethrows the error to learn its type, so `error` must not be null. Exceptions other than
// std::system_error pass straight through to the caller.
void TovraStorageManager::IsDiskFull(const std::exception_ptr& error,
                                     const std::function<std::string()>& getDiskFullMessage) {
  try {
    std::rethrow_exception(error);
  } catch (const std::system_error& e) {
    const int code = e.code().value();
    // The code numbers mean errno values only in these two categories; another category could use
    // the same number for something else.
    const bool posix = e.code().category() == std::generic_category() ||
                       e.code().category() == std::system_category();
    if (!posix || (code != ENOSPC && code != EDQUOT)) throw;
    Engine::Log::Error("{}", getDiskFullMessage ? getDiskFullMessage() : "The disk is full.");
  }
}

std::string TovraStorageManager::FailureReason(const std::exception_ptr& error) {
  std::string reason;
  try {
    // On a full disk the callback sets `reason` and IsDiskFull returns normally; otherwise the
    // error comes out again and a handler below words it.
    IsDiskFull(error, [&reason] {
      reason = "the disk is full";
      return std::string("A storage write failed: the disk is full.");
    });
  } catch (const std::system_error& e) {
    reason = ReasonOf(e.code());
  } catch (const StorageError& e) {
    // A code of zero means the file could be read but its content was refused.
    reason = e.code() ? ReasonOf(e.code()) : "the file is damaged";
  } catch (const std::exception&) {
    // Deciphering and parsing errors: the bytes are there but make no sense.
    reason = "the file is damaged";
  }
  return reason;
}

void TovraStorageManager::WarnUnreadableSetting(const std::string& tag, const std::exception& e) {
  // Only the unreadable set is touched, so this alone does not make the next save keep a copy.
  C().unreadable.insert(FileName(TovraStorageFilename::Settings_Data));
  Engine::Log::Warning("The setting '{}' cannot be read ({}); using the default.", tag, e.what());
}
