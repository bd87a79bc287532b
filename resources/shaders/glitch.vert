#version 410 core
// Full-screen triangles in clip space; vScreen runs 0..1 across the screen.
layout(location = 0) in vec2 aPosition;

noperspective out vec2 vScreen;

void main() {
    gl_Position = vec4(aPosition, 0.0, 1.0);
    vScreen = aPosition * 0.5 + vec2(0.5);
}
