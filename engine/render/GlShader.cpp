/*
 * Turns a vertex and a fragment source into one linked GL program and remembers its uniform
 * locations. Build compiles both stages with the same defines, links them, and hands the program
 * to a GlShader, whose destructor deletes it. A failure at any step frees what was made so far and
 * returns null with the stage named in the error. These calls need a current GL context, the
 * destructor included.
 */
#include "engine/render/GlShader.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace engine {

namespace {

GLuint Compile(GLenum stage, const char* source, const std::string& defines, std::string& log) {
    GLuint shader = glCreateShader(stage);
    // The #version line must come first; the defines follow it.
    const std::string_view code(source);
    // For "#version 330 core\n" the newline is at index 17, so the first 18 characters stay in
    // front and the defines start on their own line.
    const std::size_t lineEnd = code.rfind("#version", 0) == 0 ? code.find('\n') : std::string_view::npos;
    const std::string joined = lineEnd == std::string_view::npos
                                   ? defines + std::string(code)
                                   : std::string(code.substr(0, lineEnd + 1)) + defines + std::string(code.substr(lineEnd + 1));
    const char* full = joined.c_str();
    glShaderSource(shader, 1, &full, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so a driver that reports no log still yields a valid empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    log = text.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<GlShader> GlShader::Build(const std::string& name, const char* vertex, const char* fragment,
                                          std::string& error, const std::string& defines) {
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, defines, log);
    if (!vs) {
        error = "shader " + name + ": vertex stage: " + log;
        return nullptr;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, defines, log);
    if (!fs) {
        glDeleteShader(vs);
        error = "shader " + name + ": fragment stage: " + log;
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program,
    // so both paths below need only glDeleteProgram.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
        glGetProgramInfoLog(program, length, nullptr, text.data());
        error = "shader " + name + ": link: " + text.data();
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlShader>(new GlShader(program));
}

GlShader::~GlShader() { glDeleteProgram(program_); }

GLint GlShader::Uniform(const char* name) const {
    for (const auto& [key, location] : uniforms_)
        if (key == name) return location;
    const GLint location = glGetUniformLocation(program_, name);
    // A -1 is stored too, so an unused name asks GL only once. Locations stay fixed because the
    // program is never relinked.
    uniforms_.emplace_back(name, location);
    return location;
}

}  // namespace engine
