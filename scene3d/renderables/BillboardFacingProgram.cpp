#define GL_GLEXT_PROTOTYPES 1
#include "scene3d/renderables/BillboardFacingProgram.h"

#include <GL/glext.h>

#include <string>
#include <vector>

#include "typelib/Logger.h"

namespace halvo {

namespace {

// `v * m` is transpose(m) * v: the rotation of the modelview matrix undone, as the billboard matrix does.
constexpr const char* kFacingSource = R"(#version 120
attribute vec4 facing;
uniform float mostStandOut;
void main() {
  mat3 turn = mat3(gl_ModelViewMatrix);
  vec3 eye = -(gl_ModelViewMatrix[3].xyz * turn);
  vec3 toEye = eye - gl_Vertex.xyz;
  float distance = length(toEye);
  vec3 origin = gl_Vertex.xyz;
  float scale = 1.0;
  if (distance > 0.0) {
    float forward = min(facing.w, mostStandOut * distance);
    origin += toEye * (forward / distance);
    scale = (distance - forward) / distance;
  }
  vec3 place = origin + (facing.xyz * turn) * scale;
  gl_Position = gl_ModelViewProjectionMatrix * vec4(place, 1.0);
  gl_FrontColor = gl_Color;
  gl_BackColor = gl_Color;
  gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
}
)";

struct ProgramState {
  GLuint program = 0;
  bool failed = false;
};

ProgramState& State() {
  static ProgramState state;
  return state;
}

std::wstring InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  (isProgram ? glGetProgramiv : glGetShaderiv)(object, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  (isProgram ? glGetProgramInfoLog : glGetShaderInfoLog)(object, static_cast<GLsizei>(log.size()), nullptr,
                                                          log.data());
  const std::string text(log.data());
  return std::wstring(text.begin(), text.end());
}

GLuint Make() {
  const GLuint shader = glCreateShader(GL_VERTEX_SHADER);
  if (!shader) return 0;
  glShaderSource(shader, 1, &kFacingSource, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (!compiled) {
    Logger::Warning(L"The billboards' vertex program does not compile: %ls", InfoLog(shader, false).c_str());
    glDeleteShader(shader);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, shader);
  glBindAttribLocation(program, BillboardFacingProgram::kFacingAttribute, "facing");
  glLinkProgram(program);
  glDeleteShader(shader);  // goes with the program
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    Logger::Warning(L"The billboards' vertex program does not link: %ls", InfoLog(program, true).c_str());
    glDeleteProgram(program);
    return 0;
  }
  GLint previous = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  glUseProgram(program);
  glUniform1f(glGetUniformLocation(program, "mostStandOut"), BillboardFacingProgram::kMostStandOut);
  glUseProgram(static_cast<GLuint>(previous));
  return program;
}

}  // namespace

GLuint BillboardFacingProgram::Get() {
  ProgramState& state = State();
  if (state.program && glIsProgram(state.program)) return state.program;
  if (state.failed) return 0;
  state.program = Make();
  state.failed = state.program == 0;
  if (state.failed) Logger::Warning(L"Billboards are drawn one by one: the context makes no vertex program.");
  return state.program;
}

}  // namespace halvo
