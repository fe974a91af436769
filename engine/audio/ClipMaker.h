#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/ClipCache.h"
#include "engine/audio/ClipLibrary.h"

namespace engine {

// Makes every clip of a library on a thread of its own, so start-up does not wait for the sound.
// The thread starts at the first call of any kind, so what the first frame wants is made first;
// what is wanted later is made next; the rest follow in the library's order. With a cache, a clip
// kept there is read instead of made, and one made is kept for the next start; the disk is only
// ever touched on the maker's thread.
class ClipMaker {
 public:
  explicit ClipMaker(const ClipLibrary& clips, std::unique_ptr<ClipCache> cache = nullptr);
  ~ClipMaker();  // lets the clip being made finish, makes no more
  ClipMaker(const ClipMaker&) = delete;
  ClipMaker& operator=(const ClipMaker&) = delete;

  // Moves `name` to the head of the queue; nothing when it is made or being made.
  void Want(const std::string& name);
  // The clips made since the last call.
  std::vector<std::pair<std::string, Sound>> TakeMade();
  // The cache's log lines since the last call.
  std::vector<std::string> TakeNotes();
  // How many clips were read from the cache so far.
  int readFromCache();
  // Waits until every clip is made.
  void Finish();

 private:
  void StartOnce();  // with the lock held
  void Work();
  Sound Obtain(const std::string& name, bool& cached);

  const ClipLibrary& clips_;
  std::unique_ptr<ClipCache> cache_;  // used on the maker's thread only
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> queue_;
  std::vector<std::pair<std::string, Sound>> made_;
  std::vector<std::string> notes_;
  int read_ = 0;
  int unfinished_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace engine
