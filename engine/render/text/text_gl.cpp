/*
 * Holds the text system's OpenGL calls: reading and compiling the two shader stages into a linked
 * program, querying the texture size limit, and creating or deleting the atlas texture. Failures
 * are printed rather than thrown. A program that fails to link is deleted, and buildProgram
 * returns 0.
 */
#include "render/text/text_gl.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include <GL/glew.h>

namespace TextGL {

namespace {

// Reads the whole file in binary mode so its bytes reach the compiler unchanged. It returns false
// only when the file cannot be opened.
bool readSource(const std::string& path, std::string& source) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    source = text.str();
    return true;
}

// The shader is returned even when it fails to compile; the log is cut at 511 characters, and the
// broken stage then fails the link in buildProgram.
GLuint compileStage(GLenum stage, const std::string& source, const std::string& path) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        std::cerr << "Error: Text shader " << path << " did not compile: " << log << std::endl;
    }
    return shader;
}

}  // namespace

unsigned int buildProgram(const std::string& vertexPath, const std::string& fragmentPath) {
    std::string vertexSource;
    std::string fragmentSource;
    // An unreadable vertex file leaves the source empty, and the compile and link steps then
    // report it.
    readSource(vertexPath, vertexSource);
    if (!readSource(fragmentPath, fragmentSource)) {
        std::cout << "Error, file: " << fragmentPath << " could not be opened.\n\n";
    }
    GLuint vertex = compileStage(GL_VERTEX_SHADER, vertexSource, vertexPath);
    GLuint fragment = compileStage(GL_FRAGMENT_SHADER, fragmentSource, fragmentPath);
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting attached stages only marks them, and GL frees them together with the program, so
    // they need no tracking here.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[512] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        std::cerr << "Error: The text program did not link: " << log << std::endl;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

unsigned int maxTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    // A zero or negative answer becomes 0, so any maxSide comparison against it rejects every
    // atlas.
    return size > 0 ? static_cast<unsigned int>(size) : 0u;
}

unsigned int uploadAtlas(const GlyphAtlas& atlas) {
    GLuint texture = 0;
    glActiveTexture(GL_TEXTURE0 + kAtlasUnit);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Nearest sampling takes one texel per fragment, so neighbouring cells are never blended into
    // each other.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The atlas rows are exactly width bytes with no padding, so the unpack alignment is set to 1
    // for the upload. The previous alignment is read first and restored afterwards. With alignment
    // 4, a width of 13 would be read as if its rows were 16 bytes apart.
    GLint unpack = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, static_cast<GLsizei>(atlas.width), static_cast<GLsizei>(atlas.height), 0,
                 GL_RED, GL_UNSIGNED_BYTE, atlas.pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpack);
    glActiveTexture(GL_TEXTURE0);
    return texture;
}

void deleteTexture(unsigned int texture) {
    GLuint name = texture;
    glDeleteTextures(1, &name);
}

}  // namespace TextGL
