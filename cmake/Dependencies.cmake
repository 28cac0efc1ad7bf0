# Debian's packages only; scripts/setup-deps installs them.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
add_library(rb::bullet INTERFACE IMPORTED)
target_link_libraries(rb::bullet INTERFACE PkgConfig::BULLET)
# Bullet's headers are not warning-clean; treat them as system headers.
target_include_directories(rb::bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})

find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(tomlplusplus REQUIRED)
if(RB_TESTS)
    find_package(GTest REQUIRED)
endif()
if(RB_BENCH)
    find_package(benchmark REQUIRED)
endif()
