# Install rules of the window and the desktop files, and the Debian package
# (`make package`, CPack's DEB generator, dependencies from dpkg-shlibdeps).
# The tool, its manual page and the library come from QuillmarkInstall.cmake;
# the package holds the Runtime component only, what a user of the programs
# needs: no static libraries, no headers.

set(QUILLMARK_APP_ID io.quillmark.Quillmark)

install(TARGETS Quillmark RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
quillmark_install_manpage(Quillmark.1)
if(TARGET quillmark-shx)
  # File managers that follow the thumbnail convention run the tool for the font type.
  install(FILES ${QUILLMARK_PACKAGING_DIR}/quillmark.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
endif()
# The file types of SHX fonts and SHP sources. Debian's shared-mime-info and
# desktop-file-utils rebuild their databases through dpkg triggers on
# /usr/share/mime/packages and /usr/share/applications, so the package needs
# no maintainer scripts of its own.
install(FILES ${QUILLMARK_PACKAGING_DIR}/${QUILLMARK_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME quillmark.xml)
install(FILES ${QUILLMARK_PACKAGING_DIR}/${QUILLMARK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUILLMARK_PACKAGING_DIR}/${QUILLMARK_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${QUILLMARK_PACKAGING_DIR}/${QUILLMARK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian wants the copyright file and a compressed changelog in the package's doc folder.
set(QUILLMARK_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quillmark)
set(QUILLMARK_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${QUILLMARK_CHANGELOG_GZ}
  COMMAND gzip -9n -c ${QUILLMARK_PACKAGING_DIR}/changelog > ${QUILLMARK_CHANGELOG_GZ}
  DEPENDS ${QUILLMARK_PACKAGING_DIR}/changelog
  COMMENT "Compressing the changelog")
add_custom_target(quillmark_changelog ALL DEPENDS ${QUILLMARK_CHANGELOG_GZ})
install(FILES ${QUILLMARK_PACKAGING_DIR}/copyright ${QUILLMARK_CHANGELOG_GZ} DESTINATION ${QUILLMARK_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quillmark developers")
set(CPACK_PACKAGE_CONTACT "The Quillmark developers <quillmark@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer and compiler for SHX shape fonts")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quillmark looks into compiled shape fonts of the SHX family (shape files,\n"
    "shape fonts and unifonts): their header values, their shapes written out\n"
    "as SHP source text, a drawing of each shape, and the export of a whole\n"
    "font as an SHP file. Its command-line tool quillmark-shx shows, decompiles\n"
    "and compiles fonts in batches: SHP source compiles back to SHX, and a\n"
    "decompiled font to the very same bytes. It also draws shapes and text as\n"
    "SVG or JSON, and makes the thumbnails file managers show for SHX fonts,\n"
    "a file type the package teaches the desktop by content.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# One package of the Runtime component: the Development component (the
# library, its headers and its CMake package) is for `cmake --install`.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Runtime;/")
include(CPack)
