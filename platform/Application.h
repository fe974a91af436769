#pragma once

#include <string>
#include <string_view>

namespace murk {

enum class PlatformKind { Desktop, Android, Web };

// Application services the game may ask for. Main thread only.
class Application {
 public:
  virtual ~Application() = default;

  virtual PlatformKind platform() const = 0;
  // The platform's name as shown to the player ("Linux", "Android", "Web").
  virtual std::string platformName() const = 0;

  // Ends the application after the current frame.
  virtual void Quit() = 0;
  virtual bool quitRequested() const = 0;
  // Opens an http or https address in the browser; anything else is refused with a log line.
  virtual void OpenAddress(std::string_view address) = 0;
  // A file the game made for the player (a screenshot) is theirs: on a machine it stays where it was
  // written; in the browser, whose files live in the page's memory, it is handed over as a download.
  virtual void HandOver(const std::string& file) { (void)file; }

  virtual int targetFrameRate() const = 0;
  virtual void SetTargetFrameRate(int framesPerSecond) = 0;
  virtual int displayRefreshRate() const = 0;
  // The window tells the application the display's rate once it knows it.
  virtual void SetDisplayRefreshRate(int hertz) = 0;

  // Graphics quality levels are numbered from 0 (lowest) to qualityLevelCount() - 1.
  virtual int qualityLevel() const = 0;
  virtual void SetQualityLevel(int level) = 0;
  virtual int qualityLevelCount() const = 0;

  virtual void Log(std::string_view line) = 0;
};

std::string_view PlatformKindName(PlatformKind kind);

}  // namespace murk
