# Debian's packages only; scripts/setup-deps installs them.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
add_library(rb::bullet INTERFACE IMPORTED)
target_link_libraries(rb::bullet INTERFACE PkgConfig::BULLET)
# Bullet's headers are not warning-clean; treat them as system headers.
target_include_directories(rb::bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})

find_package(Threads REQUIRED) # the engine's worker pool
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(tomlplusplus REQUIRED)
# The TOML parser reads every level, tuning and settings file, so the fuzz build compiles it
# from its headers with our flags: the fuzzer then sees its branches and the sanitizers check
# it like our own code. Every other build links Debian's library.
add_library(rb::toml INTERFACE IMPORTED)
if(RB_FUZZ)
    target_compile_definitions(rb::toml INTERFACE TOML_HEADER_ONLY=1)
else()
    target_link_libraries(rb::toml INTERFACE tomlplusplus::tomlplusplus)
endif()
if(RB_TESTS)
    find_package(GTest REQUIRED)
endif()
if(RB_BENCH)
    find_package(benchmark REQUIRED)
endif()

# The window, drawing and sound backends (engine/platform, engine/gfx, engine/sound).
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
add_library(rb::sdl2 INTERFACE IMPORTED)
target_link_libraries(rb::sdl2 INTERFACE PkgConfig::SDL2)
target_include_directories(rb::sdl2 SYSTEM INTERFACE ${SDL2_INCLUDE_DIRS})
add_library(rb::epoxy INTERFACE IMPORTED)
target_link_libraries(rb::epoxy INTERFACE PkgConfig::EPOXY)
add_library(rb::stb INTERFACE IMPORTED)
target_link_libraries(rb::stb INTERFACE PkgConfig::STB)
target_include_directories(rb::stb SYSTEM INTERFACE ${STB_INCLUDE_DIRS})
