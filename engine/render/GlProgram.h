#pragma once

#include <glm/glm.hpp>

#include <string>
#include <utility>
#include <vector>

namespace Engine {

// A linked vertex + fragment shader program; needs a current GL context.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False (and logged) when compiling or linking fails.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    void Use() const;
    // -1 for a name the program does not use, as the GL has it.
    int Uniform(const char* name) const;

    void Set(const char* name, int value) const;
    void Set(const char* name, float value) const;
    void Set(const char* name, glm::vec2 value) const;
    void Set(const char* name, glm::vec3 value) const;
    void Set(const char* name, glm::vec4 value) const;
    void Set(const char* name, const glm::mat4& value) const;

private:
    unsigned _id = 0;
    // Active uniforms by name, read once at link: asking the GL each frame costs a call each
    // (a crossing into JavaScript in the browser).
    std::vector<std::pair<std::string, int>> _uniforms;
};

}  // namespace Engine
