# The libraries behind the engine layer, all from Debian packages (see scripts/packages.sh).
find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(yaml-cpp REQUIRED)
pkg_check_modules(Platform REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image glesv2)
pkg_check_modules(Bullet REQUIRED IMPORTED_TARGET bullet)

add_library(engine-libraries INTERFACE)
target_link_libraries(engine-libraries INTERFACE
    nlohmann_json::nlohmann_json yaml-cpp PkgConfig::Platform PkgConfig::Bullet)

# Recast ships no CMake or pkg-config files.
foreach(name Recast Detour)
    find_library(${name}_LIBRARY ${name} REQUIRED)
    target_link_libraries(engine-libraries INTERFACE ${${name}_LIBRARY})
endforeach()
