# SPDX-License-Identifier: GPL-3.0-or-later
# The user's manuals as the help window shows them: docs/manual.md (Russian) and
# docs/manual.en.md (English) turned into HTML at build time by a small Qt tool, with their
# pictures beside them, in the build tree and in the installed one.
# Included from the root once the editor's target exists.

find_package(Qt6 REQUIRED COMPONENTS Gui)
add_executable(manual-html ${PROJECT_SOURCE_DIR}/tools/manual-html/manual_html.cpp)
target_link_libraries(manual-html PRIVATE Qt6::Gui)

set(perceptron_manual_pictures ${PROJECT_SOURCE_DIR}/docs/main-window.png
                               ${PROJECT_SOURCE_DIR}/docs/weights-window.png)
set(perceptron_manual_build ${PROJECT_BINARY_DIR}/manual)
# Each manual with the page its language's help window shows; both show the same pictures.
set(perceptron_manuals docs/manual.md manual.html docs/manual.en.md manual.en.html)
set(perceptron_manual_sources)
set(perceptron_manual_outputs)
set(perceptron_manual_commands)
while(perceptron_manuals)
  list(POP_FRONT perceptron_manuals source page)
  list(APPEND perceptron_manual_sources ${PROJECT_SOURCE_DIR}/${source})
  list(APPEND perceptron_manual_outputs ${perceptron_manual_build}/${page})
  list(APPEND perceptron_manual_commands
       COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:manual-html>
               ${PROJECT_SOURCE_DIR}/${source} ${perceptron_manual_build}/${page})
endwhile()
foreach(picture IN LISTS perceptron_manual_pictures)
  get_filename_component(name ${picture} NAME)
  list(APPEND perceptron_manual_outputs ${perceptron_manual_build}/${name})
endforeach()
add_custom_command(
  OUTPUT ${perceptron_manual_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${perceptron_manual_build}
  ${perceptron_manual_commands}
  COMMAND ${CMAKE_COMMAND} -E copy ${perceptron_manual_pictures} ${perceptron_manual_build}
  DEPENDS manual-html ${perceptron_manual_sources} ${perceptron_manual_pictures}
  COMMENT "Turning the manuals into HTML" VERBATIM)
add_custom_target(perceptron_manual ALL DEPENDS ${perceptron_manual_outputs})

# The editor looks for the page beside its installed tree first, then in the build tree.
set(PERCEPTRON_MANUAL_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/perceptron-editor/manual)
install(FILES ${perceptron_manual_outputs} DESTINATION ${PERCEPTRON_MANUAL_INSTALL_DIR})
file(RELATIVE_PATH perceptron_manual_from_bin ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${PERCEPTRON_MANUAL_INSTALL_DIR})
target_compile_definitions(
  perceptron_ui PRIVATE PERCEPTRON_MANUAL_FROM_BIN="${perceptron_manual_from_bin}"
                        PERCEPTRON_MANUAL_BUILD_DIR="${perceptron_manual_build}")
add_dependencies(perceptron_ui perceptron_manual)

# Each manual names the program's version.
foreach(manual IN ITEMS "docs/manual.md|версии" "docs/manual.en.md|version")
  string(REPLACE "|" ";" manual "${manual}")
  list(GET manual 0 source)
  list(GET manual 1 word)
  file(READ ${PROJECT_SOURCE_DIR}/${source} perceptron_manual_text)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${source})
  string(FIND "${perceptron_manual_text}" "${word} ${PROJECT_VERSION}" perceptron_manual_version)
  if(perceptron_manual_version EQUAL -1)
    message(WARNING "${source} does not name the version ${PROJECT_VERSION}.")
  endif()
endforeach()
