// The page's own versions of two of emscripten's browser calls (linked with --js-library).
mergeInto(LibraryManager.library, {
  // The density SDL draws the canvas at: the screen's, but never more pixels than a 1280x720 frame, which a
  // phone's software renderer draws at 60 frames a second (a phone at 3 pixels to the CSS pixel would
  // draw three times as many). The page knows the screen's own density as murkhalls.screenDensity().
  emscripten_get_device_pixel_ratio__proxy: 'sync',
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function() {
    return Module.murkDrawingDensity ? Module.murkDrawingDensity() : (window.devicePixelRatio || 1);
  },
  // The pointer lock is asked for at once, not kept for the next key or button: a browser grants it for a
  // moment after a click, and the click that starts play is handled in the frame after it. The page asks
  // again on the next click when it was refused.
  emscripten_request_pointerlock__proxy: 'sync',
  emscripten_request_pointerlock__sig: 'iii',
  emscripten_request_pointerlock: function(target, deferUntilInEventHandler) {
    if (!Module.murkWantPointerLock) return -1;
    Module.murkWantPointerLock(true);
    return 0;
  },
  emscripten_exit_pointerlock__proxy: 'sync',
  emscripten_exit_pointerlock__sig: 'i',
  emscripten_exit_pointerlock: function() {
    if (!Module.murkWantPointerLock) return -1;
    Module.murkWantPointerLock(false);
    return 0;
  },
});
