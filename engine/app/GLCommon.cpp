/*
 * Compiles and links shader programs and uploads RGBA pictures as GL textures. Program::Build runs
 * each stage through Compile, which puts the common header and the caller's defines in front of
 * the body, then links the two and keeps only the finished program. Errors come back as text in
 * the caller's string, and a failed build deletes the GL objects it made.
 */
#include "engine/app/GLCommon.h"

#include <vector>

namespace engine::gl {
namespace {

// Shaders stay inside the GLES 3.0 subset; only the version line differs on desktop GL.
constexpr const char* kHeader = "#version 330 core\nprecision highp float;\n";

GLuint Compile(GLenum stage, const char* body, const std::string& defines, std::string& error) {
    GLuint s = glCreateShader(stage);
    // The header must come first, since GLSL allows nothing but comments and blank space before
    // #version; the defines follow so the body can test them.
    const char* parts[3] = {kHeader, defines.c_str(), body};
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::string log(static_cast<size_t>(len > 0 ? len : 1), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// Fills the texture named by reuse, or makes a new one when reuse is 0, and leaves it bound to the
// active unit. The caller owns the returned name.
GLuint UploadTexture(const unsigned char* rgba, int width, int height, bool smooth, bool repeat, GLuint reuse) {
    GLuint name = reuse;
    if (!name) glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Flip rows so v = 1 is the top of the picture.
    std::vector<unsigned char> flipped(static_cast<size_t>(width) * height * 4);
    const size_t row = static_cast<size_t>(width) * 4;
    // With height 4, source row 0 lands in row 3 and row 3 in row 0.
    for (int y = 0; y < height; ++y) {
        std::copy(rgba + static_cast<size_t>(y) * row, rgba + static_cast<size_t>(y + 1) * row,
                  flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * row));
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // No mipmaps are made, so GL's default minifying filter, which needs them, would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return name;
}

Program::~Program() {
    if (_id) glDeleteProgram(_id);
}

bool Program::Build(const char* name, const char* vertexBody, const char* fragmentBody, std::string& error,
                    const std::string& defines) {
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, defines, log);
    if (!vs) {
        error = std::string(name) + " vertex shader: " + log;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, defines, log);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + log;
        return false;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vs);
    glAttachShader(_id, fs);
    glLinkProgram(_id);
    // Once linked, the program no longer needs its own handles to the shaders; GL keeps an
    // attached shader until the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(_id, GL_INFO_LOG_LENGTH, &len);
        std::string out(static_cast<size_t>(len > 0 ? len : 1), '\0');
        glGetProgramInfoLog(_id, len, nullptr, out.data());
        error = std::string(name) + " link: " + out;
        glDeleteProgram(_id);
        _id = 0;
        return false;
    }
    return true;
}

}  // namespace engine::gl
