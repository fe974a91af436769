/*
 * Listens to what the audio output really mixes, by pulling samples from a loopback device and
 * measuring their power or pitch. Each listening frame steps the engine, passes scene and mix to
 * the output, then renders the same length of sound, so engine time and sound time advance
 * together. The tests change sources, listener or mix between such stretches and compare the
 * results. Two further tests open the ordinary output and look at what it logs and what reaches
 * standard error.
 */
#include "engine/audio/AudioOutput.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <numbers>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

constexpr int kRate = 44100;
// 44100 / 60 = 735 without a remainder, so sound and engine steps do not drift apart.
constexpr int kFramesPerStep = kRate / 60;

// A steady sine of `hz`, `seconds` long.
engine::ClipLibrary::Maker Tone(float hz) {
  return [hz](int rate) {
    // Four seconds of samples, enough for the longest clip below, which lasts three.
    std::vector<float> samples(static_cast<std::size_t>(rate) * 4);
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] =
          0.5f * std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(i) / static_cast<float>(rate));
    return samples;
  };
}

// The tones of high and low are a factor of 8 apart, so counting sign changes tells them apart.
// The clips long and bang share tone and length and differ in their onset alone, so a difference
// between them can only come from that.
engine::ClipLibrary TestClips() {
  engine::ClipLibrary clips;
  clips.Add("high", 0.5f, kRate, Tone(880));
  clips.Add("low", 0.5f, kRate, Tone(110));
  clips.Add("long", 3.0f, kRate, Tone(440));
  clips.Add("bang", 3.0f, kRate, Tone(440), engine::ClipLibrary::Onset::Sudden);
  return clips;
}

// Mean squares, so these are powers: halving a gain divides them by four.
struct Loudness {
  double left = 0, right = 0;
  double both() const { return left + right; }
};

// A scene with a listener at the origin facing -Z (its right is +X), mixed through the loopback
// device one frame of sound per engine frame, as a sound card would pull it.
class AudioOutputTest : public murk::testing::EngineFixture {
 protected:
  explicit AudioOutputTest(bool headRelated = false)
      : clips(TestClips()), output(engine::OpenLoopbackAudioOutput(clips, kRate, engine.log(), headRelated)) {}

  void SetUp() override {
    ASSERT_TRUE(output) << "OpenAL Soft offers no loopback device";
    scene = &Load([this](engine::Scene& built) {
      ear = &built.Create("Ear");
      ear->Add<engine::Camera>().isMain = true;
    });
  }
  void TearDown() override {
    // The output was opened with the engine's log, so it is closed before the base fixture tears
    // down.
    output.reset();
    EngineFixture::TearDown();
  }

  engine::AudioSource& SourceAt(glm::vec3 position, const char* clip = "long") {
    engine::SceneObject& object = scene->Create("Source");
    object.SetLocalPosition(position);
    auto& source = object.Add<engine::AudioSource>();
    source.clip = clips.Get(clip);
    return source;
  }

  // Steps `count` frames and returns the mean square of each channel over them.
  Loudness Listen(int count) {
    // The order matters: the step advances the sources, Update carries their state to the device,
    // and Render then mixes it. Samples come interleaved, left then right, so the count that
    // divides the sums is the number per channel.
    Loudness heard;
    long samples = 0;
    for (int i = 0; i < count; ++i) {
      engine.Step(1.0 / 60);
      output->Update(*scene, engine.audioMix());
      const std::vector<float> mixed = output->Render(kFramesPerStep);
      for (std::size_t s = 0; s + 1 < mixed.size(); s += 2) {
        heard.left += mixed[s] * mixed[s];
        heard.right += mixed[s + 1] * mixed[s + 1];
      }
      samples += kFramesPerStep;
    }
    heard.left /= static_cast<double>(samples);
    heard.right /= static_cast<double>(samples);
    return heard;
  }

  // Sign changes of the left channel over `count` frames: twice the pitch, per second of sound.
  int Crossings(int count) {
    int crossings = 0;
    float last = 0;
    for (int i = 0; i < count; ++i) {
      engine.Step(1.0 / 60);
      output->Update(*scene, engine.audioMix());
      const std::vector<float> mixed = output->Render(kFramesPerStep);
      for (std::size_t s = 0; s < mixed.size(); s += 2) {
        // Samples within 1e-4 of zero are skipped and do not become the last one either, so
        // silence or a faint tail adds no crossings. The 110 Hz tone gives about 73 of them in 20
        // frames.
        if ((mixed[s] > 0) != (last > 0) && std::fabs(mixed[s]) > 1e-4f) ++crossings;
        if (std::fabs(mixed[s]) > 1e-4f) last = mixed[s];
      }
    }
    return crossings;
  }

  // Declared before the output, which is opened from it in the constructor and is destroyed first.
  engine::ClipLibrary clips;
  std::unique_ptr<engine::LoopbackAudioOutput> output;
  engine::Scene* scene = nullptr;
  engine::SceneObject* ear = nullptr;
};

constexpr double kSilent = 1e-7;

TEST_F(AudioOutputTest, ASourceIsHeardFromWhereItStandsAsTheListenerTurns) {
  struct Case {
    const char* what;
    glm::vec3 source;
    float listenerYawDegrees;  // positive turns the listener to its left
    int side;                  // -1 louder left, 1 louder right, 0 alike
  };
  // The listener faces -Z. A yaw of -90 turns it to face +X, which puts a source at -Z on its
  // left; a yaw of 180 brings a source at -X to its right.
  const Case cases[] = {{"to the left", {-3, 0, 0}, 0, -1},
                        {"to the right", {3, 0, 0}, 0, 1},
                        {"ahead", {0, 0, -3}, 0, 0},
                        {"ahead once the listener has turned right", {0, 0, -3}, -90, -1},
                        {"to the right once the listener has turned round", {-3, 0, 0}, 180, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ear->SetLocalRotation(glm::angleAxis(glm::radians(c.listenerYawDegrees), glm::vec3(0, 1, 0)));
    engine::AudioSource& source = SourceAt(c.source);
    source.loop = true;
    source.Play();
    // A few frames go unmeasured so that the start of the sound does not weigh on the result. The
    // other tests do the same after most changes.
    Listen(3);
    const Loudness heard = Listen(20);
    source.object().Destroy();
    // Gives the destroyed source's voice time to end, or it would be heard in the next case.
    Listen(2);
    ASSERT_GT(heard.both(), 1e-4);
    // Runs from -1, all left, to 1, all right. Multiplied by the expected side it must pass 0.3,
    // which means the louder ear has at least 65 percent of the power.
    const double balance = (heard.right - heard.left) / heard.both();
    if (c.side == 0)
      EXPECT_NEAR(balance, 0, 0.1);
    else
      EXPECT_GT(balance * c.side, 0.3);
  }
}

TEST_F(AudioOutputTest, FarSourcesAreQuieterAndSilentPastTheirReach) {
  engine::AudioSource& source = SourceAt({0, 0, -2});
  source.loop = true;
  source.farDistance = 30;
  source.Play();
  Listen(3);
  const double near = Listen(10).both();
  source.object().SetLocalPosition({0, 0, -15});
  Listen(3);
  const double far = Listen(10).both();
  source.object().SetLocalPosition({0, 0, -40});
  // No settling frames this time: the sound has to be gone from the first frame beyond the
  // distance of 30.
  const double beyond = Listen(10).both();
  EXPECT_GT(near, 10 * far);
  EXPECT_GT(far, kSilent);
  EXPECT_LT(beyond, kSilent);
  EXPECT_EQ(output->voicesPlaying(), 0);
}

TEST_F(AudioOutputTest, OneShotsOverlapOnOneSourceAndEndOnTheirOwn) {
  engine::AudioSource& source = SourceAt({0, 0, -1});
  source.PlayOneShot(clips.Get("high"));
  // The clip lasts 0.5 s, or 30 frames. The second shot starts after 5, so the two overlap, and
  // the 40 frames further down outlast both.
  Listen(5);
  source.PlayOneShot(clips.Get("high"));
  Listen(1);
  EXPECT_EQ(output->voicesPlaying(), 2);
  Listen(40);
  EXPECT_EQ(output->voicesPlaying(), 0);
  EXPECT_LT(Listen(5).both(), kSilent);
}

TEST_F(AudioOutputTest, PauseHoldsTheClipStopEndsItOneShotsPlayOn) {
  engine::AudioSource& source = SourceAt({0, 0, -1});
  source.Play();
  Listen(5);
  source.Pause();
  source.PlayOneShot(clips.Get("high"));
  Listen(1);
  EXPECT_EQ(output->voicesPlaying(), 1) << "only the one-shot sounds while paused";
  // Outlasts the one-shot, so the silence measured next belongs to the paused clip. That clip
  // lasts three seconds and has plenty left to be heard once it is resumed.
  Listen(40);
  EXPECT_LT(Listen(5).both(), kSilent);
  source.UnPause();
  EXPECT_GT(Listen(5).both(), 1e-4);
  source.Stop();
  Listen(1);
  EXPECT_LT(Listen(5).both(), kSilent);
}

TEST_F(AudioOutputTest, ALoopPlaysOnWhereAPlainClipEnds) {
  engine::AudioSource& looped = SourceAt({0, 0, -1}, "high");
  looped.loop = true;
  looped.Play();
  // Twice the clip's length of 30 frames, so sound after this can only come from looping.
  Listen(60);
  EXPECT_GT(Listen(10).both(), 1e-4) << "a loop past its length";
  looped.loop = false;
  // Once the loop flag is cleared, at most one pass of 30 frames is left to play.
  Listen(40);
  EXPECT_LT(Listen(5).both(), kSilent) << "the loop let go ends at its clip's end";
}

TEST_F(AudioOutputTest, AChangedClipPlaysFromTheNextPlay) {
  engine::AudioSource& source = SourceAt({0, 0, -1}, "low");
  source.loop = true;
  source.Play();
  Listen(2);
  const int low = Crossings(20);
  // Only the field changes here; the playing voice must keep the old clip until Play is called.
  source.clip = clips.Get("high");
  const int unchanged = Crossings(20);
  source.Play();
  Listen(2);
  const int high = Crossings(20);
  EXPECT_NEAR(unchanged, low, low / 10 + 2);
  // The tones are a factor of 8 apart, and asking for 6 leaves room for crossings lost at the
  // edges.
  EXPECT_GT(high, 6 * low);
}

TEST_F(AudioOutputTest, SoundPlaysOnWhileGameTimeIsPaused) {
  engine::AudioSource& source = SourceAt({0, 0, -1}, "high");
  engine.clock().SetTimeScale(0);
  source.Play();
  Listen(3);
  EXPECT_GT(Listen(10).both(), 1e-4);
  // Counting the frames before, 43 have passed, more than the clip's 30, though the game clock
  // never moved.
  Listen(30);
  EXPECT_LT(Listen(5).both(), kSilent) << "and ends on the real clock";
}

TEST_F(AudioOutputTest, TheMixScalesEachGroupAndTheMasterScalesAllAsTheyChange) {
  struct Case {
    const char* what;
    engine::AudioMix mix;
    double power;  // of the music source's, as made
  };
  const Case cases[] = {{"as made", {}, 1},
                        {"music at half", {.music = 0.5f}, 0.25},
                        {"only the effects lowered", {.effects = 0.2f}, 1},
                        {"master at half", {.master = 0.5f}, 0.25},
                        {"both halves", {.master = 0.5f, .music = 0.5f}, 0.0625},
                        {"master off", {.master = 0}, 0}};
  engine::AudioSource& music = SourceAt({0, 0, -1});
  music.group = engine::SoundGroup::Music;
  // Without placement, distance and direction have no part in the measured power.
  music.spatial = false;
  music.loop = true;
  music.Play();
  Listen(3);
  const double asMade = Listen(10).both();
  ASSERT_GT(asMade, 1e-4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the whole mix, so nothing carries over from one case to the next.
    engine.audioMix() = c.mix;
    Listen(3);
    EXPECT_NEAR(Listen(10).both() / asMade, c.power, 0.02);
  }
}

TEST_F(AudioOutputTest, TheSuddenCeilingCapsOnlyStartlesAndOnlyAboveIt) {
  struct Case {
    const char* clip;
    bool oneShot;
    float volume;
    double power;  // of the same source without a ceiling
  };
  // A ceiling of 0.35 brings a sudden clip at full volume down to 0.35 of its gain, a power of
  // 0.1225, whether it is a one-shot or the source's own clip. A clip without the sudden onset
  // keeps its power, and so does a sudden one at volume 0.2, already below the ceiling.
  const Case cases[] = {{"bang", true, 1, 0.35 * 0.35},   {"bang", false, 1, 0.35 * 0.35}, {"long", true, 1, 1},
                        {"bang", true, 0.2f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.clip) + (c.oneShot ? " as a one-shot" : " as its own clip") + " at " +
                 std::to_string(c.volume));
    engine::AudioSource& source = SourceAt({0, 0, -1}, c.clip);
    source.spatial = false;
    source.volume = c.volume;
    source.loop = true;
    const auto listen = [&](float ceiling) {
      engine.audioMix() = {.suddenCeiling = ceiling};
      if (c.oneShot) source.PlayOneShot(source.clip); else source.Play();
      Listen(3);
      const double power = Listen(10).both();
      source.Stop();
      // 200 frames are 3.3 s, longer than the three-second clips, so a one-shot has run out before
      // the next measurement begins.
      Listen(200);
      return power;
    };
    // A ceiling of 1 limits nothing at these volumes and gives the power the capped run is divided
    // by.
    const double free = listen(1);
    ASSERT_GT(free, 1e-5);
    EXPECT_NEAR(listen(0.35f) / free, c.power, 0.02);
    scene->Destroy(source.object());
  }
}

// Mono: both ears alike wherever the source stands, and still quieter further away.
TEST_F(AudioOutputTest, MonoHearsEverySourceOnBothEarsAlikeYetFadingWithDistance) {
  engine.audioMix().mono = true;
  engine::AudioSource& source = SourceAt({-3, 0, 0});
  source.loop = true;
  source.farDistance = 30;
  source.Play();
  Listen(3);
  const Loudness left = Listen(10);
  ASSERT_GT(left.both(), 1e-4);
  EXPECT_NEAR(left.left, left.right, 1e-3 * left.both());
  source.object().SetLocalPosition({0, 0, 3});  // behind, as far
  Listen(3);
  EXPECT_NEAR(Listen(10).both(), left.both(), 0.02 * left.both());
  source.object().SetLocalPosition({12, 0, 0});
  Listen(3);
  const Loudness far = Listen(10);
  EXPECT_GT(left.both(), 5 * far.both());
  EXPECT_NEAR(far.left, far.right, 1e-3 * far.both());
  engine.audioMix().mono = false;
  // The source now stands 12 to the right, so once mono is off the right ear must lead clearly.
  Listen(3);
  const Loudness stereo = Listen(10);
  EXPECT_GT(stereo.right, 2 * stereo.left) << "placed again at once";
}

class FilteredAudioOutputTest : public AudioOutputTest {
 protected:
  FilteredAudioOutputTest() : AudioOutputTest(true) {}
};

// On an output that offers head-related filters the mix switches them as the game plays, and mono
// takes them off: a source on the left is heard with the filters' balance or the plain one.
TEST_F(FilteredAudioOutputTest, HeadRelatedSoundIsSwitchedOnTheRunningOutput) {
  engine::AudioSource& source = SourceAt({-3, 0, 0});
  source.loop = true;
  source.Play();
  const auto balance = [this] {
    Listen(3);
    const Loudness heard = Listen(10);
    // Positive towards the left here, where the source stands; only differences between settings
    // matter.
    return (heard.left - heard.right) / heard.both();
  };
  const double filtered = balance();
  engine.audioMix().headRelated = false;
  const double plain = balance();
  EXPECT_GT(std::fabs(filtered - plain), 0.02) << filtered << " against " << plain;
  engine.audioMix().headRelated = true;
  EXPECT_NEAR(balance(), filtered, 0.01);
  // The filters are switched on again just above, so a balance of zero shows that mono wins over
  // them.
  engine.audioMix().mono = true;
  EXPECT_NEAR(balance(), 0, 1e-3);
}

TEST_F(AudioOutputTest, WhatLeavesTheSceneFallsSilent) {
  engine::AudioSource& disabled = SourceAt({0, 0, -1});
  engine::AudioSource& destroyed = SourceAt({0, 0, 1});
  disabled.loop = destroyed.loop = true;
  disabled.Play();
  // One source plays its own clip and the other a one-shot, so both kinds of voice are tested, one
  // on disabling and one on destruction.
  destroyed.PlayOneShot(clips.Get("long"));
  Listen(3);
  EXPECT_EQ(output->voicesPlaying(), 2);
  disabled.SetEnabled(false);
  destroyed.object().Destroy();
  Listen(1);
  EXPECT_EQ(output->voicesPlaying(), 0);
  EXPECT_LT(Listen(5).both(), kSilent);
}

TEST(AudioOutputDevice, WithoutADeviceTheGameIsSilentAndSaysSoOnce) {
  engine::Log log;
  std::vector<std::string> lines;
  log.SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  const auto output = engine::OpenAudioOutput(TestClips(), {.deviceName = "no such device"}, log);
  // Failing to open the device still yields an output object; it merely reports that it is not
  // audible.
  ASSERT_TRUE(output);
  EXPECT_FALSE(output->audible());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("silently"), std::string::npos) << lines[0];
}

// What the process writes to its standard error while `body` runs.
template <typename Body>
std::string StandardErrorOf(Body body) {
  // Text still buffered from before has to leave first, or it would end up in the capture.
  std::fflush(stderr);
  std::FILE* captured = std::tmpfile();
  // Keeps a second descriptor on the real standard error so that it can be put back. Swapping
  // descriptor 2 itself also catches libraries that write to it directly and not through the C
  // stream.
  const int saved = ::dup(2);
  ::dup2(::fileno(captured), 2);
  body();
  // Flushed while the temporary file is still in place, so that the body's last output lands in
  // it.
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  // The duplicated descriptor shares its file position, which the writes have left at the end.
  std::rewind(captured);
  std::string text;
  for (int c = 0; (c = std::fgetc(captured)) != EOF;) text += static_cast<char>(c);
  std::fclose(captured);
  return text;
}

TEST(AudioOutputDevice, TheSoundLibrariesWriteNothingOfTheirOwn) {
  engine::Log log;
  std::vector<std::string> lines;
  log.SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  // The opened output is dropped inside the lambda, so noise made on closing would be caught as
  // well.
  const std::string noise = StandardErrorOf([&] { engine::OpenAudioOutput(TestClips(), {}, log); });
  EXPECT_EQ(noise, "");
  ASSERT_EQ(lines.size(), 1u) << "the game's own line, whether a device opened or not";
}

}  // namespace
