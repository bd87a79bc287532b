#version 410 core
// Straight crop: shows the part of the sprite whose horizontal texture
// coordinate within the frame is at most "crop", so 0 shows nothing and 1
// the whole sprite.
noperspective in vec2 vTexCoord;
noperspective in vec2 vLocal;
out vec4 FragColor;

uniform sampler2D uTexture;
uniform float crop;

void main() {
    if (vLocal.x > crop) discard;
    FragColor = texture(uTexture, vTexCoord);
}
