#version 410 core
// Glow outline: "glowColor" wherever the sprite (this frame of it) has an
// opaque texel within "outlineScale" texture units. Drawn under the sprite,
// so only the rim around it stays visible.
noperspective in vec2 vTexCoord;
out vec4 FragColor;

uniform sampler2D uTexture;
uniform float outlineScale;
uniform vec3 glowColor;
uniform int useTexture;
uniform float uv_x;
uniform float uv_y;
uniform float nx_frames;
uniform float ny_frames;

float coverage(vec2 local) {
    if (local.x < 0.0 || local.y < 0.0 || local.x > 1.0 || local.y > 1.0) return 0.0;
    vec2 uv = local;
    if (useTexture == 2) {
        uv = (local + vec2(uv_x, uv_y)) / max(vec2(nx_frames, ny_frames), vec2(1.0));
    }
    return texture(uTexture, uv).a;
}

void main() {
    float a = coverage(vTexCoord);
    const int kDirections = 16;
    for (int i = 0; i < kDirections; ++i) {
        float angle = 6.2831853 * float(i) / float(kDirections);
        vec2 dir = vec2(cos(angle), sin(angle));
        a = max(a, coverage(vTexCoord + dir * outlineScale));
        a = max(a, coverage(vTexCoord + dir * outlineScale * 0.5));
    }
    if (a <= 0.0) discard;
    FragColor = vec4(glowColor, a);
}
