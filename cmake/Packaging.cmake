# The Debian package of the desktop program: in a build tree made with the
# application, `cpack -G DEB` packs what `cmake --install` puts in place (the
# program, its resources folder, the desktop entry and the icons) under /usr,
# as zymora_<version>_<arch>.deb.
set(CPACK_PACKAGE_NAME zymora)
set(CPACK_PACKAGE_VENDOR "Zymora")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Beer recipe design and brewing records for home brewers")
set(CPACK_PACKAGE_DESCRIPTION
    "Zymora keeps a home brewer's recipes and everything they draw on (ingredients, profiles, notes, \
inventory and shopping list) and computes a recipe's brewing figures while it is edited.")
set(CPACK_PACKAGE_CONTACT "Zymora developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The icon cache is the icon theme's own trigger's to rebuild.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The program goes without its debugging symbols, whatever the build type.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the program links (wxWidgets 3.2 GTK and its web view,
# WebKitGTK, libcurl, libsodium, libcanberra ...) as dpkg-shlibdeps finds
# them; beside them what it loads without linking: the icon theme that draws
# the common actions and GTK's SVG loader.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "adwaita-icon-theme, librsvg2-common, hicolor-icon-theme")
# Text reports go to the printer through `lp`; web pages open through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client, xdg-utils")
include(CPack)
