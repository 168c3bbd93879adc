// Default mesh vertex shader: world transform, projection and the eye
// offset for the fog (interpolated as a vector, so its length is exact
// across large triangles). The colour arrives as unsigned bytes, 0 to 255.
attribute vec3 aPosition;
attribute vec4 aTexCoord;  // surface u, v, then light-map u, v
attribute vec4 aColor;
attribute vec4 aModel0;    // object to world, columns 0 to 3 (per instance)
attribute vec4 aModel1;
attribute vec4 aModel2;
attribute vec4 aModel3;

uniform mat4 uViewProj;    // world to clip
uniform vec3 uEye;         // camera position, world

varying vec4 vTexCoord;
varying vec4 vColor;
varying vec3 vEyeOffset;

void main()
{
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
    vTexCoord = aTexCoord;
    vColor = aColor * (1.0 / 255.0);
    vEyeOffset = world.xyz - uEye;
}
