/*
 * Keeps the times of failed sign-ins in two maps, by account and by address, and works out the
 * wait from the oldest one still in the window. The public methods take `mutex_`; `WaitIn` and
 * `Forget` expect it held.
 */
#include "portal-server/core/SignInLimiter.h"

#include <algorithm>

namespace portal {

namespace {

// Past this many keys the ones whose failures all left the window are dropped, so many distinct
// names cannot grow the counts without end.
constexpr std::size_t kKeysBeforeForgetting = 10000;

}  // namespace

std::int64_t SignInLimiter::WaitIn(Failures& failures, const std::string& key, int limit, std::int64_t now) {
  const auto found = failures.find(key);
  if (found == failures.end()) return 0;
  auto& times = found->second;
  while (!times.empty() && times.front() <= now - limits_.windowSeconds) times.pop_front();
  if (static_cast<int>(times.size()) < limit) return 0;
  // With a limit of 5, a window of 900 and failures at 100, 200, 300, 400 and 500, a try at 600
  // waits 100 + 900 - 600 = 400 seconds.
  return times.front() + limits_.windowSeconds - now;
}

std::int64_t SignInLimiter::WaitFor(const std::string& account, const std::string& address, std::int64_t now) {
  std::lock_guard lock(mutex_);
  return std::max(WaitIn(accounts_, account, limits_.perAccount, now),
                  WaitIn(addresses_, address, limits_.perAddress, now));
}

void SignInLimiter::Forget(Failures& failures, std::int64_t now) {
  if (failures.size() < kKeysBeforeForgetting) return;
  std::erase_if(failures, [&](const auto& entry) { return entry.second.empty() || entry.second.back() <= now - limits_.windowSeconds; });
}

void SignInLimiter::Failed(const std::string& account, const std::string& address, std::int64_t now) {
  std::lock_guard lock(mutex_);
  Forget(accounts_, now);
  Forget(addresses_, now);
  accounts_[account].push_back(now);
  addresses_[address].push_back(now);
}

void SignInLimiter::Succeeded(const std::string& account) {
  std::lock_guard lock(mutex_);
  // The address keeps its failures, so a good sign-in to one account does not reset the count for
  // others.
  accounts_.erase(account);
}

}  // namespace portal
