#version 410 core
// Instanced lines: each instance draws the unit segment with its own model.
layout(location = 0) in vec2 aPosition;

uniform mat3 uModel[200];
uniform mat3 uProjection;

noperspective out vec2 vTexCoord;

void main() {
    vec3 clip = uProjection * uModel[gl_InstanceID] * vec3(aPosition, 1.0);
    gl_Position = vec4(clip.xy, 0.0, 1.0);
    vTexCoord = vec2(0.0);
}
