# Desktop integration and the Debian package.
#   cmake --install build            programs, desktop entry, icons, AppStream metadata
#   (cd build && cpack -G DEB)       xinghengce_<version>_<arch>.deb
include(GNUInstallDirs)

set(XHC_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

if(XHC_BUILD_GUI)
  install(FILES ${XHC_PACKAGING_DIR}/xinghengce.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${XHC_PACKAGING_DIR}/xinghengce.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${XHC_PACKAGING_DIR}/xinghengce-48.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps
          RENAME xinghengce.png)
  install(FILES ${XHC_PACKAGING_DIR}/xinghengce.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME xinghengce)
set(CPACK_PACKAGE_VENDOR "星衡策")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Gann-method price and time calculators and charts (星衡策)")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop toolbox of Gann-method calculators for traders: price vibration ratios, cycle\n\
circle dates, the 13x13 Gann square, the 9x9 grid, square spiral run charts, the Gann hexagon\n\
and the wheel within a wheel, with node tables written as text files. Includes xhc, the same calculators on the command line.")
set(CPACK_PACKAGE_CONTACT "星衡策 <xinghengce@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's texts are Chinese: without a CJK font every character would be a box.
# Built against libnova-dev (the solar terms); the library itself comes with the shlibs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk, libnova-0.16-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
