#pragma once
#include "engine/render/Mesh.h"

namespace eng {

// The primitive shapes as triangle meshes, flat-shaded (each face its own vertices and
// normal) for the low-poly look. Each fills the box -0.5..0.5 on every axis, so a
// renderer scales it by MeshRenderer::size; the capsule alone is built for its size,
// since its round ends must not stretch.
//   box      six faces
//   ramp     a wedge: the bottom and the back (+z) faces full, the slope rising from
//            the bottom edge at -z to the top edge at +z
//   cylinder axis along y, `segments` sides, with caps
//   sphere   `segments` around, segments / 2 bands
//   capsule  axis along y, diameter and total height in metres (height below the
//            diameter is taken as the diameter: a sphere)
Mesh make_box_mesh();
Mesh make_ramp_mesh();
Mesh make_cylinder_mesh(int segments = 16);
Mesh make_sphere_mesh(int segments = 16);
Mesh make_capsule_mesh(float diameter, float height, int segments = 16);

} // namespace eng
