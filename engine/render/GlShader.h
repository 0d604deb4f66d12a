#pragma once
// GlShader: one linked GLSL 3.30 program (GLSL ES 3.00 in the browser) with its uniform
// locations looked up by name.
// Compile or link errors are logged with the shader's log and leave the program invalid.

#include <map>
#include <string>

namespace hf {

class GlShader {
public:
    GlShader(const char* vertexSource, const char* fragmentSource, const char* name);
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    bool valid() const { return program_ != 0; }
    void use() const;
    int uniform(const char* name);

private:
    unsigned program_ = 0;
    std::map<std::string, int> uniforms_;
};

}  // namespace hf
