# Install layout and the Debian package. Games go to games/ and their data to
# share/games/<name> under the prefix; the executable finds its assets from its own path,
# so an installed or unpacked copy needs no source tree.
set(VORN_INSTALL_BINDIR games CACHE STRING "Folder under the prefix for the executable")
set(VORN_INSTALL_ASSETSDIR share/games/vorn CACHE STRING "Folder under the prefix for the assets")
set(VORN_HOMEPAGE "https://vorn.invalid" CACHE STRING "Where the game is published")
set(VORN_SCREENSHOT_URL "${VORN_HOMEPAGE}/screenshots" CACHE STRING
  "Where the PNGs of packaging/screenshots are published, for software centres")
set(VORN_APP_ID invalid.vorn.Vorn CACHE STRING
  "Reverse-domain id of the desktop entry and the AppStream metadata")
set(VORN_MAINTAINER "Vorn developers <developers@vorn.invalid>" CACHE STRING "The package's maintainer")
set(CPACK_PACKAGE_CONTACT ${VORN_MAINTAINER})

file(RELATIVE_PATH vorn_assets_from_executable
  /prefix/${VORN_INSTALL_BINDIR} /prefix/${VORN_INSTALL_ASSETSDIR})
# On the sources, not a target: whichever app target compiles them gets the same values.
set(app ${PROJECT_SOURCE_DIR}/app)
set_property(SOURCE ${app}/CommandLine.cpp DIRECTORY ${app} APPEND PROPERTY COMPILE_DEFINITIONS
  VORN_VERSION="${PROJECT_VERSION}")
set_property(SOURCE ${app}/AssetLocation.cpp DIRECTORY ${app} APPEND PROPERTY COMPILE_DEFINITIONS
  VORN_INSTALLED_ASSETS="${vorn_assets_from_executable}")
# The window's X11 class and Wayland app id: a desktop matches them to the entry of that name.
set_property(SOURCE ${app}/Frontend.cpp DIRECTORY ${app} APPEND PROPERTY COMPILE_DEFINITIONS
  VORN_APP_ID="${VORN_APP_ID}")

install(TARGETS vorn RUNTIME DESTINATION ${VORN_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${VORN_INSTALL_ASSETSDIR})

# Dates of this build (SOURCE_DATE_EPOCH, when set, makes them repeatable).
string(TIMESTAMP VORN_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP VORN_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

set(staged ${PROJECT_BINARY_DIR}/packaging)
configure_file(packaging/vorn.metainfo.xml.in ${staged}/${VORN_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/vorn.desktop.in ${staged}/${VORN_APP_ID}.desktop @ONLY)
configure_file(packaging/copyright.in ${staged}/copyright @ONLY)
configure_file(packaging/changelog.in ${staged}/changelog @ONLY)

# Debian wants manual pages and changelogs compressed, without a name or time stamp inside.
set(compressed)
foreach(file packaging/vorn.6 ${staged}/changelog)
  get_filename_component(name ${file} NAME)
  get_filename_component(source ${file} ABSOLUTE)
  add_custom_command(OUTPUT ${staged}/${name}.gz
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${source} ${staged}/${name}.gz
    DEPENDS ${source} VERBATIM)
  list(APPEND compressed ${staged}/${name}.gz)
endforeach()

set(icons)
foreach(size 16 22 24 32 48 64 128 256 512)
  list(APPEND icons ${staged}/icons/${size}x${size}/apps/vorn.png)
endforeach()
add_custom_command(OUTPUT ${icons}
  COMMAND vorn_spritegen --icons ${staged}/icons
  DEPENDS vorn_spritegen VERBATIM)
add_custom_target(vorn_package_files ALL DEPENDS ${compressed} ${icons})

install(FILES ${staged}/${VORN_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${staged}/${VORN_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${staged}/icons/ DESTINATION share/icons/hicolor)
install(FILES ${staged}/vorn.6.gz DESTINATION share/man/man6)
install(FILES ${staged}/copyright ${staged}/changelog.gz DESTINATION share/doc/vorn)

set(CPACK_GENERATOR DEB)
# cpack installs what is built and never builds: the package test runs beside other tests
# that use the same build tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
set(CPACK_PACKAGE_NAME vorn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "racing game across floating islands on a stack of blocks")
set(CPACK_PACKAGE_DESCRIPTION "You and three computer-driven rivals collect loose blocks of your own
colour, carry them stacked on your back and spend one per bridge step to climb
to the next island. Arithmetic gates change your stack, collisions knock down
the racer carrying fewer blocks, and the first racer through the finish wins.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Under Wayland SDL draws the window's title bar through libdecor, which needs a plugin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libdecor-0-plugin-1-cairo")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VORN_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so shlibdeps cannot see them: the UI fonts (with CJK and emoji) and a GL driver.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei, fonts-noto-color-emoji, libgl1")
include(CPack)
