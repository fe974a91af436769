#pragma once

namespace engine {

class Scene;

// Whether a panel that takes the pointer (a dialog's shade, a window's, a full-screen page) is
// shown in the scene: what is drawn under it is covered.
bool AnyBlockingPanelShown(const Scene& scene);

}  // namespace engine
