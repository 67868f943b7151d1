# Installing the game and packaging it for Debian: `cmake --install`, or
# scripts/package.sh (the package preset: /usr/games, Debian's build flags, cpack -G DEB).
include(GNUInstallDirs)

set(ZENTARO_APP_ID io.github.zentaro.Zentaro)
# the day PROJECT_VERSION was released: the AppStream release, the man page, the changelog
set(ZENTARO_RELEASE_DATE 2026-12-24)
set(ZENTARO_MAINTAINER "The Zentaro developers <zentaro@example.org>" CACHE STRING
    "The package's maintainer (a placeholder until the project has an address)")
# AppStream wants web addresses for screenshots; the source entry names them relative to
# the repository, like the README does, and the installed entry puts this in front.
set(ZENTARO_SCREENSHOT_BASE_URL "https://zentaro.github.io/" CACHE STRING
    "Where the repository's docs/screenshots/ are published (follows the AppStream id)")

# An installed game finds its assets relative to its own folder, so the package's files
# work wherever they are unpacked; a run from this build tree uses the source assets.
file(RELATIVE_PATH ZENTARO_DATA_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/zentaro")
target_compile_definitions(zentaro_platform PRIVATE ZENTARO_BUILD_DIR="${CMAKE_BINARY_DIR}"
  ZENTARO_DATA_FROM_BIN="${ZENTARO_DATA_FROM_BIN}")

# the files made from packaging/: version and dates filled in, man page and changelog gzipped
set(ZENTARO_PACKAGING_OUT "${CMAKE_BINARY_DIR}/packaging")
execute_process(COMMAND date -u -R -d "${ZENTARO_RELEASE_DATE}"
  OUTPUT_VARIABLE ZENTARO_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(packaging/${ZENTARO_APP_ID}.metainfo.xml.in ${ZENTARO_PACKAGING_OUT}/metainfo.xml.in @ONLY)
file(READ ${ZENTARO_PACKAGING_OUT}/metainfo.xml.in zentaro_metainfo)
string(REGEX REPLACE "<image>([^<:]+)</image>" "<image>${ZENTARO_SCREENSHOT_BASE_URL}\\1</image>"
  zentaro_metainfo "${zentaro_metainfo}")
file(GENERATE OUTPUT ${ZENTARO_PACKAGING_OUT}/${ZENTARO_APP_ID}.metainfo.xml CONTENT "${zentaro_metainfo}")
configure_file(packaging/zentaro.6.in ${ZENTARO_PACKAGING_OUT}/zentaro.6 @ONLY)
configure_file(packaging/changelog.in ${ZENTARO_PACKAGING_OUT}/changelog @ONLY)
set(zentaro_gzipped "")
foreach(name zentaro.6 changelog)
  add_custom_command(OUTPUT ${ZENTARO_PACKAGING_OUT}/${name}.gz
    COMMAND gzip -9nkf ${ZENTARO_PACKAGING_OUT}/${name}
    DEPENDS ${ZENTARO_PACKAGING_OUT}/${name} VERBATIM)
  list(APPEND zentaro_gzipped ${ZENTARO_PACKAGING_OUT}/${name}.gz)
endforeach()
add_custom_target(zentaro_packaging_files ALL DEPENDS ${zentaro_gzipped})

install(TARGETS zentaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zentaro)
install(FILES packaging/${ZENTARO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# the game's icon is an SVG: any size
install(FILES assets/sprites/appIcon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ZENTARO_APP_ID}.svg)
install(FILES ${ZENTARO_PACKAGING_OUT}/${ZENTARO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ZENTARO_PACKAGING_OUT}/zentaro.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${ZENTARO_PACKAGING_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME zentaro)
set(CPACK_PACKAGE_VENDOR "The Zentaro developers")
set(CPACK_PACKAGE_CONTACT "${ZENTARO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle clicker game: raise a beginner video blogger")
set(CPACK_PACKAGE_DESCRIPTION "Zentaro is a single-player idle clicker. Part-time jobs earn money, food
and popularity must stay above zero, photos and videos bring subscribers,
equipment upgrades unlock partnerships and live streams, tasks and
achievements pay gems, and clothes and rooms dress the avatar.

The game speaks English and Russian. It also runs without a window as a
headless console for automated play.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_ZENTARO_STRIP "${CMAKE_STRIP}")
set(CPACK_ZENTARO_BINDIR "${CMAKE_INSTALL_BINDIR}")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/PackageStrip.cmake")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# what the game opens at run time rather than links: SDL_image and SDL_mixer
# (src/app/sdl/Lazy.cpp) and the DejaVu font (src/app/sdl/Assets.cpp)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-image-2.0-0, libsdl2-mixer-2.0-0, fonts-dejavu-core")
include(CPack)
