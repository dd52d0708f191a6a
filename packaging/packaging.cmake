# Desktop integration: cmake --install puts the programs, the manual pages, the desktop entry,
# the icons and the AppStream metadata where a desktop looks. The Debian packages (debian/,
# built by scripts/package.sh) split the same files into xhc and xinghengce.
include(GNUInstallDirs)

set(XHC_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(XHC_APP_ID io.github.xinghengce.xinghengce)

install(FILES ${XHC_PACKAGING_DIR}/man/xhc.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(XHC_BUILD_GUI)
  install(FILES ${XHC_PACKAGING_DIR}/man/xinghengce.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${XHC_PACKAGING_DIR}/${XHC_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${XHC_PACKAGING_DIR}/xinghengce.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${XHC_PACKAGING_DIR}/xinghengce-48.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps
          RENAME xinghengce.png)
  install(FILES ${XHC_PACKAGING_DIR}/${XHC_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  # The user guide that F1 opens, with the pages and pictures it links to. Not under
  # share/doc, which minimal systems leave out.
  install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/xinghengce)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DATADIR}/xinghengce/docs)
endif()
