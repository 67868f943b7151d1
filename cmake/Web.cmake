# The browser build (Emscripten), configured by scripts/web.sh: the libraries come
# from the prefix it built from Debian's source packages (on CMAKE_FIND_ROOT_PATH and
# PKG_CONFIG_LIBDIR). The page is build/web/zentaro.html with zentaro.js, .wasm and .data.
option(ZENTARO_WEB_TEST_HOOK "Expose the console's commands to the page's scripts (test builds)" OFF)

# the assets and the two fonts are packed into the page's file system
set(ZENTARO_WEB_ASSETS "${ZENTARO_ASSET_DIR}")
set(ZENTARO_ASSET_DIR "/assets")
set(ZENTARO_WEB_FONT_DIR "/usr/share/fonts/truetype/dejavu")

# the floating-point <charconv> that Emscripten's C++ library lacks
add_compile_options("SHELL:-include ${CMAKE_CURRENT_SOURCE_DIR}/src/app/web/FloatCharconv.h")
# the SQLite store rolls a refused write back through an exception
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(zentaro_web_page)
  set(web ${CMAKE_CURRENT_SOURCE_DIR}/src/app/web)
  target_sources(zentaro_sdl PRIVATE ${web}/Page.cpp)
  if(ZENTARO_WEB_TEST_HOOK)
    target_sources(zentaro_sdl PRIVATE ${web}/TestHook.cpp)
    target_compile_definitions(zentaro_sdl PUBLIC ZENTARO_WEB_TEST_HOOK=1)
  endif()
  # linked in, not opened at run time as on the desktop
  pkg_check_modules(SDL2_WEB REQUIRED IMPORTED_TARGET SDL2_image SDL2_mixer)
  target_link_libraries(zentaro_sdl PUBLIC PkgConfig::SDL2_WEB)

  # zentaro.js, not an .html output: emcc's own page step (its HTML minifier) is broken
  # in Debian's 3.1.6, so the page is ours and copied beside the script
  set_target_properties(zentaro PROPERTIES SUFFIX ".js")
  add_custom_command(TARGET zentaro POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${web}/zentaro.html $<TARGET_FILE_DIR:zentaro>/zentaro.html VERBATIM)
  set(exported "['UTF8ToString']")
  if(ZENTARO_WEB_TEST_HOOK)
    set(exported "['UTF8ToString','ccall']")
  endif()
  target_link_options(zentaro PRIVATE
    "SHELL:--pre-js ${web}/storage.js"
    "SHELL:--preload-file ${ZENTARO_WEB_ASSETS}@/assets"
    "SHELL:--preload-file ${ZENTARO_WEB_FONT_DIR}/DejaVuSans.ttf@${ZENTARO_WEB_FONT_DIR}/DejaVuSans.ttf"
    "SHELL:--preload-file ${ZENTARO_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@${ZENTARO_WEB_FONT_DIR}/DejaVuSans-Bold.ttf"
    "SHELL:--exclude-file *.desktop"
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1
    # what SDL's sound for the page calls from JavaScript
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/sound-functions.json
    "-sEXPORTED_RUNTIME_METHODS=${exported}")
  set_property(TARGET zentaro APPEND PROPERTY LINK_DEPENDS ${web}/storage.js)
endfunction()
cmake_language(DEFER CALL zentaro_web_page)
