# What `cmake --install` puts where, and the Debian package made of it (`make deb`).
# Included after every add_subdirectory, so that a program built on some branch only is
# installed when it is there.
include(GNUInstallDirs)

set(RETKA_MAINTAINER "Retka developers <maintainers@users.noreply.c-seed-764c272b.example>")
set(RETKA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/retka)

install(TARGETS qv qvdw3 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(retka_pages qv qvdw3)
if(TARGET setqv)
  install(TARGETS setqv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  list(APPEND retka_pages setqv)
endif()

# The delivered settings, which qv finds from its own place as ../share/retka.
install(FILES ${CMAKE_BINARY_DIR}/bin/QV.EXE DESTINATION ${CMAKE_INSTALL_DATADIR}/retka)

# Manual pages and the changelog go compressed, without time stamps, as Debian has them.
set(retka_compressed)
foreach(page IN LISTS retka_pages)
  set(out ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/man/${page}.1 > ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/man/${page}.1)
  list(APPEND retka_compressed ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
set(retka_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(
  OUTPUT ${retka_changelog}
  COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/packaging/changelog > ${retka_changelog}
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog)
add_custom_target(retka_compressed_docs ALL DEPENDS ${retka_compressed} ${retka_changelog})

install(FILES README.md docs/guide.md docs/formats.md packaging/copyright ${retka_changelog}
        DESTINATION ${RETKA_DOC_DIR})
install(DIRECTORY docs/images DESTINATION ${RETKA_DOC_DIR} OPTIONAL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME retka)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${RETKA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text retrieval for word-processor documents in the terminal")
# The summary above is the Description's first line; this is the long text under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Retka finds text in documents without leaving the program you work in. Type\n\
two groups of words or phrases related by AND, NOT, OR or NEARBY, matched\n\
exactly, in either case or forgiving typing errors; pick a drive, a directory\n\
and files; then view each find, count the finds, export them to a file or\n\
print them. It reads word-processor files in their own formats and can\n\
compress text files into a format that it still searches.\n\
.\n\
This package holds qv, the search program, which stays resident over the\n\
shell or another program and pops up on a hot key, typing finds back into\n\
that program; setqv, the setup program for the hot key, colours, printer\n\
and program profiles; qvdw3, which prepares a DisplayWrite 3 batch file for\n\
use beside it; and the delivered settings.")
include(CPack)
