#version 410 core
// Full-screen quad in clip space with its texture coordinates. The mosaic
// block (in texels, never below one) is the same for the whole quad, and
// the position in blocks is affine in the texture coordinate, so both are
// worked out here once a vertex.
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoord;

uniform sampler2D texture1;
uniform float mosaicSizeX;
uniform float mosaicSizeY;

noperspective out vec2 vBlocks;
flat out vec2 vBlock;

void main() {
    gl_Position = vec4(aPosition, 0.0, 1.0);
    vec2 size = vec2(textureSize(texture1, 0));
    vBlock = max(vec2(mosaicSizeX, mosaicSizeY) * size, vec2(1.0));
    vBlocks = aTexCoord * size / vBlock;
}
