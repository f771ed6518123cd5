# Project-wide compile flags: warnings everywhere, sanitizers in Debug.
add_compile_options(-Wall -Wextra -Wpedantic)
if(TAMRIX_WERROR)
  add_compile_options(-Werror)
endif()
if(TAMRIX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
