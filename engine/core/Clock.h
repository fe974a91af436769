#pragma once

namespace engine {

// Game time is scaled and holds while the scale is 0 (pause); real time never drives gameplay.
// The scale is shared by all scenes.
class Clock {
 public:
  // Everything the clock holds, so a replay can start again from the same moment.
  struct Moment {
    float frameTime, realFrameTime, savedFrameTime;
    double gameClock, realClock, physicsDebt;
    long frameCount;
    float timeScale, physicsStep;
    int maxPhysicsSteps;

    bool operator==(const Moment&) const = default;
  };
  Moment moment() const;
  void Restore(const Moment& moment);

  // Starts a frame that lasted `realSeconds` of real time.
  void BeginFrame(double realSeconds);

  float frameTime() const { return frameTime_; }          // scaled seconds of this frame
  float realFrameTime() const { return realFrameTime_; }  // unscaled seconds of this frame
  double gameClock() const { return gameClock_; }         // scaled seconds since start
  double realClock() const { return realClock_; }         // unscaled seconds since start
  long frameCount() const { return frameCount_; }

  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  float physicsStep() const { return physicsStep_; }
  int maxPhysicsStepsPerFrame() const { return maxPhysicsSteps_; }

  // How many physics steps this frame owes; keeps the remainder for later frames.
  int TakePhysicsSteps();
  // During a physics step, frameTime() reads the step, as behaviours expect.
  void EnterPhysicsStep() { savedFrameTime_ = frameTime_, frameTime_ = physicsStep_; }
  void LeavePhysicsStep() { frameTime_ = savedFrameTime_; }

 private:
  float frameTime_ = 0;
  float realFrameTime_ = 0;
  float savedFrameTime_ = 0;
  double gameClock_ = 0;
  double realClock_ = 0;
  double physicsDebt_ = 0;
  long frameCount_ = 0;
  float timeScale_ = 1;
  float physicsStep_ = 0.02f;
  int maxPhysicsSteps_ = 8;
};

}  // namespace engine
