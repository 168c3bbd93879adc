// The one way the renderer makes a GL program, for the scene's techniques
// and the GUI pass alike: both shaders compiled, linked with every attribute
// at its fixed location, and each failure logged with the driver's own log
// under the caller's text. Needs the context current.
#pragma once

// The sources of one program and the texts its failures are logged under.
struct VGLProgramSource
{
    const char* vertex = nullptr;           // GLSL ES source of the vertex shader
    const char* fragment = nullptr;         // GLSL ES source of the fragment shader
    const char* vertexFailure = nullptr;    // "vertexFailure: log" when the vertex shader does not compile
    const char* fragmentFailure = nullptr;  // "fragmentFailure: log" when the fragment shader does not compile
    const char* linkFailure = nullptr;      // "linkFailure: log" when the program does not link
};

// The program of both shaders with every attribute bound to its location
// (VGpuResources::kPositionAttribute to kModelAttribute + 3); 0 when a
// shader does not compile or the program does not link, the driver's log
// then going to the log under the failure's text. The shaders themselves are
// deleted either way.
unsigned BuildGLProgram(const VGLProgramSource& source);
