# The web build's page: murkhalls.js / .wasm / .data beside the page of our own (emscripten's own
# page step needs a tool Debian lacks). The .data file carries the files the game reads at start-up:
# its levels and settings under /assets, the DejaVu fonts where the desktop finds them, cut down to the
# letters the game draws (scripts/web-fonts). Each file of the page gets its .gz and .br beside it
# (scripts/web-compress), which the page's servers send to browsers that take them.
function(murk_web_page target)
  set(fonts /usr/share/fonts/truetype/dejavu)
  set(cut_fonts ${CMAKE_BINARY_DIR}/web-fonts)
  set(font_files ${cut_fonts}/DejaVuSans.ttf ${cut_fonts}/DejaVuSans-Bold.ttf ${cut_fonts}/DejaVuSansMono.ttf)
  add_custom_command(OUTPUT ${font_files}
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-fonts ${fonts} ${cut_fonts}
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-fonts
    COMMENT "web page: the fonts cut down to the letters the game draws")
  add_custom_target(${target}_fonts DEPENDS ${font_files})
  add_dependencies(${target} ${target}_fonts)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${font_files} ${CMAKE_SOURCE_DIR}/app/browser/page/murkhalls-library.js)
  # The memory starts at what the menu needs and grows with a run's scene.
  target_link_options(${target} PRIVATE
    -sPTHREAD_POOL_SIZE=4
    -sINITIAL_MEMORY=67108864 -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_RUNTIME_METHODS=ccall,FS,ENV
    -sEXPORTED_FUNCTIONS=_main,_murk_console_line,_murk_pointer_lock_lost
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sENVIRONMENT=web,worker
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/app/browser/page/murkhalls-library.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/levels@/assets/levels"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/settings@/assets/settings"
    "SHELL:--preload-file ${cut_fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${cut_fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
    "SHELL:--preload-file ${cut_fonts}/DejaVuSansMono.ttf@${fonts}/DejaVuSansMono.ttf")
  # The page's own files and every file's compressed copies, again whenever one of them changes.
  set(page_sources ${CMAKE_SOURCE_DIR}/app/browser/page/index.html ${CMAKE_SOURCE_DIR}/app/browser/page/murkhalls-page.js)
  set(page ${CMAKE_BINARY_DIR})
  add_custom_command(OUTPUT ${page}/murkhalls.wasm.br
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_sources} ${page}
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-compress ${page}
    DEPENDS ${target} ${page_sources} ${CMAKE_SOURCE_DIR}/scripts/web-compress
    COMMENT "web page: its files and their compressed copies")
  add_custom_target(${target}_page ALL DEPENDS ${page}/murkhalls.wasm.br)
endfunction()
