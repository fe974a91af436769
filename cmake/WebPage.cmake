# The web build's page: murkhalls.js / .wasm / .data beside the page of our own (emscripten's own
# page step needs a tool Debian lacks). The .data file carries the files the game reads at start-up:
# its levels and settings under /assets, the DejaVu fonts where the desktop finds them.
function(murk_web_page target)
  set(fonts /usr/share/fonts/truetype/dejavu)
  target_link_options(${target} PRIVATE
    -sPTHREAD_POOL_SIZE=4
    -sINITIAL_MEMORY=402653184 -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_RUNTIME_METHODS=ccall,FS,ENV
    -sEXPORTED_FUNCTIONS=_main,_murk_console_line
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sENVIRONMENT=web,worker
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/levels@/assets/levels"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/settings@/assets/settings"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSansMono.ttf@${fonts}/DejaVuSansMono.ttf")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/app/browser/page/index.html
            ${CMAKE_SOURCE_DIR}/app/browser/page/murkhalls-page.js $<TARGET_FILE_DIR:${target}>)
endfunction()
