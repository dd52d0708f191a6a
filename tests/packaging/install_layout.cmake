# Installs the build into a temporary prefix and checks what a desktop needs to find the
# program: both programs, their manual pages, the desktop entry, the icons and the AppStream
# metadata.
#   cmake -DBUILD=<build dir> -DPREFIX=<empty dir> -DGUI=ON|OFF -P install_layout.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()

function(expect_file path)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endfunction()

function(expect_line path line)
  file(READ ${PREFIX}/${path} text)
  string(FIND "\n${text}" "\n${line}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${path} lacks the line '${line}'")
  endif()
endfunction()

expect_file(bin/xhc)
execute_process(COMMAND ${PREFIX}/bin/xhc levels low 10 OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^L=10\n1.25L=12.5\n")
  message(FATAL_ERROR "installed xhc printed: ${out}")
endif()
# A manual page renders without a groff warning.
find_program(MAN man)
function(expect_manual_page name)
  expect_file(share/man/man1/${name}.1)
  if(MAN)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80
                            ${MAN} --warnings -E UTF-8 -l ${PREFIX}/share/man/man1/${name}.1
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR NOT err STREQUAL "" OR NOT out MATCHES "NAME\n +${name} - ")
      message(FATAL_ERROR "man -l ${name}.1: ${rc}\n${err}${out}")
    endif()
  endif()
endfunction()
expect_manual_page(xhc)

if(GUI)
  expect_file(bin/xinghengce)
  expect_manual_page(xinghengce)
  # The user guide F1 opens, with the pictures it shows.
  expect_file(share/xinghengce/README.md)
  expect_file(share/xinghengce/docs/images/wheel-btn26.png)
  set(id io.github.xinghengce.xinghengce)
  set(entry share/applications/${id}.desktop)
  expect_file(${entry})
  expect_line(${entry} "[Desktop Entry]")
  expect_line(${entry} "Type=Application")
  expect_line(${entry} "Name[zh_CN]=星衡策")
  expect_line(${entry} "Exec=xinghengce")
  expect_line(${entry} "Icon=xinghengce")
  expect_line(${entry} "Categories=Office;Finance;")
  expect_file(share/icons/hicolor/scalable/apps/xinghengce.svg)
  # The PNG header holds width and height as 32-bit big-endian numbers at byte 16.
  set(png share/icons/hicolor/48x48/apps/xinghengce.png)
  expect_file(${png})
  file(READ ${PREFIX}/${png} size HEX OFFSET 16 LIMIT 8)
  if(NOT size STREQUAL "0000003000000030")
    message(FATAL_ERROR "${png} is not 48 x 48 pixels (${size})")
  endif()
  set(meta share/metainfo/${id}.metainfo.xml)
  expect_file(${meta})
  file(READ ${PREFIX}/${meta} xml)
  if(NOT xml MATCHES "<id>${id}</id>" OR NOT xml MATCHES "<launchable type=\"desktop-id\">${id}.desktop</launchable>"
     OR NOT xml MATCHES "<project_license>GPL-3.0-or-later</project_license>")
    message(FATAL_ERROR "${meta} lacks its id, its desktop entry or its licence")
  endif()
  # The validators, where they are installed (scripts/package.sh installs them).
  find_program(APPSTREAMCLI appstreamcli)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  if(APPSTREAMCLI)
    execute_process(COMMAND ${APPSTREAMCLI} validate --pedantic --no-net ${PREFIX}/${meta}
                    OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR NOT out MATCHES "Validation was successful")
      message(FATAL_ERROR "appstreamcli validate --pedantic ${meta}:\n${out}")
    endif()
  endif()
  if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${PREFIX}/${entry}
                    OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
      message(FATAL_ERROR "desktop-file-validate ${entry}:\n${out}")
    endif()
  endif()
endif()
file(REMOVE_RECURSE ${PREFIX})
