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

# Each library and test folder compiles its sources six to a unit: the sources are small and
# share heavy headers (the standard library, the maths, the test framework), so this halves
# the time spent compiling. A helper a source keeps in its anonymous namespace must have a
# name of its own within the folder (a clash is a compile error, seen at once).
option(RB_UNITY "Compile each folder's sources in batches" ON)
# rb_batch(<target>): compile the target's sources in batches when RB_UNITY is on.
function(rb_batch target)
    if(RB_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
    endif()
endfunction()
