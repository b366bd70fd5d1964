# Installation and packaging: the two programs, the menu entry, the application icon in the hicolor
# theme, the AppStream metainfo, and the Debian package that CPack makes from them
# (scripts/package). `cmake --install <build> --prefix ~/.local` installs for one user.
include(GNUInstallDirs)

set(RAVINTA_APP_ID studio.velmora.Ravinta)
set(RAVINTA_PACKAGE velmora-ravinta)
set(RAVINTA_LINUX_DIR ${CMAKE_SOURCE_DIR}/packaging/linux)
set(RAVINTA_DESKTOP_FILE ${RAVINTA_LINUX_DIR}/${RAVINTA_APP_ID}.desktop)
set(RAVINTA_METAINFO_FILE ${RAVINTA_LINUX_DIR}/${RAVINTA_APP_ID}.metainfo.xml)
set(RAVINTA_ICON_ARTWORK ${CMAKE_SOURCE_DIR}/resources/editor/icons/main.svg)
set(RAVINTA_ICON_SIZES 16 32 48 64 128 256)

install(TARGETS ravinta ravinta-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The application icon: the artwork itself as the scalable icon, and PNG renderings of it made at
# build time for the fixed sizes.
find_program(RAVINTA_RSVG_CONVERT rsvg-convert)
if(NOT RAVINTA_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert (Debian package librsvg2-bin) is missing: run ./scripts/setup first")
endif()
set(RAVINTA_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(icon_renderings)
foreach(size ${RAVINTA_ICON_SIZES})
  set(dir ${RAVINTA_ICON_DIR}/${size}x${size}/apps)
  set(png ${dir}/${RAVINTA_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${RAVINTA_RSVG_CONVERT} --width ${size} --height ${size} --format png
            --output ${png} ${RAVINTA_ICON_ARTWORK}
    DEPENDS ${RAVINTA_ICON_ARTWORK}
    COMMENT "Rendering the application icon at ${size}x${size}"
    VERBATIM)
  list(APPEND icon_renderings ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(ravinta_icons ALL DEPENDS ${icon_renderings})
install(FILES ${RAVINTA_ICON_ARTWORK} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${RAVINTA_APP_ID}.svg)

install(FILES ${RAVINTA_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${RAVINTA_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Vazir faces travel inside both binaries, so their licence travels with the programs.
set(RAVINTA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${RAVINTA_PACKAGE})
install(FILES ${RAVINTA_LINUX_DIR}/copyright DESTINATION ${RAVINTA_DOC_DIR})
install(FILES ${RAVINTA_FONT_DIR}/LICENSE DESTINATION ${RAVINTA_DOC_DIR} RENAME Vazir-LICENSE)

if(RAVINTA_TESTS)
  # Warnings count as failures too; hints and infos do not.
  add_test(NAME packaging_desktop_file_validate COMMAND desktop-file-validate ${RAVINTA_DESKTOP_FILE})
  set_tests_properties(packaging_desktop_file_validate PROPERTIES FAIL_REGULAR_EXPRESSION "(warning|error):")
  add_test(NAME packaging_appstream_validate
    COMMAND appstreamcli validate --no-net ${RAVINTA_METAINFO_FILE})
  add_test(NAME packaging_install_layout
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/packaging/check-install.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR})
  set_tests_properties(packaging_install_layout PROPERTIES TIMEOUT 300)
endif()

# The Debian package. Its dependencies come from the shared libraries the programs link
# (dpkg-shlibdeps, Debian package dpkg-dev).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${RAVINTA_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmora Studios")
set(CPACK_PACKAGE_CONTACT "Velmora Studios <ravinta@velmora.studio>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Persian and Arabic text for graphics, video and 3D programs")
set(CPACK_PACKAGE_DESCRIPTION
  "Velmora Ravinta is a right-to-left editor for Persian and Arabic text, for use with graphics,\n"
  "video and 3D programs that can neither join Arabic-script letters nor lay text out from right\n"
  "to left. It cleans the text with Persian typographic fixes, converts it to contextual\n"
  "presentation forms in visual order (optionally re-encoded for VRC fonts) on the clipboard, and\n"
  "exports it as a one-page SVG, PDF or PostScript graphic.\n"
  ".\n"
  "The package holds the editor (ravinta) and ravinta-cli, the same conversion, fixes and export\n"
  "on the command line. The Vazir typeface is built into both programs.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads the SVG icon engine and image plugin at run time, the export loads librsvg and cairo
# at run time (dlopen; rsvg_handle_render_document came with librsvg 2.46), and the export, the
# font maker and the renderer load HarfBuzz (the face builder and glyph outlines are in 4.0 and
# later), so no linked library names them. The export draws the characters Vazir lacks from DejaVu
# Sans and Amiri when they are installed (without them fontconfig picks other faces); Amiri also
# draws the ornate parentheses of two keyboard keys, which no other Debian font has.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt5svg5, librsvg2-2 (>= 2.46), libcairo2, libharfbuzz0b (>= 4.0)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, fonts-hosny-amiri")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velmora.studio/")
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
