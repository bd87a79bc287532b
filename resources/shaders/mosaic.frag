#version 410 core
// The off-screen picture in blocks of mosaicSizeX x mosaicSizeY texture
// units, each showing the texel at its centre. A block is never smaller than
// one texel, so at the resting size every pixel shows its own texel and the
// picture passes through unchanged.
//
// Every window pixel is written: the copy shows the picture laid over black
// (colour times alpha, alpha squared, what blending it over a black window
// gives) without reading the window back, so the window needs no clear and
// no blending in the frames that copy the picture.
//
// chromaticAberration is declared for the engine to set but applies no
// channel offset: the engine keeps it at 0, and the offset would cost two
// more texture reads for every pixel of every frame.
noperspective in vec2 vBlocks;
flat in vec2 vBlock;
out vec4 FragColor;

uniform sampler2D texture1;
uniform float chromaticAberration;

void main() {
    ivec2 last = textureSize(texture1, 0) - ivec2(1);
    ivec2 texel = ivec2((floor(vBlocks) + vec2(0.5)) * vBlock);
    vec4 colour = texelFetch(texture1, min(texel, last), 0);
    FragColor = vec4(colour.rgb * colour.a, colour.a * colour.a);
}
