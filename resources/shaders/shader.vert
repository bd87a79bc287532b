#version 410 core
// Sprites and plain quads: mesh position (world cells) through the model and
// the projection. useTexture 2 draws frame (uv_x, uv_y) of a sheet of
// nx_frames x ny_frames frames; the mapping is affine, so it is done here
// per vertex. vLocal keeps the texture coordinate within the frame.
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aTexCoord;

uniform mat3 uModel;
uniform mat3 uProjection;
uniform int useTexture;
uniform float uv_x;
uniform float uv_y;
uniform float nx_frames;
uniform float ny_frames;
// Samples a pixel centre on a texel edge as the texel after it, in the
// window as in the picture (set with the matrices).
uniform vec2 uSampleShift;

noperspective out vec2 vTexCoord;
noperspective out vec2 vLocal;

void main() {
    vec3 clip = uProjection * uModel * vec3(aPosition, 1.0);
    gl_Position = vec4(clip.xy, 0.0, 1.0);
    vLocal = aTexCoord;
    vTexCoord = aTexCoord + uSampleShift;
    if (useTexture == 2) {
        vTexCoord = (vTexCoord + vec2(uv_x, uv_y)) / max(vec2(nx_frames, ny_frames), vec2(1.0));
    }
}
