/*
 * Fills a profile from a settings file: it starts with the defaults and passes each current value
 * on as the fallback, next to that setting's own range.
 */
#include "platform/vr/HeadsetProfile.h"

#include "platform/SettingsFile.h"

namespace murk {

HeadsetProfile ReadHeadsetProfile(const std::filesystem::path& file, const std::function<void(std::string_view)>& log) {
  HeadsetProfile profile;
  const std::optional<NamedSettings> settings = ReadSettingsFile(file, "vr", log);
  if (!settings) {
    log("vr: cannot read the headset profile " + file.string() + "; the defaults hold");
    return profile;
  }
  engine::HeadsetOptics& optics = profile.optics;
  const auto read = [&](std::string_view name, float& value, float min, float max) {
    value = SettingDecimal(*settings, name, value, min, max, "vr", log);
  };
  // The file speaks of millimetres and the optics of metres, so 64 in the file becomes 0.064. The
  // default is converted first because the fallback must be in the file's unit too.
  float eyeMillimetres = optics.eyeDistance * 1000;
  read("eyeDistanceMm", eyeMillimetres, 40, 90);
  optics.eyeDistance = eyeMillimetres / 1000;
  read("barrelK1", optics.barrelK1, 0, 2);
  read("barrelK2", optics.barrelK2, 0, 2);
  read("lensFill", optics.lensFill, 0.3f, 1.5f);
  read("chromatic", optics.chromatic, 0, 0.2f);
  read("hudDistance", optics.hudDistance, 0.5f, 20);
  read("hudSpan", optics.hudSpan, 0.1f, 1);
  read("mouseDegreesPerPixel", profile.mouseDegreesPerPixel, 0.01f, 5);
  return profile;
}

}  // namespace murk
