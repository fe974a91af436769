#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

// The engine log: one line per message. Errors are configuration faults: logged, and the frame goes on.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  void SetSink(Sink sink) { sink_ = std::move(sink); }
  void Info(std::string_view line) const { Write(LogLevel::Info, line); }
  void Error(std::string_view line) const { Write(LogLevel::Error, line); }

 private:
  void Write(LogLevel level, std::string_view line) const;
  Sink sink_;
};

}  // namespace engine
