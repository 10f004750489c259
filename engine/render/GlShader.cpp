#include "engine/render/GlShader.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

GLuint Compile(GLenum stage, const char* source, std::string& log) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    log = text.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<GlShader> GlShader::Build(const std::string& name, const char* vertex, const char* fragment,
                                          std::string& error) {
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, log);
    if (!vs) {
        error = "shader " + name + ": vertex stage: " + log;
        return nullptr;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, log);
    if (!fs) {
        glDeleteShader(vs);
        error = "shader " + name + ": fragment stage: " + log;
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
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
    uniforms_.emplace_back(name, location);
    return location;
}

}  // namespace engine
