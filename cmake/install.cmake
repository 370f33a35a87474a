# Installing and packaging: `cmake --install build --prefix P` puts the
# program in P/bin, its man page in P/share/man/man1 and the sample
# questionnaires in P/share/doc/tovi/examples; `cpack -G DEB` in the build
# folder makes a .deb of the same files under /usr.
include(GNUInstallDirs)

install(TARGETS tovi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/tovi.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tovi)
set(CPACK_PACKAGE_CONTACT "Tovi maintainers <maintainers@users.noreply.c-seed-a022faf6.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen questionnaire presenter for text terminals")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Tovi shows a questionnaire, written as a plain-text definition file, one\n"
  "question at a time on an 80 x 24 colour text screen, appends each\n"
  "interview's answers as one line to a results file, and prints an analysis\n"
  "report of that file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# dpkg-shlibdeps reads the libraries the program links (libc, libstdc++, libtinfo, libutf8proc).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

if(TOVI_TESTS)
  set(TOVI_PACKAGING_TESTS ${CMAKE_SOURCE_DIR}/tests/packaging)
  add_test(NAME Packaging.ManPageLint
    COMMAND bash ${TOVI_PACKAGING_TESTS}/man_page_test.sh ${CMAKE_SOURCE_DIR}/doc/tovi.1)
  add_test(NAME Packaging.InstallPrefix
    COMMAND bash ${TOVI_PACKAGING_TESTS}/install_test.sh ${CMAKE_BINARY_DIR})
  add_test(NAME Packaging.DebContents
    COMMAND bash ${TOVI_PACKAGING_TESTS}/deb_test.sh ${CMAKE_BINARY_DIR})
endif()
