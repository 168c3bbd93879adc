// Default mesh vertex shader: world transform, projection and the eye
// offset for the fog (interpolated as a vector, so its length is exact
// across large triangles). The colour arrives as unsigned bytes, 0 to 255.
attribute vec3 aPosition;
attribute vec4 aTexCoord;  // surface u, v, then light-map u, v
attribute vec4 aColor;

uniform mat4 uModel;       // object to world
uniform mat4 uViewProj;    // world to clip
uniform vec3 uEye;         // camera position, world

varying vec4 vTexCoord;
varying vec4 vColor;
varying vec3 vEyeOffset;

void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
    vTexCoord = aTexCoord;
    vColor = aColor * (1.0 / 255.0);
    vEyeOffset = world.xyz - uEye;
}
