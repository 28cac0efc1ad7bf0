/*
 * Compiles a vertex and a fragment shader, links them into a program, and remembers uniform
 * locations by name. A successful build has to come before use and uniform, since both work on the
 * program it creates.
 */
#include "engine/gfx/GlProgram.h"

#include <vector>

namespace eng {
namespace {

GLuint compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // One char more than the driver reports keeps the log zero-terminated even when its length
        // is 0.
        std::vector<char> log(static_cast<std::size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (id_) {
        glDeleteProgram(id_);
    }
}

bool GlProgram::build(const char* name, const char* vertex, const char* fragment,
                      std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    // Skipped when the vertex shader failed, so `error` still holds that first message.
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment, error) : 0;
    if (!vs || !fs) {
        error = std::string(name) + " shader: " + error;
        if (vs) {
            glDeleteShader(vs);
        }
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // GL only marks an attached shader for deletion; it goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        error = std::string(name) + " program: " + log;
        // The failed program stays in id_, and the destructor deletes it.
        return false;
    }
    return true;
}

GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it == uniforms_.end()) {
        // Locations of -1 are cached too, so a missing uniform costs one driver query, not one a
        // frame.
        it = uniforms_.emplace(name, glGetUniformLocation(id_, name)).first;
    }
    return it->second;
}

} // namespace eng
