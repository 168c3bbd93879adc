#include "engine/render/VGLProgram.h"

#include "engine/render/VGpuResources.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <string>

namespace {

// One shader of kind (GL_VERTEX_SHADER or GL_FRAGMENT_SHADER); 0 when it
// does not compile, the driver's log then going to the log as "failure: log".
GLuint CompileShader(GLenum kind, const char* source, const char* failure)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok)
        return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
    SDL_Log("%s: %s", failure, log);
    glDeleteShader(shader);
    return 0;
}

// The program of both shaders with every attribute at its location; 0 when
// it does not link, the driver's log then going to the log as "failure: log".
GLuint LinkProgram(GLuint vertex, GLuint fragment, const char* failure)
{
    GLuint name = glCreateProgram();
    glAttachShader(name, vertex);
    glAttachShader(name, fragment);
    glBindAttribLocation(name, VGpuResources::kPositionAttribute, "aPosition");
    glBindAttribLocation(name, VGpuResources::kTexCoordAttribute, "aTexCoord");
    glBindAttribLocation(name, VGpuResources::kColorAttribute, "aColor");
    for (unsigned column = 0; column < 4; ++column)
    {
        const std::string attribute = "aModel" + std::to_string(column);
        glBindAttribLocation(name, VGpuResources::kModelAttribute + column, attribute.c_str());
    }
    glLinkProgram(name);
    GLint ok = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        char log[1024] = {};
        glGetProgramInfoLog(name, sizeof log - 1, nullptr, log);
        SDL_Log("%s: %s", failure, log);
        glDeleteProgram(name);
        name = 0;
    }
    return name;
}

}  // namespace

unsigned BuildGLProgram(const VGLProgramSource& source)
{
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, source.vertex, source.vertexFailure);
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, source.fragment, source.fragmentFailure);
    const GLuint name = vertex && fragment ? LinkProgram(vertex, fragment, source.linkFailure) : 0;
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return name;
}
