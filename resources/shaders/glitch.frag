#version 410 core
// Glitch pattern: the screen is split into gridSize x gridSize cells; at each
// step of "currentTime" a changing few of them, and a few horizontal bands,
// light up in scrambled colours. Everything is drawn at "alpha".
//
// A cell is one colour all over, so the pattern is worked out once per cell,
// not once per window pixel: the GLITCH_CELLS build draws a gridSize x
// gridSize texture, one texel per cell (its colour, alpha 1 when lit and 0
// when clear); the overlay build reads each pixel's texel from "cells".
#ifdef GLITCH_CELLS
out vec4 FragColor;

uniform float currentTime;

float hash(vec2 p) {
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}

void main() {
    float step = floor(currentTime * 10.0);
    // The texel's centre is the cell number plus a half.
    vec2 cell = floor(gl_FragCoord.xy);
    // Eight rows of cells to a band.
    float band = floor(cell.y * 0.125);
    float cellPick = hash(cell + vec2(step * 1.31, step * 7.77));
    float bandPick = hash(vec2(band, step));
    if (cellPick < 0.92 && bandPick < 0.95) {
        FragColor = vec4(0.0);
        return;
    }
    vec3 colour = vec3(hash(cell + vec2(1.0, step)), hash(cell + vec2(2.0, step)), hash(cell + vec2(3.0, step)));
    if (bandPick >= 0.95) colour = mix(colour, vec3(0.1, 1.0, 0.9), 0.6);
    FragColor = vec4(colour, 1.0);
}
#else
noperspective in vec2 vScreen;
out vec4 FragColor;

uniform sampler2D cells;
uniform float gridSize;
uniform float alpha;

void main() {
    ivec2 last = textureSize(cells, 0) - ivec2(1);
    vec4 cell = texelFetch(cells, min(ivec2(floor(vScreen * gridSize)), last), 0);
    if (cell.a == 0.0) discard;
    FragColor = vec4(cell.rgb, alpha);
}
#endif
