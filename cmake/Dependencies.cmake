# What the project builds against, found in one place. Included by the project and by the fuzz
# project (fuzz/), each naming the Qt modules it needs:
#   ravinta_find_dependencies(Core Gui Widgets Svg Test)
#
# The Qt to build with: Qt 5.15 by default, Qt 6 with -DRAVINTA_QT_MAJOR=6. Every target links the
# versionless Qt:: targets, which both provide. The other libraries come from pkg-config: ICU
# (linked by the text engine), fontconfig (linked by the export), and librsvg, cairo and HarfBuzz,
# whose headers alone are used: the programs load them at their first use (src/fonts/runtime/).
set(RAVINTA_QT_MAJOR 5 CACHE STRING "The Qt major version to build with: 5 or 6")
set_property(CACHE RAVINTA_QT_MAJOR PROPERTY STRINGS 5 6)

macro(ravinta_find_dependencies)
  if(RAVINTA_QT_MAJOR STREQUAL 5)
    find_package(Qt5 5.15 REQUIRED COMPONENTS ${ARGN})
  elseif(RAVINTA_QT_MAJOR STREQUAL 6)
    find_package(Qt6 6.2 REQUIRED COMPONENTS ${ARGN})
  else()
    message(FATAL_ERROR "RAVINTA_QT_MAJOR is '${RAVINTA_QT_MAJOR}': it must be 5 or 6")
  endif()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)
  pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
  pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo cairo-pdf cairo-ps cairo-svg)
  pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
  pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
endmacro()

# The libraries of src/ that neither window nor command line needs, one a folder, each naming its
# own sources: the text engine, file input and output, fonts, the export. Both projects add them.
get_filename_component(RAVINTA_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../src ABSOLUTE)
macro(ravinta_add_libraries)
  foreach(folder engine io fonts export)
    add_subdirectory(${RAVINTA_SOURCE_DIR}/${folder} ${PROJECT_BINARY_DIR}/src/${folder})
  endforeach()
endmacro()
