# brinmoor_area(<name> [DEPS <targets>...])  (name: the folder below src/, '/' as '_')
# One static library per area of src/: every .cpp and .h of the folder (subfolders included) is
# picked up, so a feature adds files without touching the build.
function(brinmoor_area name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  # A records/ subfolder is a library of its own (records that other areas read).
  list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/records/")
  add_library(brinmoor_${name} STATIC ${sources})
  target_include_directories(brinmoor_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(brinmoor_${name} PUBLIC ${ARG_DEPS})
  brinmoor_use_pch(brinmoor_${name})
  brinmoor_use_unity(brinmoor_${name})
endfunction()
