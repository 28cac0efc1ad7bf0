#pragma once
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace eng {

// One linked shader program and its uniforms by name.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure returns false with the driver's message in `error`.
    bool build(const char* name, const char* vertex, const char* fragment, std::string& error);
    void use() const { glUseProgram(id_); }
    // -1 for a uniform the driver optimised away (setting it is then a no-op).
    GLint uniform(const char* name);
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

} // namespace eng
