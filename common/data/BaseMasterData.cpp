/*
 * Runs the store's table loads strictly in list order, passing one shared Sequence from completion
 * to completion; the first fault skips the remaining loads and fails the returned task.
 */
#include "common/data/BaseMasterData.h"

namespace MyLib::MasterData {
namespace {

struct Sequence {
  std::vector<BaseMasterDataStore::LoadFunc> funcs;
  size_t next = 0;
  std::function<void()> finish;
  Utility::Task<> done;
  std::weak_ptr<bool> alive;
};

// One table after another: each load starts in the completion of the last.
void RunNext(const std::shared_ptr<Sequence>& seq) {
  // `finish` holds a raw pointer to the store, so the chain stops once the store's token has
  // expired.
  if (seq->alive.expired()) return;
  if (seq->next == seq->funcs.size()) {
    // Runs before completion, so whoever waits on the task finds IsLoadedAll already true. An
    // empty list gets here at once.
    seq->finish();
    seq->done.Complete();
    return;
  }
  Utility::Task<> step = seq->funcs[seq->next++]();
  step.Then([seq](const Utility::Task<>& t) {
    if (t.IsFaulted()) {
      seq->done.Fail(t.Error());
      return;
    }
    RunNext(seq);
  });
}

}  // namespace

Utility::Task<> BaseMasterDataStore::LoadAllAsync(std::function<void()> onComplete) {
  auto seq = std::make_shared<Sequence>();
  seq->funcs = LoadFuncList();
  seq->alive = _alive;
  seq->finish = [this, onComplete = std::move(onComplete)] {
    IsLoadedAll = true;
    if (onComplete) onComplete();
  };
  Utility::Task<> done = seq->done;
  RunNext(seq);
  return done;
}

}  // namespace MyLib::MasterData
