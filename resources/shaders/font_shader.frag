#version 410 core

in vec2 atlasCoord;

out vec4 fragColour;

// The glyph atlas holds each texel's coverage in its red channel.
uniform sampler2D alphabet_texture;
uniform vec3 font_colour;

void main() {
    float coverage = texture(alphabet_texture, atlasCoord).r;
    fragColour = vec4(font_colour, coverage);
}
