#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace portal {

// A fixed set of database connections handed out one per request thread. A lease gives its
// connection back when it ends; a connection marked broken is made anew on its next lease.
template <typename Connection>
class ConnectionPool {
 public:
  using Factory = std::function<std::unique_ptr<Connection>()>;

  ConnectionPool(std::size_t size, Factory factory) : factory_(std::move(factory)), free_(size) {}

  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
        : pool_(pool), connection_(std::move(connection)) {}
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    // A moved lease gives its slot back once, from where it went.
    Lease(Lease&& other) noexcept : pool_(other.pool_), connection_(std::move(other.connection_)), owns_(other.owns_) {
      other.owns_ = false;
    }
    ~Lease() {
      if (owns_) pool_.GiveBack(std::move(connection_));
    }
    Connection& operator*() { return *connection_; }
    Connection* operator->() { return connection_.get(); }
    // The connection failed: drop it, so the next lease connects afresh.
    void MarkBroken() { connection_.reset(); }

   private:
    ConnectionPool& pool_;
    std::unique_ptr<Connection> connection_;
    bool owns_ = true;
  };

  // Waits for a free slot; makes its connection when the slot has none (the factory may throw).
  Lease Take() {
    std::unique_ptr<Connection> connection;
    {
      std::unique_lock lock(mutex_);
      freed_.wait(lock, [&] { return !free_.empty(); });
      connection = std::move(free_.back());
      free_.pop_back();
    }
    if (!connection) {
      try {
        connection = factory_();
      } catch (...) {
        GiveBack(nullptr);
        throw;
      }
    }
    return Lease(*this, std::move(connection));
  }

 private:
  void GiveBack(std::unique_ptr<Connection> connection) {
    {
      std::lock_guard lock(mutex_);
      free_.push_back(std::move(connection));
    }
    freed_.notify_one();
  }

  Factory factory_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<Connection>> free_;
};

}  // namespace portal
