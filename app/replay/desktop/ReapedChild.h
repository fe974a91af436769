#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace murk {

// Starts `program` with `words` (its own name first) beside this process, and waits for its end on a
// thread of its own, so that a child that ends is never left a zombie and no frame waits for it. The
// child's id, or nothing with the reason in `problem`.
std::optional<pid_t> StartReapedChild(const std::filesystem::path& program, std::vector<std::string> words,
                                      std::string& problem);

}  // namespace murk
