#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/portal/PortalRecords.h"

namespace murk {

// What the portal client's windows ask of a portal, with answers on the main thread in a later frame.
class PortalAccount {
 public:
  virtual ~PortalAccount() = default;

  // A sign-in that succeeds is remembered before `done` hears of it.
  virtual void SignIn(const std::string& name, const std::string& password,
                      std::function<void(PortalSignInResult)> done) = 0;
  // Creates the account, then signs in with it.
  virtual void CreateAccount(const std::string& name, const std::string& password,
                             std::function<void(PortalSignInResult)> done) = 0;
  // Forgets the sign-in on this device at once, then ends its session on the portal.
  virtual void SignOut(std::function<void(bool)> done) = 0;
  // Who is signed in on this device (empty: nobody, or the portal said the session ended).
  virtual std::string SignedInName() const = 0;
  // The portal refused a request for this device's sign-in because its session has ended.
  virtual bool sessionEnded() const = 0;
  virtual void Trophies(std::function<void(std::optional<std::vector<PortalTrophyState>>)> done) = 0;
  virtual void TableTop(int table, std::function<void(std::optional<PortalTableTop>)> done) = 0;
};

// The client's windows.
enum class PortalWindowKind { SignIn, Trophies, ScoreTables };

}  // namespace murk
