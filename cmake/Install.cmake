# Installs the engine and the framework as a library another game can build on:
#   cmake --install build/default --prefix PREFIX
# puts the two static libraries, their headers and an exported CMake package under PREFIX, so that
#   find_package(GateRunnerEngine 0.1 CONFIG REQUIRED)
#   target_link_libraries(mygame PRIVATE GateRunner::framework)   # or GateRunner::engine
# works from any other project; pkg-config files (gaterunner-engine, gaterunner-framework) sit
# beside it. The game itself (common/, game/, app/) is not installed.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(GR_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/gaterunner)
set(GR_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/GateRunnerEngine)

foreach(lib engine framework)
  target_include_directories(${lib} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${GR_INSTALL_INCLUDEDIR}>)
  set_target_properties(${lib} PROPERTIES OUTPUT_NAME gaterunner-${lib} EXPORT_NAME ${lib})
  # Headers go under their layer's folder, so that '#include "engine/core/Time.h"' reads the same
  # inside this tree and in a game built on the installed package.
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/${lib}/ DESTINATION ${GR_INSTALL_INCLUDEDIR}/${lib}
    COMPONENT devel FILES_MATCHING PATTERN "*.h" PATTERN "*.inc")
endforeach()

install(TARGETS engine framework EXPORT GateRunnerEngineTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT devel)
install(EXPORT GateRunnerEngineTargets NAMESPACE GateRunner::
  DESTINATION ${GR_INSTALL_CMAKEDIR} COMPONENT devel)

configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/GateRunnerEngineConfig.cmake.in
  ${CMAKE_BINARY_DIR}/GateRunnerEngineConfig.cmake INSTALL_DESTINATION ${GR_INSTALL_CMAKEDIR})
# Before 1.0 a minor version may change the interface, so only the same major.minor is compatible.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/GateRunnerEngineConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/GateRunnerEngineConfig.cmake
  ${CMAKE_BINARY_DIR}/GateRunnerEngineConfigVersion.cmake
  DESTINATION ${GR_INSTALL_CMAKEDIR} COMPONENT devel)

foreach(pc engine framework)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/gaterunner-${pc}.pc.in
    ${CMAKE_BINARY_DIR}/gaterunner-${pc}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/gaterunner-${pc}.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT devel)
endforeach()
