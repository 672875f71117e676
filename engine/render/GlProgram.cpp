#include "engine/render/GlProgram.h"

#include "engine/core/Log.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace Engine {

namespace {

// The one line that differs between desktop GL and WebGL 2; the shaders are written to both.
#ifdef __EMSCRIPTEN__
constexpr const char* kVersion =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
constexpr const char* kVersion = "#version 330 core\n";
#endif

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    const char* parts[] = {kVersion, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("GlProgram {}: {} shader: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return false;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vertex);
    glAttachShader(_id, fragment);
    glLinkProgram(_id);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(_id, sizeof log, nullptr, log);
        Log::Error("GlProgram {}: link: {}", name, log);
        glDeleteProgram(_id);
        _id = 0;
        return false;
    }
    GLint count = 0;
    glGetProgramiv(_id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char uniform[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_id, static_cast<GLuint>(i), sizeof uniform, &length, &size, &type, uniform);
        _uniforms.emplace_back(std::string(uniform, static_cast<std::size_t>(length)),
                               glGetUniformLocation(_id, uniform));
    }
    return true;
}

void GlProgram::Use() const { glUseProgram(_id); }
int GlProgram::Uniform(const char* name) const {
    for (const auto& [key, location] : _uniforms)
        if (key == name) return location;
    return -1;
}

void GlProgram::Set(const char* name, int value) const { glUniform1i(Uniform(name), value); }
void GlProgram::Set(const char* name, float value) const { glUniform1f(Uniform(name), value); }
void GlProgram::Set(const char* name, glm::vec2 value) const { glUniform2fv(Uniform(name), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* name, glm::vec3 value) const { glUniform3fv(Uniform(name), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* name, glm::vec4 value) const { glUniform4fv(Uniform(name), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* name, const glm::mat4& value) const {
    // No transpose: glm stores columns first, as GL expects.
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace Engine
