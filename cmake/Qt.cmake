# The Qt to build with: Qt 5.15 by default, Qt 6 with -DRAVINTA_QT_MAJOR=6. Every target links the
# versionless Qt:: targets, which both provide. Included by the project and by the fuzz project,
# each naming the modules it needs.
set(RAVINTA_QT_MAJOR 5 CACHE STRING "The Qt major version to build with: 5 or 6")
set_property(CACHE RAVINTA_QT_MAJOR PROPERTY STRINGS 5 6)

macro(ravinta_find_qt)
  if(RAVINTA_QT_MAJOR STREQUAL 5)
    find_package(Qt5 5.15 REQUIRED COMPONENTS ${ARGN})
  elseif(RAVINTA_QT_MAJOR STREQUAL 6)
    find_package(Qt6 6.2 REQUIRED COMPONENTS ${ARGN})
  else()
    message(FATAL_ERROR "RAVINTA_QT_MAJOR is '${RAVINTA_QT_MAJOR}': it must be 5 or 6")
  endif()
endmacro()
