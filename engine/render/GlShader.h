#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// A linked GL program with its uniform locations looked up once.
class GlShader {
public:
    /// Null, with `error` holding the compiler's or linker's log, on failure. `defines` ("#define
    /// X\n" lines) go after each stage's #version line: one source, several programs, each without
    /// the branches it never takes (a software GL runs both sides of every branch).
    static std::unique_ptr<GlShader> Build(const std::string& name, const char* vertex, const char* fragment,
                                           std::string& error, const std::string& defines = {});
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    void Use() const { glUseProgram(program_); }
    /// -1 for a name the program does not use (GL ignores writes to -1). Called per draw: a
    /// program has a couple of dozen uniforms, so a linear search of short names beats hashing.
    GLint Uniform(const char* name) const;

private:
    explicit GlShader(GLuint program) : program_(program) {}
    GLuint program_;
    mutable std::vector<std::pair<std::string, GLint>> uniforms_;
};

}  // namespace engine
