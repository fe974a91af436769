/*
 * Answers each request by the mode set at the moment of the call and hands the result to the
 * inherited Answer. Unlocks and scores are put on record before that, refused ones included.
 */
#include "platform/portal/LocalPortal.h"

namespace murk {

LocalPortal::LocalPortal(Notifications& notifications, MainThreadQueue& results, LogSink log)
    : QueuedPortal(notifications, results), log_(std::move(log)) {}

void LocalPortal::PortalCheckSession(std::function<void(PortalAnswer)> handler) {
  // Left as constructed when signed out, which means no answer.
  PortalAnswer answer;
  if (mode_ == Mode::SignedIn || mode_ == Mode::Failing) answer = true;
  if (mode_ == Mode::SignedInFalse) answer = false;
  Answer(std::move(handler), answer);
}

void LocalPortal::PortalUnlockTrophy(int id, std::function<void(bool)> callback) {
  unlockCalls_.push_back({id, accepts()});
  // Repeats are kept: unlocking 7 twice while accepted lists it twice.
  if (accepts()) unlocked_.push_back(id);
  Answer(std::move(callback), accepts());
}

void LocalPortal::PortalAddScore(int value, const std::string& text, int table, const std::string& extraData,
                                 std::function<void(bool)> callback) {
  scoreCalls_.push_back({{value, text, table, extraData}, accepts()});
  if (accepts()) scores_.push_back(scoreCalls_.back().score);
  Answer(std::move(callback), accepts());
}

}  // namespace murk
