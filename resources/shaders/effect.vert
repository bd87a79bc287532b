#version 410 core
// Glow outline: the quad grows by "outlineScale" (in texture units) on every
// side around its centre so the outline can reach past the sprite's edge.
// Assumes the usual quad centred on the origin with texture coordinates 0..1.
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aTexCoord;

uniform mat3 uModel;
uniform mat3 uProjection;
uniform float outlineScale;
// Samples a pixel centre on a texel edge as the texel after it, in the
// window as in the picture (set with the matrices).
uniform vec2 uSampleShift;

noperspective out vec2 vTexCoord;

void main() {
    float grow = 1.0 + 2.0 * max(outlineScale, 0.0);
    vec3 clip = uProjection * uModel * vec3(aPosition * grow, 1.0);
    gl_Position = vec4(clip.xy, 0.0, 1.0);
    vTexCoord = (aTexCoord - vec2(0.5)) * grow + vec2(0.5) + uSampleShift;
}
