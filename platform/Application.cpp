/*
 * Gives each platform kind a fixed lower-case name; a value outside the enum also reads as
 * "desktop".
 */
#include "platform/Application.h"

namespace murk {

std::string_view PlatformKindName(PlatformKind kind) {
  switch (kind) {
    case PlatformKind::Android: return "android";
    case PlatformKind::Web: return "web";
    case PlatformKind::Desktop: break;
  }
  return "desktop";
}

}  // namespace murk
