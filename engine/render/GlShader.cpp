/*
 * Compiles a vertex and a fragment shader, links them into one program and looks up uniform
 * locations by name. The constructor does all the building, so a GL context must be current when
 * it runs. A failure returns early with program_ still 0, after which uniform() answers -1 and
 * use() binds no program.
 */
#include "engine/render/GlShader.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlHeaders.h"

namespace hf {

namespace {
// The sources are written as GLSL 3.30 core. WebGL 2 takes GLSL ES 3.00, which differs in the
// version line and wants default precisions; the rest of the language is shared.
std::string forThisGl(const char* src) {
    std::string s = src;
#ifdef __EMSCRIPTEN__
    const std::string desktop = "#version 330 core";
    if (s.compare(0, desktop.size(), desktop) == 0)
        s.replace(0, desktop.size(), "#version 300 es\nprecision highp float;\nprecision highp int;");
#endif
    return s;
}

GLuint compile(GLenum kind, const char* source, const char* name) {
    GLuint s = glCreateShader(kind);
    // This string must outlive the glShaderSource call, because src points into it; GL keeps its
    // own copy afterwards.
    std::string text = forThisGl(source);
    const char* src = text.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::error("render", std::string("shader ") + name + " does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlShader::GlShader(const char* vertexSource, const char* fragmentSource, const char* name) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Bound locations take effect only at the next link, so these calls must come before
    // glLinkProgram.
    glBindAttribLocation(p, 0, "aPos");
    glBindAttribLocation(p, 1, "aNormal");
    glBindAttribLocation(p, 2, "aUv");
    glLinkProgram(p);
    // GL only marks attached shaders for deletion here; they last until the program lets go of
    // them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::error("render", std::string("shader ") + name + " does not link: " + log);
        glDeleteProgram(p);
        return;
    }
    program_ = p;
}

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

void GlShader::use() const {
    glUseProgram(program_);
}

// A missing name is cached as -1 too, so it costs one GL query; glUniform calls silently ignore
// location -1.
int GlShader::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    int loc = program_ ? glGetUniformLocation(program_, name) : -1;
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace hf
