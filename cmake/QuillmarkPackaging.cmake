# Install rules of the program and its desktop files, and the Debian package
# (`make package`, CPack's DEB generator, dependencies from dpkg-shlibdeps).

include(GNUInstallDirs)

set(QUILLMARK_APP_ID io.quillmark.Quillmark)
set(QUILLMARK_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS Quillmark RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QUILLMARK_PACKAGING_DIR}/${QUILLMARK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUILLMARK_PACKAGING_DIR}/${QUILLMARK_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${QUILLMARK_PACKAGING_DIR}/${QUILLMARK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page, compressed as Debian wants it.
set(QUILLMARK_MANPAGE_GZ ${PROJECT_BINARY_DIR}/Quillmark.1.gz)
add_custom_command(
  OUTPUT ${QUILLMARK_MANPAGE_GZ}
  COMMAND gzip -9n -c ${QUILLMARK_PACKAGING_DIR}/Quillmark.1 > ${QUILLMARK_MANPAGE_GZ}
  DEPENDS ${QUILLMARK_PACKAGING_DIR}/Quillmark.1
  COMMENT "Compressing the manual page")
add_custom_target(quillmark_manpage ALL DEPENDS ${QUILLMARK_MANPAGE_GZ})
install(FILES ${QUILLMARK_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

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
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for compiled SHX shape fonts")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quillmark looks into compiled shape fonts of the SHX family (shape files,\n"
    "shape fonts and unifonts): their header values, their shapes written out\n"
    "as SHP source text, a drawing of each shape, and the export of a whole\n"
    "font as an SHP file.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
include(CPack)
