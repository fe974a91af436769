#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The web build's C++ library has no std::ranges and no floating-point std::from_chars/to_chars,
// though the desktop's has: code that uses them builds here and breaks only in the web build.
// Decimal numbers go through engine/core/DecimalText, the one file that may name them.
const char* const kGameAndEngine[] = {"engine", "platform", "content", "progress", "controls",
                                      "run",    "frontend", "scenes",  "app"};
const fs::path kDecimalText = "engine/core/DecimalText.cpp";

// The type of the last declaration of `name` in `before` ("float" for float and double), so that a
// call reads the type of the variable it is handed, not that of a namesake elsewhere in the file.
std::string LastDeclaredType(const std::string& before, const std::string& name) {
  const std::regex declaration(R"(\b([A-Za-z_][\w:]*)\s*&?\s+)" + name + R"(\s*[=;{(,)])");
  std::string type;
  for (auto found = std::sregex_iterator(before.begin(), before.end(), declaration); found != std::sregex_iterator();
       ++found)
    type = (*found)[1];
  return type == "double" ? "float" : type;
}

// What in one source text the web build cannot compile, a line each.
std::vector<std::string> WebToolchainProblems(const std::string& text) {
  std::vector<std::string> problems;
  static const std::regex ranges(R"(std::(ranges|views)::|#\s*include\s*<ranges>)");
  static const std::regex charsCall(R"(std::(from|to)_chars\s*\(([^;]*))");
  for (auto found = std::sregex_iterator(text.begin(), text.end(), ranges); found != std::sregex_iterator(); ++found)
    problems.push_back("uses " + found->str());
  for (auto call = std::sregex_iterator(text.begin(), text.end(), charsCall); call != std::sregex_iterator(); ++call) {
    const std::string arguments = (*call)[2];
    std::smatch third;
    const bool hasThird = std::regex_search(arguments, third, std::regex(R"(^[^,]*,[^,]*,\s*([A-Za-z_][\w.]*|[-\d.eEf]+))"));
    const std::string value = hasThird ? third[1].str() : "";
    const bool floatLiteral = std::regex_match(value, std::regex(R"(-?\d*\.\d*([eE][-+]?\d+)?f?|-?\d+[eE][-+]?\d+f?)"));
    const bool floatDeclared = !value.empty() && LastDeclaredType(text.substr(0, call->position()), value) == "float";
    if (arguments.find("chars_format") != std::string::npos || floatLiteral || floatDeclared)
      problems.push_back("reads or writes a floating-point number with std::" + (*call)[1].str() + "_chars");
  }
  return problems;
}

TEST(WebToolchainSource, TheCheckFindsWhatTheWebBuildCannotCompile) {
  struct Case {
    const char* text;
    bool refused;
  };
  const Case cases[] = {
      {"std::ranges::sort(names);", true},
      {"for (int i : std::views::iota(0, 3)) {}", true},
      {"#include <ranges>", true},
      {"double value = 0;\nstd::from_chars(first, last, value);", true},
      {"float& seconds = out;\nauto [end, e] = std::to_chars(buffer, buffer + 32, seconds);", true},
      {"std::to_chars(buffer, buffer + 32, 0.5f);", true},
      {"std::to_chars(buffer, end, number, std::chars_format::fixed);", true},
      {"int value = 0;\nstd::from_chars(first, last, value);", false},
      {"std::int32_t count;\nstd::to_chars(buffer, buffer + 12, count);", false},
      {"std::sort(names.begin(), names.end());", false},
      {"double value = 1;\nint Whole() { int value = 0; std::from_chars(first, last, value); }", false},
      {"int value = 1;\nvoid Decimal() { double value = 0; std::from_chars(first, last, value); }", true},
  };
  for (const Case& c : cases) EXPECT_EQ(!WebToolchainProblems(c.text).empty(), c.refused) << c.text;
}

TEST(WebToolchainSource, GameAndEngineCodeUsesOnlyWhatTheWebBuildHas) {
  const fs::path root = MURK_SOURCE_DIR;
  int files = 0;
  for (const char* folder : kGameAndEngine)
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const fs::path relative = fs::relative(entry.path(), root);
      const auto extension = entry.path().extension();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp") || relative == kDecimalText) continue;
      std::ifstream file(entry.path());
      std::stringstream text;
      text << file.rdbuf();
      ++files;
      for (const std::string& problem : WebToolchainProblems(text.str())) ADD_FAILURE() << relative << " " << problem;
    }
  EXPECT_GT(files, 100) << "the walk found the source tree";
}

}  // namespace
