#version 410 core

// One text vertex: position in normalised device units, then its atlas
// coordinates.
layout(location = 0) in vec4 vertex;

out vec2 atlasCoord;

void main() {
    gl_Position = vec4(vertex.xy, 0.0, 1.0);
    atlasCoord = vertex.zw;
}
