#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/assets/TextureData.h"

namespace murk {

// Drawing into pictures on the CPU: every pixel from a function of its place, and shapes given by
// their signed distance, laid over what is there with smooth edges. Places run 0..1 across the
// picture, y downwards as the rows go.
void PaintEach(engine::TextureData& picture, const std::function<glm::vec4(glm::vec2 place, glm::ivec2 pixel)>& colourAt);
// Only the pixels within `from`..`to` (places) are visited: keep shapes' bounds tight, it is per pixel.
void PaintShape(engine::TextureData& picture, const std::function<float(glm::vec2 place)>& distance, glm::vec4 colour,
                glm::vec2 from = glm::vec2(0), glm::vec2 to = glm::vec2(1));

// Distances for shapes: negative inside.
float CircleDistance(glm::vec2 place, glm::vec2 centre, float radius);
float BoxDistance(glm::vec2 place, glm::vec2 centre, glm::vec2 halfSize);
float SegmentDistance(glm::vec2 place, glm::vec2 from, glm::vec2 to, float halfWidth);

// Stamps text in a blocky 5 x 7 letter set (capitals, digits, a few marks) filling `box` (min, max).
void PaintBlockText(engine::TextureData& picture, const char* text, glm::vec2 boxMin, glm::vec2 boxMax, glm::vec4 colour);

}  // namespace murk
