#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/assets/Picture.h"

namespace murk {

// The portal's answer to a session check: absent when nobody is signed in or the check failed.
using PortalAnswer = std::optional<bool>;

// Where a portal serves the menu's news: the text's and the picture's addresses, and the host the
// failure text names.
struct PortalNews {
  std::string text;
  std::string picture;
  std::string host;
};

// The online game-portal client. Nothing here blocks: every result arrives once, on the main thread,
// in a later frame.
class Portal {
 public:
  virtual ~Portal() = default;

  // Queues an on-screen notification; shown in the order queued.
  virtual void PortalNotify(const std::string& text) = 0;
  virtual void PortalNotify(const std::string& text, const engine::Picture& icon) = 0;

  virtual void PortalCheckSession(std::function<void(PortalAnswer)> handler) = 0;
  // The callback receives true when the portal accepted the unlock.
  virtual void PortalUnlockTrophy(int id, std::function<void(bool)> callback) = 0;
  // The callback receives true when the score was stored.
  virtual void PortalAddScore(int value, const std::string& text, int table, const std::string& extraData,
                              std::function<void(bool)> callback) = 0;

  // The name of the player signed in on this device as the client knows it now, without asking the
  // portal: empty when nobody is, or once the portal said the session has ended.
  virtual std::string PortalSignedInName() const = 0;
  // The news of the portal the game talks to; absent when there is none (offline).
  virtual void PortalNewsAddresses(std::function<void(std::optional<PortalNews>)> handler) = 0;
  // The replay that proved the row of player `name` on score table `table` (a replay file's bytes);
  // absent when the row has none or the portal cannot be asked.
  virtual void PortalTableReplay(int table, const std::string& name,
                                 std::function<void(std::optional<std::string>)> done) = 0;

  // The client's own windows; nothing is passed back.
  virtual void PortalShowSignIn() = 0;
  virtual void PortalShowTrophies() = 0;
  virtual void PortalShowLeaderboards() = 0;
};

}  // namespace murk
