#version 410 core
// Radial crop: shows the sector that starts at "start" degrees and spans
// "radial" degrees counter-clockwise around "center", all in the frame's
// texture coordinates (angle 0 along +u).
noperspective in vec2 vTexCoord;
noperspective in vec2 vLocal;
out vec4 FragColor;

uniform sampler2D uTexture;
uniform vec2 center;
uniform float start;
uniform float radial;

void main() {
    vec2 d = vLocal - center;
    float angle = degrees(atan(d.y, d.x));
    if (mod(angle - start, 360.0) > radial) discard;
    FragColor = texture(uTexture, vTexCoord);
}
