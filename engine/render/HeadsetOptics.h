#pragma once

namespace engine {

// How a phone headset is drawn for: the eyes' distance, its lenses' barrel distortion and colour
// spread, and where the screen's controls float. Distances in metres.
struct HeadsetOptics {
  float eyeDistance = 0.064f;
  // The picture is pushed out from each lens's centre by 1 + k1 r^2 + k2 r^4 (r: 1 at the eye's top
  // edge), which the lens's own pincushion undoes.
  float barrelK1 = 0.22f;
  float barrelK2 = 0.24f;
  // The share of the drawn eye view the lens shows at its centre; below 1 the view's edges reach the
  // lens's rim instead of being cut off.
  float lensFill = 0.72f;
  // Red is drawn this share of r^2 nearer the lens's centre and blue as much farther, against the
  // lens's colour spread, which grows toward its rim.
  float chromatic = 0.008f;
  // The screen's controls stand this far ahead of the eyes, as this share of the view's height.
  float hudDistance = 2;
  float hudSpan = 0.7f;
};

}  // namespace engine
