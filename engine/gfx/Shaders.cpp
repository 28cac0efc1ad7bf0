#include "engine/gfx/Shaders.h"

namespace eng::shaders {

// Per vertex: position, normal, colour, uv. Per instance: the model matrix, the normal
// matrix's columns, the material colour and glow (its alpha: how much rain the surface
// takes, read only by the wet program).
const char* const scene_vertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec3 i_normal0;
layout(location = 9) in vec3 i_normal1;
layout(location = 10) in vec3 i_normal2;
layout(location = 11) in vec4 i_color;
layout(location = 12) in vec4 i_emission;
uniform mat4 u_view_proj;
uniform mat4 u_light_view_proj;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out vec3 v_emission;
out vec4 v_light;
#ifdef WET
uniform float u_wetness;
out float v_wet;
#endif
void main() {
#ifdef WET
    v_wet = i_emission.a * u_wetness;
#endif
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = mat3(i_normal0, i_normal1, i_normal2) * a_normal;
    v_color = a_color * i_color;
    v_uv = a_uv;
    v_emission = i_emission.rgb;
    v_light = u_light_view_proj * world;
    gl_Position = u_view_proj * world;
}
)";

// Hemispheric ambient, one sun with a 2x2 filtered shadow map, distance and height fog.
// With u_linear on, colours are lit in linear light and turned back for the screen at the
// end; a square and a square root stand in for the 2.2 power curve, which the software
// renderer pays dearly for per pixel. A texel with alpha below 1 on an opaque surface
// (a lit window, a lamp) gives off u_glow. Built with WET defined it is the program of a
// rainy scene: what faces up on surfaces that take rain is soaked (wet_surface); a dry
// scene draws with the program without it and pays nothing for the rain.
const char* const scene_fragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in vec3 v_emission;
in vec4 v_light;
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadow_map;
uniform vec3 u_to_sun;
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
uniform vec3 u_camera;
uniform vec3 u_fog_color;
uniform vec3 u_fog; // start, end, on
uniform vec3 u_height_fog; // floor height, thickness, amount (0: none)
uniform vec3 u_glow;
uniform float u_linear;
uniform float u_shadows;
uniform float u_shadow_texel;
out vec4 o_color;
vec3 to_linear(vec3 c) { return u_linear > 0.5 ? c * c : c; }
#ifdef WET
in float v_wet;
uniform vec3 u_zenith;  // the sky's colours, in the light the scene is lit in
uniform vec3 u_horizon;
uniform sampler2D u_puddles;
uniform vec2 u_puddle; // repeats a metre, on
// Water soaks the surface darker and deepens its colour; its film mirrors the sky (the
// gradient the sky program draws, by the reflected ray) and the sun, little when looked
// down on and much at grazing angles. Where the puddle map holds water the surface is
// darker still and a sharper, stronger mirror. Returns the light the water reflects.
vec3 wet_surface(inout vec3 albedo, vec3 n, float lit) {
    float wet = v_wet * smoothstep(0.5, 0.9, n.y);
    if (wet <= 0.0) return vec3(0.0);
    float pool = 0.0;
    if (u_puddle.y > 0.5) pool = smoothstep(0.5, 0.62, texture(u_puddles, v_world.xz * u_puddle.x).r);
    float grey = dot(albedo, vec3(0.3, 0.59, 0.11));
    vec3 soaked = max(mix(vec3(grey), albedo, 1.5), 0.0) * mix(0.5, 0.25, pool);
    albedo = mix(albedo, soaked, wet);
    vec3 view = normalize(u_camera - v_world);
    vec3 r = reflect(-view, n);
    float g = 1.0 - max(dot(n, view), 0.0);
    float g2 = g * g;
    float fresnel = mix(mix(0.04, 0.3, pool), 1.0, g2 * g2 * g);
    vec3 sky = mix(u_horizon, u_zenith, sqrt(max(r.y, 0.0)));
    float glint = max(dot(r, u_to_sun), 0.0);
    glint *= glint;
    glint *= glint;
    glint *= glint;
    glint *= glint;
    glint *= glint; // the 32nd power, without pow's cost: a soft glare through the clouds
    glint *= mix(0.5, 2.0, pool);
    return wet * mix(0.6, 1.0, pool) * (sky * fresnel + to_linear(u_sun_color) * glint * lit);
}
#endif
float sunlight() {
    vec3 p = v_light.xyz / v_light.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    float s = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 o = (vec2(i & 1, i >> 1) - 0.5) * u_shadow_texel;
        s += texture(u_shadow_map, vec3(p.xy + o, p.z - 0.0015));
    }
    return s * 0.25;
}
void main() {
    vec4 tex = texture(u_texture, v_uv);
    vec4 base = v_color * tex;
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, u_to_sun), 0.0);
    float lit = (ndl > 0.0 && u_shadows > 0.5) ? sunlight() : 1.0;
    vec3 ambient = to_linear(u_ambient) * (0.8 + 0.2 * n.y);
    vec3 albedo = to_linear(base.rgb);
    vec3 sheen = vec3(0.0);
#ifdef WET
    sheen = wet_surface(albedo, n, lit);
#endif
    vec3 c = albedo * (ambient + to_linear(u_sun_color) * ndl * lit) + to_linear(v_emission) + sheen;
    c += to_linear(u_glow) * (1.0 - tex.a);
    if (u_fog.z > 0.5) {
        float d = distance(v_world, u_camera);
        float f = clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
        if (u_height_fog.z > 0.0) {
            float low = exp(-max(v_world.y - u_height_fog.x, 0.0) / u_height_fog.y);
            f = max(f, u_height_fog.z * low * clamp(d / 150.0, 0.0, 1.0));
        }
        c = mix(c, to_linear(u_fog_color), f);
    }
    o_color = vec4(u_linear > 0.5 ? sqrt(c) : c, base.a);
}
)";

std::string wet(const char* source) {
    const std::string s = source;
    const std::size_t line = s.find('\n') + 1; // after the #version line
    return s.substr(0, line) + "#define WET 1\n" + s.substr(line);
}

const char* const shadow_vertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
uniform mat4 u_light_view_proj;
void main() {
    gl_Position = u_light_view_proj * mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0);
}
)";

const char* const shadow_fragment = R"(#version 330 core
void main() {}
)";

// One triangle over the whole screen; each pixel's view ray picks its sky colour.
const char* const sky_vertex = R"(#version 330 core
out vec2 v_ndc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The gradient, the sun (or the moon) as a disc with a halo, and a layer of clouds: two
// octaves of value noise on a plane over the camera, drifting with u_time.
const char* const sky_fragment = R"(#version 330 core
in vec2 v_ndc;
uniform mat4 u_inverse_view_proj;
uniform vec3 u_camera;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_to_sun;
uniform vec3 u_sun_color;
uniform vec4 u_clouds; // colour, cover 0..1 (0: none)
uniform float u_disc;  // the disc's brightness
uniform float u_time;
out vec4 o_color;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}
void main() {
    vec4 far = u_inverse_view_proj * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - u_camera);
    float up = dir.y;
    vec3 c = up >= 0.0 ? mix(u_horizon, u_zenith, pow(up, 0.6)) : u_horizon * (1.0 - 0.25 * min(-up * 4.0, 1.0));
    float sun = max(dot(dir, u_to_sun), 0.0);
    c += u_sun_color * (smoothstep(0.9994, 0.9997, sun) * u_disc + pow(sun, 12.0) * 0.12);
    if (u_clouds.w > 0.0 && up > 0.02) {
        vec2 p = dir.xz / (up + 0.08) * 1.6 + vec2(u_time * 0.01, 0.0);
        float n = noise(p) * 0.65 + noise(p * 2.7 + 3.1) * 0.35;
        float cover = smoothstep(1.0 - u_clouds.w, 1.15 - u_clouds.w * 0.6, n) * smoothstep(0.02, 0.25, up);
        c = mix(c, u_clouds.rgb, cover * 0.85);
    }
    o_color = vec4(c, 1.0);
}
)";

// Camera-facing quads, one per particle: centre and size, then colour.
const char* const particle_vertex = R"(#version 330 core
layout(location = 0) in vec4 i_centre_size;
layout(location = 1) in vec4 i_color;
uniform mat4 u_view_proj;
uniform vec3 u_right;
uniform vec3 u_up;
out vec2 v_corner;
out vec4 v_color;
void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1) - 0.5;
    v_corner = corner;
    v_color = i_color;
    vec3 p = i_centre_size.xyz + (u_right * corner.x + u_up * corner.y) * i_centre_size.w;
    gl_Position = u_view_proj * vec4(p, 1.0);
}
)";

const char* const particle_fragment = R"(#version 330 core
in vec2 v_corner;
in vec4 v_color;
out vec4 o_color;
void main() {
    float r = length(v_corner) * 2.0;
    if (r > 1.0) discard;
    o_color = vec4(v_color.rgb, v_color.a * (1.0 - r * r));
}
)";

const char* const ui_vertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const ui_fragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = v_color * texture(u_texture, v_uv);
}
)";

} // namespace eng::shaders
