#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/render/HeadsetOptics.h"

namespace murk {

// The headset the game is drawn for and how the desktop's mouse stands in for the head.
struct HeadsetProfile {
  engine::HeadsetOptics optics;
  float mouseDegreesPerPixel = 0.15f;
};

// The profile of a settings file (settings/headset.txt); what is missing or bad keeps its default,
// with a log line for what is bad and one when the file cannot be read.
HeadsetProfile ReadHeadsetProfile(const std::filesystem::path& file, const std::function<void(std::string_view)>& log);

}  // namespace murk
