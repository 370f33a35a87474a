# Installing and packaging: `cmake --install build --prefix P` puts the
# program in P/bin, its man page in P/share/man/man1, and the copyright,
# the changelog and the sample questionnaires in P/share/doc/tovi;
# `cpack -G DEB` in the build folder makes a .deb of the same files under
# /usr, which lintian passes.
include(GNUInstallDirs)

# Debian installs manual pages and changelogs compressed, at the highest
# level and without a name or time stamp in the header (gzip -9n), so the
# same sources give the same bytes; man reads them so. They are made
# along with the program, so whatever build can be installed.
set(TOVI_COMPRESSED_DOCS)
foreach(doc tovi.1 changelog)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/${doc}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/doc/${doc} > ${CMAKE_BINARY_DIR}/doc/${doc}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/doc/${doc} VERBATIM)
  list(APPEND TOVI_COMPRESSED_DOCS ${CMAKE_BINARY_DIR}/doc/${doc}.gz)
endforeach()
add_custom_target(tovi_compressed_docs DEPENDS ${TOVI_COMPRESSED_DOCS})
add_dependencies(tovi tovi_compressed_docs)

# The program as Debian hardens its own (lintian checks it): fortified
# libc calls, and a global offset table made read-only at start-up. Not
# in a Debug build, since fortification needs the optimiser, nor beside
# the sanitizers, which check the same calls their own way; the compiler
# may have a level of its own, hence the -U.
if(NOT TOVI_SANITIZE AND NOT TOVI_FUZZ)
  foreach(target tovi_core tovi)
    target_compile_options(${target} PRIVATE "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  endforeach()
  target_link_options(tovi PRIVATE LINKER:-z,relro,-z,now)
endif()

install(TARGETS tovi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/doc/tovi.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES doc/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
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
