# AUTOMOC runs moc through cmake/moc-own-headers.sh.in, which keeps moc to the project's own
# headers and Qt's (about three times faster, and the same output). brinmoor_use_own_moc() is called once,
# after every target is defined, and gives the wrapper to each target that uses AUTOMOC.
option(BRINMOOR_OWN_MOC "Run moc on the project's own headers and Qt's only" ON)

function(brinmoor_own_moc_in dir moc)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${moc})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    brinmoor_own_moc_in(${subdir} ${moc})
  endforeach()
endfunction()

function(brinmoor_use_own_moc)
  if(NOT BRINMOOR_OWN_MOC)
    return()
  endif()
  set(moc ${PROJECT_BINARY_DIR}/moc-own-headers)
  # The folders moc keeps, as shell patterns: the two trees and every folder of Qt's modules.
  set(keep "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}")
  foreach(module Core Gui Widgets Network Test)
    get_target_property(dirs Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
    list(APPEND keep ${dirs})
  endforeach()
  list(REMOVE_DUPLICATES keep)
  set(BRINMOOR_MOC_KEEP)
  foreach(dir IN LISTS keep)
    list(APPEND BRINMOOR_MOC_KEEP "-I\"${dir}\"" "-I\"${dir}\"/*")
  endforeach()
  list(JOIN BRINMOOR_MOC_KEEP "|" BRINMOOR_MOC_KEEP)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/moc-own-headers.sh.in
                 ${PROJECT_BINARY_DIR}/moc-own-headers.sh.in @ONLY)
  file(GENERATE OUTPUT ${moc} INPUT ${PROJECT_BINARY_DIR}/moc-own-headers.sh.in
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
  brinmoor_own_moc_in(${PROJECT_SOURCE_DIR} ${moc})
endfunction()
