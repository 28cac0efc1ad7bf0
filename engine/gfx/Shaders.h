#pragma once
#include <string>

namespace eng::shaders {

// GLSL 3.30 core sources of the renderer's programs.
extern const char* const scene_vertex;
extern const char* const scene_fragment;
// The same source with WET defined (the scene program's rainy variant).
std::string wet(const char* source);
extern const char* const shadow_vertex;
extern const char* const shadow_fragment;
extern const char* const sky_vertex;
extern const char* const sky_fragment;
extern const char* const particle_vertex;
extern const char* const particle_fragment;
extern const char* const ui_vertex;
extern const char* const ui_fragment;

} // namespace eng::shaders
