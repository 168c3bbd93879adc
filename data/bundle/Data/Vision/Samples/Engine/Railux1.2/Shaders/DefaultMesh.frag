// Default mesh fragment shader. The colour is the vertex colour times the
// surface texture; the brightness (the pixel of the 1x1 texture in auxiliary
// slot 2, handed over as a uniform; white unless a train car dims its
// bodies) scales it, or with a dark texture blends from the dark
// texture at brightness 0 to the day texture at 1; the light map multiplies;
// alpha testing drops the transparent half; linear fog comes last.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif

uniform sampler2D uDiffuse;     // unit 0
uniform sampler2D uLightMap;    // unit 1
uniform sampler2D uDark;        // unit 2
uniform vec3 uBrightness;       // red, green, blue, 0 to 1
uniform vec3 uFogColor;
uniform vec2 uFogRange;         // start distance (m), 1 / (end - start) (1/m); 0 = no fog

varying vec4 vTexCoord;
varying vec4 vColor;
varying vec3 vEyeOffset;

void main()
{
    vec4 colour = vColor;
#ifdef ZMATERIAL_TEXTURE
    colour *= texture2D(uDiffuse, vTexCoord.xy);
#endif
    vec3 brightness = uBrightness;
#ifdef ZMATERIAL_DARKTEXTURE
    vec3 dark = vColor.rgb * texture2D(uDark, vTexCoord.xy).rgb;
    colour.rgb = mix(dark, colour.rgb, brightness);
#else
    colour.rgb *= brightness;
#endif
#ifdef ZMATERIAL_LIGHTMAP
    colour.rgb *= texture2D(uLightMap, vTexCoord.zw).rgb;
#endif
#ifdef ZMATERIAL_ALPHATEST
    if (colour.a < 0.5)
        discard;
#endif
    float fog = clamp((length(vEyeOffset) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    gl_FragColor = vec4(mix(colour.rgb, uFogColor, fog), colour.a);
}
