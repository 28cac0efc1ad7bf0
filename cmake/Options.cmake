# Compiler options every target of the project shares.
add_library(rb_options INTERFACE)
target_include_directories(rb_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(rb_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wno-sign-conversion -Wnon-virtual-dtor -Woverloaded-virtual)
# g++ 12 reports false -Wrestrict overlaps inside std::string concatenation at -O2.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(rb_options INTERFACE -Wno-restrict)
endif()
if(RB_WERROR)
    target_compile_options(rb_options INTERFACE -Werror)
endif()
if(RB_SANITIZE)
    target_compile_options(rb_options INTERFACE -fsanitize=address,undefined
        -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(rb_options INTERFACE -fsanitize=address,undefined)
endif()
