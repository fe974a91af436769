/*
 * Counts open connections, in total and per address, and picks one to close when room runs short.
 * Admit enters a connection, SetIdle flags it as it waits or works, and Leave or a newcomer's
 * arrival takes it out. One mutex guards all of it and stays held while a `close` callback runs,
 * so a callback must not call back into the registry.
 */
#include "portal-server/core/ConnectionRegistry.h"

#include <algorithm>

namespace portal {

ConnectionRegistry::ConnectionRegistry(std::size_t total, std::size_t perAddress, std::vector<std::string> unlimited)
    : total_(total), perAddress_(perAddress), unlimited_(std::move(unlimited)) {}

std::uint64_t ConnectionRegistry::Admit(const std::string& address, Close close) {
  std::lock_guard lock(mutex_);
  const bool limited = std::ranges::find(unlimited_, address) == unlimited_.end();
  if (limited && fromAddress_[address] >= perAddress_) return 0;
  // With a total of 4096 this starts at 3687 open connections (36870 >= 36864). If none is idle,
  // newcomers are still let in until the total itself is reached.
  if (entries_.size() * 10 >= total_ * 9 && !CloseLongestIdle() && entries_.size() >= total_) return 0;
  const std::uint64_t id = next_++;
  entries_.emplace(id, Entry{.address = address, .close = std::move(close)});
  ++fromAddress_[address];
  return id;
}

void ConnectionRegistry::SetIdle(std::uint64_t id, bool idle) {
  std::lock_guard lock(mutex_);
  const auto entry = entries_.find(id);
  if (entry == entries_.end()) return;
  entry->second.idle = idle;
  entry->second.hadRequest = entry->second.hadRequest || !idle;
  // A running number, not a clock: the smaller it is, the longer the wait.
  entry->second.idleSince = idleOrder_++;
}

void ConnectionRegistry::Leave(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  const auto entry = entries_.find(id);
  // A connection pushed out by CloseLongestIdle is gone already; finding nothing here keeps it
  // from being counted down twice.
  if (entry != entries_.end()) Remove(entry);
}

void ConnectionRegistry::CloseIdle(bool newOnesToo) {
  std::lock_guard lock(mutex_);
  for (auto& [id, entry] : entries_)
    if (entry.idle && (newOnesToo || entry.hadRequest)) entry.close();
}

std::size_t ConnectionRegistry::Count() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

void ConnectionRegistry::Remove(std::map<std::uint64_t, Entry>::iterator entry) {
  const auto count = fromAddress_.find(entry->second.address);
  if (--count->second == 0) fromAddress_.erase(count);
  entries_.erase(entry);
}

bool ConnectionRegistry::CloseLongestIdle() {
  auto longest = entries_.end();
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry)
    if (entry->second.idle && (longest == entries_.end() || entry->second.idleSince < longest->second.idleSince))
      longest = entry;
  if (longest == entries_.end()) return false;
  // The close only asks the connection's own thread to end it; it no longer counts from now.
  longest->second.close();
  Remove(longest);
  return true;
}

}  // namespace portal
