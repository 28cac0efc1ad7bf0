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

# Every library and test folder compiles the standard and maths headers its sources share once,
# as a precompiled header, rather than parsing them again for each source. Only with clang:
# g++ 12 warns falsely inside std::string (bounds, overlaps) once its header is precompiled.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(pch_default ON)
else()
    set(pch_default OFF)
endif()
option(RB_PCH "Precompile the shared standard and maths headers" ${pch_default})
set(RB_PCH_HEADERS <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory>
    <optional> <string> <string_view> <vector> <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp>
    <glm/geometric.hpp> <glm/gtc/quaternion.hpp>)
# rb_precompile(<target> [headers...]): the shared headers and any more for that target.
function(rb_precompile target)
    if(RB_PCH)
        target_precompile_headers(${target} PRIVATE ${RB_PCH_HEADERS} ${ARGN})
    endif()
endfunction()

# Each test folder compiles its sources six to a unit: test sources are small and share the
# heavy test-framework and fixture headers, so this halves the time spent compiling tests.
# A helper a test file keeps in its anonymous namespace must have a name of its own within
# the folder (a clash is a compile error, seen at once).
option(RB_UNITY_TESTS "Compile each test folder's sources in batches" ON)
