#pragma once

#include "engine/assets/TextureData.h"

namespace murk {

// The maze's surfaces, made by code so every build looks the same. One wall picture spans a cell's
// width (2 m) and the whole height; floor and ceiling pictures span one cell.
engine::TextureData Wallpaper();
engine::TextureData Carpet();
engine::TextureData CeilingTiles();
engine::TextureData LightPanel();
// The creature's pale, mottled skin.
engine::TextureData Skin();
// The exit's parts side by side: frame wood (top left), the sign (top right), the light (bottom
// left), old stone (bottom right).
engine::TextureData ExitAtlas();

}  // namespace murk
