// Sign-in and account-creation limits, kept in the storage: the same answers on both storages and
// from every server process on one database.
#include <thread>

#include <gtest/gtest.h>

#include "portal-server/core/OpenStorage.h"
#include "support/PortalTesting.h"

namespace portal::testing {
namespace {

constexpr AttemptLimits kLimits{.perAccountAndAddress = 3,
                                .perAddress = 6,
                                .perAccountBeforeSlowing = 4,
                                .slowSeconds = 10,
                                .windowSeconds = 900,
                                .creationsPerAddress = 3,
                                .creationWindowSeconds = 3600};

const std::string kWrong = R"({"name":"target","password":"a wrong password"})";
const std::string kRight = R"({"name":"TARGET","password":"the right password"})";

class AttemptLimitsTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    portal.SignUp("Target", "the right password");  // from 10.0.0.1, the owner's own address
  }

  int SignIn(const std::string& body, const std::string& address) {
    return portal.Send("POST", "/v1/sessions", body, "", address).status;
  }

  ApiHarness portal{GetParam(), kLimits};
};

TEST_P(AttemptLimitsTest, AnAddressGuessingLocksOnlyItselfNeverTheOwnerAtHome) {
  for (int guess = 0; guess < kLimits.perAccountAndAddress; ++guess) EXPECT_EQ(SignIn(kWrong, "10.6.6.6"), 401);
  const ApiResponse locked = portal.Send("POST", "/v1/sessions", kRight, "", "10.6.6.6");
  EXPECT_EQ(locked.status, 429) << "the guessing address, even with the right password";
  ASSERT_EQ(locked.headers.size(), 1u);
  EXPECT_EQ(locked.headers[0], std::make_pair(std::string("Retry-After"), std::string("900")));
  EXPECT_EQ(SignIn(kRight, "10.0.0.1"), 200) << "the owner from their own address";
  portal.now += 900;
  EXPECT_EQ(SignIn(kRight, "10.6.6.6"), 200) << "once the window has passed";
}

TEST_P(AttemptLimitsTest, AnAddressFailingOverManyNamesWaitsOutTheWindow) {
  for (int name = 0; name < kLimits.perAddress; ++name)
    EXPECT_EQ(SignIn(R"({"name":"nobody)" + std::to_string(name) + R"(","password":"whatever you say"})", "10.6.6.6"), 401);
  EXPECT_EQ(SignIn(kRight, "10.6.6.6"), 429);
  EXPECT_EQ(SignIn(kRight, "10.0.0.3"), 200) << "only that address";
  portal.now += 900;
  EXPECT_EQ(SignIn(kRight, "10.6.6.6"), 200);
}

TEST_P(AttemptLimitsTest, ManyAddressesGuessingSlowTheAccountButNeverLockItsOwner) {
  // Four addresses, one guess each: the account's softer limit is reached with no pair locked.
  for (int address = 0; address < kLimits.perAccountBeforeSlowing; ++address)
    EXPECT_EQ(SignIn(kWrong, "10.9.0." + std::to_string(address)), 401);
  const ApiResponse slowed = portal.Send("POST", "/v1/sessions", kRight, "", "10.9.1.1");
  EXPECT_EQ(slowed.status, 429) << "a new address waits its turn";
  ASSERT_EQ(slowed.headers.size(), 1u);
  EXPECT_EQ(slowed.headers[0].second, "10");
  EXPECT_EQ(SignIn(kRight, "10.0.0.1"), 200) << "the owner's own address is not slowed";
  portal.now += kLimits.slowSeconds;
  EXPECT_EQ(SignIn(kWrong, "10.9.1.1"), 401) << "one try each slowSeconds, not a lock";
  EXPECT_EQ(SignIn(kRight, "10.9.1.2"), 429);
  portal.now += kLimits.slowSeconds;
  EXPECT_EQ(SignIn(kRight, "10.9.1.2"), 200);
}

TEST_P(AttemptLimitsTest, GuessesSentAtOnceAreCountedBeforeTheyAreHashed) {
  constexpr int kGuesses = 32;
  std::atomic<int> evaluated = 0;
  std::atomic<int> refused = 0;
  {
    std::vector<std::jthread> guessers;
    for (int at = 0; at < kGuesses; ++at)
      guessers.emplace_back([&] {
        const int status = SignIn(kWrong, "10.6.6.6");
        (status == 401 ? evaluated : refused) += status == 401 || status == 429 ? 1 : 0;
      });
  }
  EXPECT_EQ(evaluated, kLimits.perAccountAndAddress);
  EXPECT_EQ(refused, kGuesses - kLimits.perAccountAndAddress);
}

TEST_P(AttemptLimitsTest, ServerProcessesOnOneDatabaseShareTheCounts) {
  // A second portal on the same database, as a second process behind a load balancer would be.
  const std::unique_ptr<Storage> otherStorage = OpenStorage(portal.database, 2);
  PortalApi other(*otherStorage, PortalApi::Settings{.hashing = HashStrength::Minimum, .limits = kLimits, .verifyWorkers = 0},
                  [this] { return portal.now; });
  const ApiRequest wrong{.method = "POST", .path = "/v1/sessions", .contentType = "application/json", .body = kWrong,
                         .remoteAddress = "10.6.6.6"};
  EXPECT_EQ(SignIn(kWrong, "10.6.6.6"), 401);
  EXPECT_EQ(other.Handle(wrong).status, 401);
  EXPECT_EQ(SignIn(kWrong, "10.6.6.6"), 401);
  EXPECT_EQ(other.Handle(wrong).status, 429) << "the limit holds whichever process gets the try";
}

TEST_P(AttemptLimitsTest, AnAddressMakesOnlySoManyAccountsInItsWindow) {
  const auto create = [&](const std::string& name, const std::string& address) {
    return portal.Send("POST", "/v1/accounts", R"({"name":")" + name + R"(","password":"a fine password"})", "", address);
  };
  // SetUp made one from 10.0.0.1 already.
  EXPECT_EQ(create("Second", "10.0.0.1").status, 201);
  EXPECT_EQ(create("Third", "10.0.0.1").status, 201);
  const ApiResponse refused = create("Fourth", "10.0.0.1");
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(JsonOf(refused)["error"], "too many accounts made from this address, try again later");
  EXPECT_EQ(create("Elsewhere", "10.0.0.2").status, 201);
  portal.now += kLimits.creationWindowSeconds;
  EXPECT_EQ(create("Fourth", "10.0.0.1").status, 201);
}

INSTANTIATE_TEST_SUITE_P(Storages, AttemptLimitsTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace portal::testing
