#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/assets/TextureData.h"

namespace engine {

// PNG files in and out, for screenshots and the checks made on them.
bool WritePng(const std::filesystem::path& path, const TextureData& picture, std::string& problem);
std::optional<TextureData> ReadPng(const std::filesystem::path& path, std::string& problem);

}  // namespace engine
