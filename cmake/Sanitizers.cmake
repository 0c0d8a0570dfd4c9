# ARRAY2D_SANITIZE: build everything with AddressSanitizer (which brings LeakSanitizer)
# and UndefinedBehaviorSanitizer. Any report ends the process with a failure.
option(ARRAY2D_SANITIZE "Build with AddressSanitizer, LeakSanitizer and UBSan" OFF)

if(ARRAY2D_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
