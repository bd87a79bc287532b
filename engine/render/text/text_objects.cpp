/*
 * Keeps the text system's GL objects tied to the context that made them. followContext checks
 * before use that the current GLFW context still holds the labelled line buffer. If it does not,
 * the cached names are forgotten and a fresh vertex array and buffer are made. program and
 * addAtlas fill the cache lazily, drawLine streams each line into that one buffer, and release
 * deletes the objects only when their context is current. gNextTag is shared by every instance in
 * the process, so each line buffer gets its own label.
 */
#include "render/text/text_objects.h"

#include <string>
#include <utility>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "render/text/text_gl.h"

namespace {

// Labels tell this process's text buffers apart, context after context.
unsigned long long gNextTag = 0;

// GLEW leaves these entry points null when the context does not offer them, and labelling is then
// skipped.
bool canLabel() { return glObjectLabel != nullptr && glGetObjectLabel != nullptr; }

}  // namespace

bool TextObjects::ownsCurrentContext() const {
    // An equal context address alone cannot tell a new context from the old one, hence the buffer
    // and label checks that follow.
    if (mLineBuffer == 0 || glfwGetCurrentContext() != mContext) return false;
    if (glIsBuffer(mLineBuffer) != GL_TRUE) return false;
    // Without labels, a live buffer name in a context at the same address is accepted as this
    // object's buffer.
    if (!canLabel()) return true;
    char label[64] = {};
    GLsizei length = 0;
    glGetObjectLabel(GL_BUFFER, mLineBuffer, sizeof(label), &length, label);
    // A new context that reuses the address and buffer name has a different or empty label, so the
    // comparison fails there.
    return mTag == std::string(label, static_cast<std::size_t>(length));
}

bool TextObjects::followContext() {
    if (glfwGetCurrentContext() == nullptr) return false;
    if (mLineBuffer != 0 && ownsCurrentContext()) return true;
    // The old names died with their context, so they are forgotten, not deleted, before new ones
    // are made.
    forget();
    makeLineArrays();
    return true;
}

void TextObjects::makeLineArrays() {
    mContext = glfwGetCurrentContext();
    glGenVertexArrays(1, &mLineArray);
    glGenBuffers(1, &mLineBuffer);
    glBindVertexArray(mLineArray);
    glBindBuffer(GL_ARRAY_BUFFER, mLineBuffer);
    glEnableVertexAttribArray(0);
    // Attribute 0 takes four floats per vertex (x, y, u, v), which is the layout layoutLine
    // produces.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Pre-incremented, so the first tag ends in 1 and no two buffers in the process share a label.
    mTag = "text lines " + std::to_string(++gNextTag);
    if (canLabel()) glObjectLabel(GL_BUFFER, mLineBuffer, -1, mTag.c_str());
}

unsigned int TextObjects::program(const std::string& vertexPath, const std::string& fragmentPath) {
    if (mProgram != 0) return mProgram;
    mProgram = TextGL::buildProgram(vertexPath, fragmentPath);
    if (mProgram == 0) return 0;
    // The atlas unit never changes; only the colour is set per use.
    glUseProgram(mProgram);
    glUniform1i(glGetUniformLocation(mProgram, "alphabet_texture"), static_cast<GLint>(TextGL::kAtlasUnit));
    // Stays -1 when the program has no such uniform.
    mColourLocation = glGetUniformLocation(mProgram, "font_colour");
    return mProgram;
}

const TextAtlas* TextObjects::findAtlas(const TextAtlasKey& key) const {
    const auto found = mAtlases.find(key);
    return found == mAtlases.end() ? nullptr : &found->second;
}

const TextAtlas& TextObjects::addAtlas(const TextAtlasKey& key, GlyphAtlas atlas) {
    // operator[] inserts an empty entry for a new key. For a key already present, the old texture
    // is deleted before its replacement is uploaded.
    TextAtlas& kept = mAtlases[key];
    if (kept.texture != 0) TextGL::deleteTexture(kept.texture);
    kept.texture = TextGL::uploadAtlas(atlas);
    // Once uploaded, the pixels are no longer needed, since find and layoutLine read only the
    // glyphs, maxRows and minDrop.
    atlas.pixels.clear();
    atlas.pixels.shrink_to_fit();
    kept.layout = std::move(atlas);
    return kept;
}

void TextObjects::drawLine(unsigned int atlasTexture, const std::vector<float>& vertices) {
    if (vertices.empty() || mLineArray == 0) return;
    glBindVertexArray(mLineArray);
    glBindBuffer(GL_ARRAY_BUFFER, mLineBuffer);
    // The buffer is specified again on every draw at exactly the line's size.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_DYNAMIC_DRAW);
    glActiveTexture(GL_TEXTURE0 + TextGL::kAtlasUnit);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    // Four floats per vertex: three characters make 72 floats, which is 18 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 4));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void TextObjects::release() {
    // Nothing made: no GL (nor GLFW) call at all, so this is safe without a
    // window.
    if (mLineBuffer == 0) return;
    if (ownsCurrentContext()) {
        for (auto& [key, atlas] : mAtlases) TextGL::deleteTexture(atlas.texture);
        if (mProgram != 0) {
            // A program deleted while in use lives on until another is used:
            // let go of it first, so it goes now and nothing of the text
            // outlives the release.
            GLint current = 0;
            glGetIntegerv(GL_CURRENT_PROGRAM, &current);
            if (static_cast<unsigned int>(current) == mProgram) glUseProgram(0);
            glDeleteProgram(mProgram);
        }
        glDeleteBuffers(1, &mLineBuffer);
        glDeleteVertexArrays(1, &mLineArray);
    }
    // Runs even when another context is current, so the object is left empty either way.
    forget();
}

void TextObjects::forget() {
    mAtlases.clear();
    mProgram = 0;
    mColourLocation = -1;
    mLineArray = 0;
    mLineBuffer = 0;
    mContext = nullptr;
    mTag.clear();
}
