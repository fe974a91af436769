/*
 * Two parallel switches turn a caption kind into its name and its displayed text. A new kind needs
 * a case in both. The views refer to string literals, so they stay valid for the whole run.
 */
#include "controls/SoundCaption.h"

namespace murk {

std::string_view CaptionName(CaptionKind what) {
  switch (what) {
    case CaptionKind::ExitCall: return "ExitCall";
    case CaptionKind::CreatureScare: return "CreatureScare";
    case CaptionKind::Phantom: return "Phantom";
    case CaptionKind::StrikeWarning: return "StrikeWarning";
    case CaptionKind::Changeling: return "Changeling";
  }
  // Reached only by a value with no case above.
  return "";
}

std::string_view CaptionText(CaptionKind what) {
  switch (what) {
    case CaptionKind::ExitCall: return "The exit calls";
    case CaptionKind::CreatureScare: return "A shriek";
    case CaptionKind::Phantom: return "Breathing behind you";
    case CaptionKind::StrikeWarning: return "It is right behind you";
    case CaptionKind::Changeling: return "Whispers from the figure";
  }
  return "";
}

}  // namespace murk
