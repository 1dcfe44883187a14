# Install rules of the command-line tool with its manual page, and of the
# library for other CMake projects: the static libraries, their headers
# under include/ as the sources include them ("shape_font/ShxFont.h",
# "platform/runtime/Format.h") and the package files find_package(Quillmark)
# reads, which give the target Quillmark::shape_font.
#
# Two install components: Runtime, what a user of the programs gets (the
# Debian package holds it alone, see QuillmarkPackaging.cmake), and
# Development, the library, its headers and its CMake package. A plain
# `cmake --install` installs both.

include(CMakePackageConfigHelpers)

set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME Runtime)
set(QUILLMARK_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

# Installs the manual page packaging/PAGE (section 1), compressed as Debian wants it.
function(quillmark_install_manpage page)
  set(page_gz ${PROJECT_BINARY_DIR}/${page}.gz)
  add_custom_command(
    OUTPUT ${page_gz}
    COMMAND gzip -9n -c ${QUILLMARK_PACKAGING_DIR}/${page} > ${page_gz}
    DEPENDS ${QUILLMARK_PACKAGING_DIR}/${page}
    COMMENT "Compressing the manual page ${page}")
  string(MAKE_C_IDENTIFIER ${page} page_target)
  add_custom_target(quillmark_manpage_${page_target} ALL DEPENDS ${page_gz})
  install(FILES ${page_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Runtime)
endfunction()

# Installs the table of stand-ins, packaging/stand-ins.conf, in
# share/quillmark, and beside the free font set (installed before this, by
# fonts/) a link for each name of the table whose stand-in is in the set
# (romans.shx -> rowmans.shx), so that a program that finds SHX fonts by
# name in a folder finds them there. A name the set holds a font of its own
# by keeps that font. The links are made at install time, where the set's
# files are there to be seen, into the root DESTDIR gives.
function(quillmark_install_stand_ins)
  set(table ${QUILLMARK_PACKAGING_DIR}/stand-ins.conf)
  install(FILES ${table} DESTINATION ${CMAKE_INSTALL_DATADIR}/quillmark COMPONENT Runtime)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} lines)
  set(pairs)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    if(line MATCHES "^[ \t]*([^ \t=*]+)[ \t]*=[ \t]*([^ \t=]+)[ \t]*$")
      string(TOLOWER "${CMAKE_MATCH_1}" name)
      string(TOLOWER "${CMAKE_MATCH_2}" stand_in)
      string(REGEX REPLACE "\\.shx$" "" name "${name}")
      string(REGEX REPLACE "\\.shx$" "" stand_in "${stand_in}")
      if(NOT name STREQUAL stand_in)
        list(APPEND pairs "${name}=${stand_in}")
      endif()
    endif()
  endforeach()
  install(CODE "
    set(fonts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/quillmark/fonts\")
    foreach(pair ${pairs})
      string(REPLACE \"=\" \";\" pair \"\${pair}\")
      list(GET pair 0 name)
      list(GET pair 1 stand_in)
      if(EXISTS \"\${fonts}/\${stand_in}.shx\" AND NOT EXISTS \"\${fonts}/\${name}.shx\")
        message(STATUS \"Linking: \${fonts}/\${name}.shx -> \${stand_in}.shx\")
        file(CREATE_LINK \"\${stand_in}.shx\" \"\${fonts}/\${name}.shx\" SYMBOLIC)
      endif()
    endforeach()
  " COMPONENT Runtime)
endfunction()

if(TARGET quillmark-shx)
  install(TARGETS quillmark-shx RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
  quillmark_install_manpage(quillmark-shx.1)
  quillmark_install_stand_ins()
endif()

# The library. Its headers are the .h files of its folders, found by pattern
# so that the lists of sources stay the only lists.
set(QUILLMARK_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Quillmark)
install(TARGETS shape_font platform_runtime EXPORT QuillmarkTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
# The TrueType part (shape_font_truetype, on FreeType) is the tool's alone:
# the package's library needs nothing but the C++ and C libraries.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/shape_font/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/shape_font
        COMPONENT Development FILES_MATCHING PATTERN "*.h" PATTERN "truetype" EXCLUDE)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/runtime/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/platform/runtime
        COMPONENT Development FILES_MATCHING PATTERN "*.h")
install(EXPORT QuillmarkTargets NAMESPACE Quillmark:: DESTINATION ${QUILLMARK_CMAKE_DIR} COMPONENT Development)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/QuillmarkConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/QuillmarkConfig.cmake INSTALL_DESTINATION ${QUILLMARK_CMAKE_DIR})
# Before 1.0 a minor release may change the library's interface, so only
# the same major and minor version satisfy a request (0.1.3 for 0.1, not
# 0.2); from 1.0 on, the same major version.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(QUILLMARK_VERSION_COMPATIBILITY SameMinorVersion)
else()
  set(QUILLMARK_VERSION_COMPATIBILITY SameMajorVersion)
endif()
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QuillmarkConfigVersion.cmake
                                 COMPATIBILITY ${QUILLMARK_VERSION_COMPATIBILITY})
install(FILES ${PROJECT_BINARY_DIR}/QuillmarkConfig.cmake ${PROJECT_BINARY_DIR}/QuillmarkConfigVersion.cmake
        DESTINATION ${QUILLMARK_CMAKE_DIR} COMPONENT Development)
