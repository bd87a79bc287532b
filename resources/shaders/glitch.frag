#version 410 core
// Glitch pattern: the screen is split into gridSize x gridSize cells; at each
// step of "currentTime" a changing few of them, and a few horizontal bands,
// light up in scrambled colours. Everything is drawn at "alpha".
noperspective in vec2 vScreen;
out vec4 FragColor;

uniform float currentTime;
uniform float gridSize;
uniform float alpha;

float hash(vec2 p) {
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}

void main() {
    float step = floor(currentTime * 10.0);
    vec2 cell = floor(vScreen * gridSize);
    float band = floor(vScreen.y * gridSize * 0.125);
    float cellPick = hash(cell + vec2(step * 1.31, step * 7.77));
    float bandPick = hash(vec2(band, step));
    if (cellPick < 0.92 && bandPick < 0.95) discard;
    vec3 colour = vec3(hash(cell + vec2(1.0, step)), hash(cell + vec2(2.0, step)), hash(cell + vec2(3.0, step)));
    if (bandPick >= 0.95) colour = mix(colour, vec3(0.1, 1.0, 0.9), 0.6);
    FragColor = vec4(colour, alpha);
}
