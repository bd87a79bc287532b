#version 410 core
out vec4 FragColor;

#ifdef TEXEL_COPY
// The texel under each pixel as it is: a copy of a picture of the target's
// size, drawn without blending.
uniform sampler2D picture;

void main() {
    FragColor = texelFetch(picture, ivec2(gl_FragCoord.xy), 0);
}
#else
// Black at "alpha".
uniform float alpha;

void main() {
    FragColor = vec4(0.0, 0.0, 0.0, alpha);
}
#endif
