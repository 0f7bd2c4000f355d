# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the editor as a desktop program and describes its Debian package.
# Included from the root once the editor's target exists.

set(perceptron_desktop_file ${PROJECT_SOURCE_DIR}/data/${PERCEPTRON_APP_ID}.desktop)
set(perceptron_metainfo_file ${PROJECT_SOURCE_DIR}/data/${PERCEPTRON_APP_ID}.metainfo.xml)
set(perceptron_mime_file ${PROJECT_SOURCE_DIR}/data/${PERCEPTRON_APP_ID}.mime.xml)
# Debian's name for the package's documentation folder, also under other prefixes.
set(perceptron_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/perceptron-editor)

install(FILES ${perceptron_desktop_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${perceptron_metainfo_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The file type of *.prc; the package's triggers (or update-mime-database) read it.
install(FILES ${perceptron_mime_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${PERCEPTRON_APP_ID}.xml)
# The windows' own icon is installed as it is, so the launcher and the windows never differ.
install(FILES ${PROJECT_SOURCE_DIR}/ui/icons/perceptron.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${PERCEPTRON_APP_ID}.svg)

# Manual pages and the changelog are installed compressed, as Debian keeps them; -n leaves the
# time out so that every build of a release gives the same files.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(perceptron_compressed)
function(perceptron_compress source output)
  add_custom_command(OUTPUT ${output} COMMAND ${GZIP_PROGRAM} -9nc ${source} > ${output}
                     DEPENDS ${source} VERBATIM)
  list(APPEND perceptron_compressed ${output})
  set(perceptron_compressed ${perceptron_compressed} PARENT_SCOPE)
endfunction()
set(perceptron_docs_build ${PROJECT_BINARY_DIR}/docs)
file(MAKE_DIRECTORY ${perceptron_docs_build})
# Every installed program has its manual page, in English and in Russian.
set(perceptron_programs perceptron-editor perceptron-batch)
foreach(program IN LISTS perceptron_programs)
  perceptron_compress(${PROJECT_SOURCE_DIR}/docs/${program}.1
                      ${perceptron_docs_build}/${program}.1.gz)
  perceptron_compress(${PROJECT_SOURCE_DIR}/docs/${program}.ru.1
                      ${perceptron_docs_build}/${program}.ru.1.gz)
endforeach()
perceptron_compress(${PROJECT_SOURCE_DIR}/data/changelog ${perceptron_docs_build}/changelog.gz)
add_custom_target(perceptron_compressed_docs ALL DEPENDS ${perceptron_compressed})

foreach(program IN LISTS perceptron_programs)
  install(FILES ${perceptron_docs_build}/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${perceptron_docs_build}/${program}.ru.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1 RENAME ${program}.1.gz)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/data/copyright
              ${perceptron_docs_build}/changelog.gz
        DESTINATION ${perceptron_doc_dir})
# Laid out as in the sources, so that the README's and the manual's links hold.
install(FILES ${PROJECT_SOURCE_DIR}/docs/manual.md ${PROJECT_SOURCE_DIR}/docs/manual.en.md
              ${PROJECT_SOURCE_DIR}/docs/main-window.png
              ${PROJECT_SOURCE_DIR}/docs/weights-window.png
        DESTINATION ${perceptron_doc_dir}/docs)

# The newest release comes first in the metainfo file; software centres show it as the version.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${perceptron_metainfo_file})
file(READ ${perceptron_metainfo_file} perceptron_metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" perceptron_release "${perceptron_metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(WARNING "The newest release in ${perceptron_metainfo_file} is '${CMAKE_MATCH_1}', "
                  "the project's version is ${PROJECT_VERSION}: add a <release> for it.")
endif()

# The validators are checks for whoever has them installed, not build dependencies.
if(PERCEPTRON_BUILD_TESTS)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  if(DESKTOP_FILE_VALIDATE)
    add_test(NAME desktop_file_valid COMMAND ${DESKTOP_FILE_VALIDATE} ${perceptron_desktop_file})
    set_tests_properties(desktop_file_valid PROPERTIES LABELS data FAIL_REGULAR_EXPRESSION
                                                       "error:|warning:")
  endif()
  find_program(APPSTREAMCLI appstreamcli)
  if(APPSTREAMCLI)
    add_test(NAME metainfo_valid COMMAND ${APPSTREAMCLI} validate --no-net ${perceptron_metainfo_file})
    set_tests_properties(metainfo_valid PROPERTIES LABELS data)
  endif()
  # Installs into a folder of its own and asks the desktop's tools about the result; it skips
  # what it finds no tool for.
  add_test(NAME installed_tree COMMAND ${PROJECT_SOURCE_DIR}/tests/data/installed_tree_test.sh
                                       ${PROJECT_BINARY_DIR} ${PERCEPTRON_APP_ID})
  set_tests_properties(installed_tree PROPERTIES LABELS data SKIP_RETURN_CODE 77)
  # Every source file carries its licence line; a new file without one fails here.
  add_test(NAME licence_lines
           COMMAND ${PROJECT_SOURCE_DIR}/tools/add-spdx-headers.sh --check ${PROJECT_SOURCE_DIR})
  set_tests_properties(licence_lines PROPERTIES LABELS data)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME perceptron-editor)
set(CPACK_PACKAGE_VENDOR "Ormak-1 team")
set(CPACK_PACKAGE_CONTACT "Ormak-1 team <maintainers@ormak-1.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for single-layer perceptrons")
# Debian wants the lines of the long description shorter than 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A desktop teaching program for single-layer perceptrons with a Russian user\n"
    "interface. Create a perceptron, open and save it as a plain text file, compute\n"
    "its output for an input vector, train its weights towards a target vector and\n"
    "compare output and target in a chart. The command-line tool perceptron-batch\n"
    "trains and checks perceptrons on sets of examples.")
set(CPACK_STRIP_FILES ON)
# strip keeps the compiler's version line in .comment, which Debian's packages leave out.
foreach(program IN LISTS perceptron_programs)
  set(perceptron_installed
      "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}")
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND [[${CMAKE_STRIP}]] --remove-section=.comment
                            \"${perceptron_installed}\" COMMAND_ERROR_IS_FATAL ANY)
  endif()")
endforeach()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps finds the Qt libraries the executable links; the SVG plugins are loaded at run
# time, and without them the windows and the launcher have no icon.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialog and button texts in the user's language come from the translations package.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-translations-l10n")
# Control files readable by all and written by root only, as dpkg and lintian expect.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The windows are laid out in pixels for these fonts; others may not fit the controls.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-extra, fonts-liberation")

include(CPack)
