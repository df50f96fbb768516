# Warnings and sanitizers shared by every target of the project.
add_compile_options(-Wall -Wextra)
# Without Qt's keyword macros (slots, signals, emit): in a unity batch they
# would rewrite the program's own words of a file that follows a Qt one.
add_compile_definitions(QT_NO_KEYWORDS)
# A batch includes its files, so GCC takes a test fixture of a file's anonymous
# namespace for one of a header, used by the file's tests.
if(QLM_UNITY_BUILD)
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()
# mold links the many test programs several times faster than the default linker.
find_program(QLM_MOLD mold)
if(QLM_MOLD)
  add_link_options(-fuse-ld=mold)
endif()
if(QLM_WERROR)
  add_compile_options(-Werror)
endif()
if(QLM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Programs linked at a fixed address: a position-independent one applies
  # about a million relocations of the sanitizers' metadata at every start,
  # a third of a test's start-up.
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()
if(QLM_THREAD_SANITIZE)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# qlm_folder_library(name SOURCES ... LIBS ...): a static library of one program folder.
function(qlm_folder_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    # A folder whose classes have not landed yet: headers and links only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  # A folder's sources in one batch: at -O2 each batch also compiles the
  # inline Qt and VTK code its files use, which a library of six batches
  # compiled twice over in all.
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE 0)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  qlm_vtk_autoinit(${name})
endfunction()

# VTK's object factories (render windows, OpenGL classes) register through
# autoinit definitions in every target that includes VTK headers.
function(qlm_vtk_autoinit target)
  vtk_module_autoinit(TARGETS ${target} MODULES ${VTK_LIBRARIES})
endfunction()
