/*
 * Describes the running game as one JSON object and returns it as text. DumpState reads the
 * engine's own values and leaves the rest to the Describe helpers, each returning a finished JSON
 * value. Scene objects are gathered by walking the active scene, where each part with a kind
 * writes its own fields through JsonStateWriter. When there is no scene, portal or prefs, the keys
 * stay in place with an empty list or null, so a reader can count on them.
 */
#include "app/StateDump.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "controls/HeadPose.h"
#include "engine/Engine.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "frontend/Captions.h"
#include "platform/HeadTracker.h"
#include "platform/VrDisplay.h"
#include "platform/portal/LocalPortal.h"
#include "progress/PlayerControls.h"
#include "progress/PlayerSettings.h"

namespace murk {
namespace {

// The braces make a JSON array, not an object, since the first element is no string: (1, 2.5, 0)
// becomes [1.0, 2.5, 0.0].
nlohmann::json Vector(glm::vec3 v) { return {v.x, v.y, v.z}; }

// Lets a part describe itself without knowing about JSON. Fields go straight into the object
// given, which must outlive the writer; a name written twice keeps the last value, so a part's
// field called "kind" or "enabled" would replace the entry DescribeObject put there.
class JsonStateWriter : public engine::StateWriter {
 public:
  explicit JsonStateWriter(nlohmann::json& out) : out_(out) {}
  void Field(std::string_view name, bool value) override { out_[std::string(name)] = value; }
  void Field(std::string_view name, int value) override { out_[std::string(name)] = value; }
  void Field(std::string_view name, double value) override { out_[std::string(name)] = value; }
  void Field(std::string_view name, std::string_view value) override { out_[std::string(name)] = value; }
  void Field(std::string_view name, glm::vec3 value) override { out_[std::string(name)] = Vector(value); }
  void Field(std::string_view name, glm::vec4 value) override {
    out_[std::string(name)] = {value.x, value.y, value.z, value.w};
  }
  using engine::StateWriter::Field;

 private:
  nlohmann::json& out_;
};

nlohmann::json DescribeObject(const engine::SceneObject& object, glm::vec2 screen) {
  nlohmann::json parts = nlohmann::json::array();
  for (const auto& part : object.parts()) {
    // A part with an empty kind is left out of the dump altogether.
    if (part->kind().empty()) continue;
    nlohmann::json described = {{"kind", part->kind()}, {"enabled", part->enabled()}};
    JsonStateWriter writer(described);
    // The writer fills `described` through a reference, so this has to come before the move into
    // the list.
    part->Describe(writer);
    parts.push_back(std::move(described));
  }
  nlohmann::json described = {{"name", object.name()},
                               {"path", object.Path()},
                               {"active", object.activeInHierarchy()},
                               {"position", Vector(object.position())},
                               {"parts", std::move(parts)}};
  // Where a control is drawn, for a driver that presses it as a finger or the mouse would.
  if (object.Get<engine::UiRect>()) {
    // The box is written as left, bottom or top edge by its min and max: min x, min y, max x, max
    // y. Objects without a UiRect have no "screenBox" key at all.
    const engine::ScreenBox box = engine::ScreenBoxOf(object, screen);
    described["screenBox"] = {box.min.x, box.min.y, box.max.x, box.max.y};
  }
  return described;
}

// Calls stay in the order the portal lists them, and `accepted` tells a call that was taken from
// one that was refused.
nlohmann::json DescribePortal(const LocalPortal& portal) {
  nlohmann::json unlocks = nlohmann::json::array();
  for (const LocalPortal::Unlock& unlock : portal.unlockCalls())
    unlocks.push_back({{"id", unlock.id}, {"accepted", unlock.accepted}});
  nlohmann::json scores = nlohmann::json::array();
  for (const LocalPortal::ScoreCall& call : portal.scoreCalls())
    scores.push_back({{"value", call.score.value},
                      {"text", call.score.text},
                      {"table", call.score.table},
                      {"extraData", call.score.extraData},
                      {"accepted", call.accepted}});
  return {{"unlocks", std::move(unlocks)}, {"scores", std::move(scores)}};
}

nlohmann::json DescribeHead(VrDisplay& vr) {
  const HeadTracker& head = vr.head();
  const HeadPose pose = PoseOf(head.orientation());
  // "sampledInFrame" is meant to be read against the top-level "frame": 118 beside a frame of 120
  // means the pose is two frames old.
  return {{"yaw", pose.yaw}, {"pitch", pose.pitch}, {"roll", pose.roll}, {"sampledInFrame", head.sampledFrame()}};
}

// Settings and controls share one flat object, so their keys must differ from each other. Each
// control adds two entries, one for its key and one for its pad button.
nlohmann::json DescribeSettings(const Prefs& prefs) {
  nlohmann::json settings = nlohmann::json::object();
  for (const PlayerSetting& setting : PlayerSettings()) settings[std::string(setting.key)] = ReadPlayerSetting(prefs, setting);
  for (const PlayerControl& control : PlayerControls()) {
    // The chosen key and pad button are enum values, written as their plain numbers.
    settings[std::string(control.keyKey)] = static_cast<int>(ChosenKey(prefs, control));
    settings[std::string(control.padKey)] = static_cast<int>(ChosenPadButton(prefs, control));
  }
  return settings;
}

nlohmann::json DescribeCaptions(const engine::Scene* scene) {
  nlohmann::json shown = nlohmann::json::array();
  const Captions* captions = scene ? Captions::Find(*scene) : nullptr;
  // No scene or no captions in it gives an empty list rather than null, so a reader can loop over
  // it either way.
  if (!captions) return shown;
  // Values are rounded to keep the dump short and steady: an angle of 44.6 gives 45, a distance of
  // 3.14159 gives 3.1 and an opacity of 0.456 gives 0.46. The casts to double come first because a
  // rounded float would print with stray digits once widened, such as 3.0999999046 for 3.1.
  for (const LiveCaption& caption : captions->live())
    shown.push_back({{"what", CaptionName(caption.what)},
                     {"text", caption.text},
                     {"direction", DirectionOf(caption)},
                     {"angle", std::lround(caption.angle)},
                     {"distance", std::round(static_cast<double>(caption.distance) * 10) / 10},
                     {"opacity", std::round(static_cast<double>(caption.opacity) * 100) / 100}});
  return shown;
}

}  // namespace

std::string DumpState(engine::Engine& engine, const LocalPortal* portal, VrDisplay& vr, const Prefs* prefs) {
  nlohmann::json objects = nlohmann::json::array();
  engine::Scene* scene = engine.scenes().active();
  // Read once, so that every screen box in the dump is worked out for the same screen size.
  const glm::vec2 screen = engine.input().screenSize();
  if (scene)
    scene->ForEachObject([&](engine::SceneObject& object) { objects.push_back(DescribeObject(object, screen)); });
  const nlohmann::json state = {{"scene", engine.scenes().activeName()},
                                {"clock", engine.clock().gameClock()},
                                {"timeScale", engine.clock().timeScale()},
                                {"cursor",
                                 {{"locked", engine.input().cursorLocked()}, {"visible", engine.input().cursorVisible()}}},
                                {"frame", engine.clock().frameCount()},
                                {"vr", {{"enabled", vr.enabled()}}},
                                {"head", DescribeHead(vr)},
                                {"portal", portal ? DescribePortal(*portal) : nlohmann::json()},
                                {"settings", prefs ? DescribeSettings(*prefs) : nlohmann::json()},
                                {"captions", DescribeCaptions(scene)},
                                {"objects", std::move(objects)}};
  // An indent of -1 puts everything on one line, and line breaks inside strings come out escaped.
  // Text outside ASCII stays as UTF-8; with the `replace` handler, bytes that are not valid UTF-8
  // become the replacement character, where the default handler would throw and lose the whole
  // dump.
  return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace murk
