#version 410 core
// useTexture 0: plain colour uColor at "alpha"; 1: the texture; 2: one frame
// of a sprite sheet (mapped in the vertex shader). The texture is on unit 0.
// Built a second time with TEXTURED_ONLY defined for the sprites alone: a
// software rasteriser runs both sides of the mode test for every pixel, so
// the sprites' copy leaves the plain-colour side out (same texels, same
// picture, about a fifth less work per pixel).
noperspective in vec2 vTexCoord;
out vec4 FragColor;

uniform sampler2D uTexture;
uniform vec3 uColor;
uniform float alpha;
uniform int useTexture;

void main() {
#ifndef TEXTURED_ONLY
    // A plain quad samples nothing: whatever is bound may be its own target.
    if (useTexture == 0) {
        FragColor = vec4(uColor, alpha);
        return;
    }
#endif
    vec4 texel = texture(uTexture, vTexCoord);
    FragColor = vec4(texel.rgb, texel.a * alpha);
}
