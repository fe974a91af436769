#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace murk {

// The creature's figures: the template's name, its mesh, the picture of its face close up, and its
// visible body's box around the mesh (the floor 1.5 below the origin).
struct CreatureFigure {
  const char* name;
  const char* mesh;
  const char* face;
  glm::vec3 centre;
  glm::vec3 halfExtents;
};
inline constexpr CreatureFigure kCreatures[] = {
    {"FriendTall", "friend_tall", "face_tall", {0, -0.375f, 0}, {0.3f, 1.13f, 0.15f}},
    {"FriendHunched", "friend_hunched", "face_hunched", {0, -0.84f, 0.14f}, {0.44f, 0.66f, 0.4f}}};
inline constexpr std::string_view kCreatureMaterial = "friend";
// The face picture of the figure with that mesh; the first figure's for another.
std::string CreatureFace(std::string_view mesh);

}  // namespace murk
