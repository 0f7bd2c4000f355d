# Installs the editor as a desktop program and describes its Debian package.
# Included from the root once the editor's target exists.

set(perceptron_desktop_file ${PROJECT_SOURCE_DIR}/data/${PERCEPTRON_APP_ID}.desktop)
set(perceptron_metainfo_file ${PROJECT_SOURCE_DIR}/data/${PERCEPTRON_APP_ID}.metainfo.xml)

install(FILES ${perceptron_desktop_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${perceptron_metainfo_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The windows' own icon is installed as it is, so the launcher and the windows never differ.
install(FILES ${PROJECT_SOURCE_DIR}/ui/icons/perceptron.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${PERCEPTRON_APP_ID}.svg)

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
    "compare output and target in a chart.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps finds the Qt libraries the executable links; the SVG plugins are loaded at run
# time, and without them the windows and the launcher have no icon.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# The windows are laid out in pixels for these fonts; others may not fit the controls.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-extra, fonts-liberation")

include(CPack)
