/*
 * Builds one GL program from two source files. Each file is read whole, the fragment source gets
 * its defines after its first line, both stages are compiled and linked, and then the stage
 * objects are deleted. After a good link, the sprite uniforms' locations are found by name through
 * Location. Location's map remembers every name asked, including names the program lacks (as -1).
 * The Set calls look names up the same way and write to whichever program is in use, so Use must
 * come first.
 */
#include "render/graphics/shader.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>

#include "core/platform/path.h"

namespace {

// The whole file as text; empty when it cannot be opened (the compile error
// of the empty source then reports it).
std::string readSource(const std::string& path) {
    std::ifstream file(Platform::nativePath(path));
    std::stringstream text;
    // rdbuf streams the whole file into the text. When the open failed this is skipped, and the
    // empty text is returned.
    if (file) text << file.rdbuf();
    return text.str();
}

GLuint compile(GLenum type, const std::string& source, const char* kind, const std::string& path) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // A failed compile still returns the shader object, so the link goes ahead and reports its own
    // error. The log is cut to 511 characters plus its terminator.
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        std::cerr << "Error compiling " << kind << " " << path << ": " << log << "\n";
    }
    return shader;
}

// The source with the defines after its first line (the #version line,
// which must stay first).
std::string withDefines(const std::string& source, const std::string& defines) {
    if (defines.empty()) return source;
    // Example: "#version 330\nvoid main..." with "#define A 1\n" gives "#version 330\n#define A
    // 1\nvoid main...". A one-line source without a newline gets one added before the defines.
    const std::size_t lineEnd = source.find('\n');
    if (lineEnd == std::string::npos) return source + "\n" + defines;
    return source.substr(0, lineEnd + 1) + defines + source.substr(lineEnd + 1);
}

}  // namespace

Shader::Shader(const std::string& vertexPath, const std::string& fragmentPath, const std::string& fragmentDefines) {
    const std::string vertexSource = readSource(vertexPath);
    // Only the fragment source takes defines; the vertex source is compiled as read.
    const std::string fragmentSource = withDefines(readSource(fragmentPath), fragmentDefines);
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, "vertex", vertexPath);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, "fragment", fragmentPath);

    mProgram = glCreateProgram();
    glAttachShader(mProgram, vertex);
    glAttachShader(mProgram, fragment);
    glLinkProgram(mProgram);
    GLint ok = GL_FALSE;
    glGetProgramiv(mProgram, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetProgramInfoLog(mProgram, sizeof(log), nullptr, log);
        std::cerr << "Error linking shaders: " << log << "\n";
    }
    // Deleting attached shaders only marks them for deletion. GL frees them once the program lets
    // go, so the linked program keeps working.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    // A program that did not link has no uniforms to find (asking is a GL
    // error); its locations stay -1.
    if (!ok) return;

    // Each name goes through Location, so it is stored in mLocations as well. A later
    // SetFloat("alpha") then finds it without a GL query.
    mSprite.model = Location("uModel");
    mSprite.projection = Location("uProjection");
    mSprite.colour = Location("uColor");
    mSprite.alpha = Location("alpha");
    mSprite.useTexture = Location("useTexture");
    mSprite.uvX = Location("uv_x");
    mSprite.uvY = Location("uv_y");
    mSprite.framesX = Location("nx_frames");
    mSprite.framesY = Location("ny_frames");
    mSprite.crop = Location("crop");
    mSprite.center = Location("center");
    mSprite.start = Location("start");
    mSprite.radial = Location("radial");
    mSprite.outlineScale = Location("outlineScale");
    mSprite.glowColour = Location("glowColor");
    mSprite.sampleShift = Location("uSampleShift");
}

void Shader::Use() const { glUseProgram(mProgram); }

int Shader::Location(const std::string& name) {
    const auto found = mLocations.find(name);
    if (found != mLocations.end()) return found->second;
    // A missing name comes back as -1 and is stored like any other, so GL is asked about each name
    // only once per program.
    const int location = glGetUniformLocation(mProgram, name.c_str());
    mLocations.emplace(name, location);
    return location;
}

// Each set goes to the program currently in use, which is mProgram only after Use.
void Shader::SetInt(const std::string& name, int value) { glUniform1i(Location(name), value); }
void Shader::SetFloat(const std::string& name, float value) { glUniform1f(Location(name), value); }
void Shader::SetVec2(const std::string& name, float x, float y) { glUniform2f(Location(name), x, y); }
void Shader::SetVec3(const std::string& name, float x, float y, float z) {
    glUniform3f(Location(name), x, y, z);
}
void Shader::SetMat3(const std::string& name, const glm::mat3& value) {
    // Passes one matrix, not transposed. glm stores columns first, as GL expects.
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
