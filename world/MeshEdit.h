// Edits of engine meshes for placed instances: the private copy a deformed
// instance draws, the stretch of a box between two widths, and the clip
// distances every placed engine instance gets from the view distance.
#pragma once

class VisStaticMesh_cl;
class VisStaticMeshInstance_cl;

// A new engine mesh (owned by the engine world) with copies of the source's
// vertices, whole triangles, surfaces (diffuse and specular textures, effect,
// technique, pass type; no auxiliary textures), submeshes and boxes. False
// (and out untouched) for a null source.
bool CopyToStaticMesh(VisStaticMesh_cl*& out, const VisStaticMesh_cl* source);

// Stretches a box mesh (vertices 0 to 3 one quad, 4 to 7 the matching one)
// so that x0 + x3 = x4 + x7 = widthStart and x1 + x2 = x5 + x6 = widthEnd
// (m); vertices the mesh lacks read as x = 0 and are not written. The mesh
// box grows along x to the new corners and every submesh takes it. False
// for a null mesh.
bool StretchBoxMesh(VisStaticMesh_cl* mesh, float widthStart, float widthEnd);

// The far clip distance (m) of a placed instance: the view distance and half
// the diagonal of the instance's box (both m), weighted 0.7038 and 0.3519.
float InstanceFarClipDistance(float visibility, float halfDiagonal);

// Gives every submesh instance near 0.01 m and the far distance of
// InstanceFarClipDistance from the instance's current world box, measured
// from the box centre.
void SetInstanceClipDistances(VisStaticMeshInstance_cl* instance, float visibility);
