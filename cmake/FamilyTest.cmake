# quol_add_family_test(<name> SOURCES ... [CATALOGUES <file.catalogue> ...] [FAMILY_CHECKS] [LIBS ...] [DEPENDS ...])
#
# A test program of renderer families of the built library, through COM, on the general command-and-control test
# ground: the core, tactical, host-database, framework, shapes and general-renderer test support and the framework
# and shapes objects compiled in, with the catalogue tables given embedded. FAMILY_CHECKS adds the checks every
# family of its kind passes (the program instantiates them); DEPENDS names libraries built before the program
# beyond the core, the renderers and the host's.
function(quol_add_family_test name)
  cmake_parse_arguments(ARG "FAMILY_CHECKS" "" "SOURCES;CATALOGUES;LIBS;DEPENDS" ${ARGN})
  set(catalogues)
  if(ARG_CATALOGUES)
    quol_catalogue_sources(catalogues ${ARG_CATALOGUES})
  endif()
  set(checks)
  if(ARG_FAMILY_CHECKS)
    set(checks ${PROJECT_SOURCE_DIR}/tests/tacticalrenderers/familychecks/FamilyChecks.cpp)
  endif()
  quol_add_test(${name} SOURCES
    ${PROJECT_SOURCE_DIR}/tests/core/style/CoreObjectTest.cpp
    ${PROJECT_SOURCE_DIR}/tests/core/tactical/TacticalTestSupport.cpp
    ${PROJECT_SOURCE_DIR}/tests/core/services/HostDatabases.cpp
    ${PROJECT_SOURCE_DIR}/tests/tacticalrenderers/framework/FrameworkTestSupport.cpp
    ${PROJECT_SOURCE_DIR}/tests/tacticalrenderers/shapes/ShapesTestSupport.cpp
    ${PROJECT_SOURCE_DIR}/tests/tacticalrenderers/c2general/C2GeneralTestSupport.cpp
    ${checks}
    $<TARGET_OBJECTS:quoltacticalrenderers2_framework>
    $<TARGET_OBJECTS:quoltacticalrenderers2_shapes>
    ${ARG_SOURCES}
    ${catalogues}
    LIBS typelib quoltacticalrenderers2_shapes ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE QUOL_BINARY_DIR_W=L"${CMAKE_BINARY_DIR}")
  foreach(library quolcore2 quoltacticalrenderers2 hostdata hostdisplay hostgeometry hostgeodatabase sysdb ${ARG_DEPENDS})
    if(TARGET ${library})
      add_dependencies(${name} ${library})
    endif()
  endforeach()
endfunction()
