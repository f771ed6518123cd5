# Compile flags. The sanitizers go on everything built here (Debug); the warnings go on each
# of our own targets (tamrix_own_warnings, called once every target is defined), so that
# code of others compiled in a tree never meets them. Headers of others come in as SYSTEM
# include folders (imported targets are), where the compiler reports nothing.
set(TAMRIX_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
if(TAMRIX_WERROR)
  list(APPEND TAMRIX_WARNINGS -Werror)
endif()
if(TAMRIX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Puts TAMRIX_WARNINGS on every target that compiles something, in `dir` and below.
function(tamrix_own_warnings dir)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_t ${_targets})
    get_target_property(_type ${_t} TYPE)
    if(_type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_compile_options(${_t} PRIVATE ${TAMRIX_WARNINGS})
    endif()
  endforeach()
  get_property(_dirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_d ${_dirs})
    tamrix_own_warnings(${_d})
  endforeach()
endfunction()
