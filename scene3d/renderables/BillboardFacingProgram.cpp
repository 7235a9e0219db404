#define GL_GLEXT_PROTOTYPES 1
#include "scene3d/renderables/BillboardFacingProgram.h"

#include <GL/glext.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "typelib/Logger.h"

namespace halvo {

namespace {

// The billboard's place stood out towards the eye, its offset turned to face the viewer (`v * m` is
// transpose(m) * v: the rotation of the modelview matrix undone, as the billboard matrix does).
constexpr const char* kStandSource = R"(#version 120
attribute vec4 facing;
attribute float standsOver;
uniform float mostStandOut;
uniform float standOverShare;
vec3 Stand(out float scale) {
  mat3 turn = mat3(gl_ModelViewMatrix);
  vec3 eye = -(gl_ModelViewMatrix[3].xyz * turn);
  vec3 toEye = eye - gl_Vertex.xyz;
  float distance = length(toEye);
  vec3 origin = gl_Vertex.xyz;
  scale = 1.0;
  if (distance > 0.0) {
    float forward = standsOver > 0.5 ? standOverShare * distance : min(facing.w, mostStandOut * distance);
    origin += toEye * (forward / distance);
    scale = (distance - forward) / distance;
  }
  return origin + (facing.xyz * turn) * scale;
}
)";

constexpr const char* kQuadSource = R"(
vec3 Stand(out float scale);
void main() {
  float scale;
  gl_Position = gl_ModelViewProjectionMatrix * vec4(Stand(scale), 1.0);
  gl_FrontColor = gl_Color;
  gl_BackColor = gl_Color;
  gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
}
)";

// A point about the rectangle's centre larger than its larger side in pixels (measured by projecting its
// half extents along the viewer's right and up), with the rectangle in window pixels (centre and half
// extents): its fragments outside the rectangle are dropped, so that it covers the pixels a quad would, and
// the texture's coordinates follow the window as a quad's would.
constexpr const char* kPointSource = R"(
vec3 Stand(out float scale);
attribute vec2 extent;
attribute vec4 cell;
uniform vec4 viewport;
varying vec4 rectangle;
varying vec4 picture;
void main() {
  float scale;
  vec3 place = Stand(scale);
  mat3 turn = mat3(gl_ModelViewMatrix);
  vec4 centre = gl_ModelViewProjectionMatrix * vec4(place, 1.0);
  vec4 right = gl_ModelViewProjectionMatrix * vec4(vec3(extent.x * scale, 0.0, 0.0) * turn, 0.0);
  vec4 up = gl_ModelViewProjectionMatrix * vec4(vec3(0.0, extent.y * scale, 0.0) * turn, 0.0);
  vec2 middle = centre.xy / centre.w;
  vec2 halfSize = vec2(length(((centre + right).xy / (centre.w + right.w) - middle) * viewport.zw),
                   length(((centre + up).xy / (centre.w + up.w) - middle) * viewport.zw));
  gl_Position = centre;
  gl_PointSize = floor(2.0 * max(halfSize.x, halfSize.y)) + 2.0;
  rectangle = vec4((middle + 1.0) * viewport.zw + viewport.xy, max(halfSize, vec2(1e-6)));
  gl_FrontColor = gl_Color;
  gl_BackColor = gl_Color;
  picture = vec4((gl_TextureMatrix[0] * vec4(cell.xy, 0.0, 1.0)).xy, (gl_TextureMatrix[0] * vec4(cell.zw, 0.0, 1.0)).xy);
}
)";

// The texture modulates the colour as the fixed stages do (an alpha texture its alpha alone).
constexpr const char* kPointFragmentSource = R"(#version 120
uniform sampler2D cellTexture;
uniform bool alphaOnly;
varying vec4 rectangle;
varying vec4 picture;
void main() {
  vec2 unit = (gl_FragCoord.xy - rectangle.xy) / (2.0 * rectangle.zw) + 0.5;
  vec4 texel = texture2D(cellTexture, mix(picture.xy, picture.zw, unit));
  if (any(lessThan(unit, vec2(0.0))) || any(greaterThanEqual(unit, vec2(1.0)))) discard;
  gl_FragColor = alphaOnly ? vec4(gl_Color.rgb, gl_Color.a * texel.a) : gl_Color * texel;
}
)";

struct ProgramState {
  GLuint program = 0;
  bool failed = false;
};

ProgramState& QuadState() {
  static ProgramState state;
  return state;
}

ProgramState& PointState() {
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

GLuint Compile(GLenum kind, std::initializer_list<const char*> sources) {
  const GLuint shader = glCreateShader(kind);
  if (!shader) return 0;
  const std::vector<const char*> parts(sources);
  glShaderSource(shader, static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (!compiled) {
    Logger::Warning(L"A billboards' shader does not compile: %ls", InfoLog(shader, false).c_str());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// The program of the shaders (deleted with it), or 0.
GLuint Link(std::initializer_list<GLuint> shaders) {
  const GLuint program = glCreateProgram();
  for (const GLuint shader : shaders) {
    glAttachShader(program, shader);
    glDeleteShader(shader);  // goes with the program
  }
  glBindAttribLocation(program, BillboardFacingProgram::kFacingAttribute, "facing");
  glBindAttribLocation(program, BillboardFacingProgram::kExtentAttribute, "extent");
  glBindAttribLocation(program, BillboardFacingProgram::kCellAttribute, "cell");
  glBindAttribLocation(program, BillboardFacingProgram::kStandsOverAttribute, "standsOver");
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    Logger::Warning(L"A billboards' program does not link: %ls", InfoLog(program, true).c_str());
    glDeleteProgram(program);
    return 0;
  }
  GLint previous = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  glUseProgram(program);
  glUniform1f(glGetUniformLocation(program, "mostStandOut"), BillboardFacingProgram::kMostStandOut);
  glUniform1f(glGetUniformLocation(program, "standOverShare"), BillboardFacingProgram::kStandOverShare);
  glUniform1i(glGetUniformLocation(program, "cellTexture"), 0);
  glUseProgram(static_cast<GLuint>(previous));
  return program;
}

GLuint MakeQuads() {
  const GLuint stand = Compile(GL_VERTEX_SHADER, {kStandSource});
  const GLuint quad = stand ? Compile(GL_VERTEX_SHADER, {"#version 120\n", kQuadSource}) : 0;
  if (!quad) {
    if (stand) glDeleteShader(stand);
    return 0;
  }
  return Link({stand, quad});
}

GLuint MakePoints() {
  const GLuint stand = Compile(GL_VERTEX_SHADER, {kStandSource});
  const GLuint point = stand ? Compile(GL_VERTEX_SHADER, {"#version 120\n", kPointSource}) : 0;
  const GLuint fragment = point ? Compile(GL_FRAGMENT_SHADER, {kPointFragmentSource}) : 0;
  if (!fragment) {
    for (const GLuint shader : {stand, point})
      if (shader) glDeleteShader(shader);
    return 0;
  }
  return Link({stand, point, fragment});
}

GLuint Program(ProgramState& state, GLuint (*make)()) {
  if (state.program && glIsProgram(state.program)) return state.program;
  if (state.failed) return 0;
  state.program = make();
  state.failed = state.program == 0;
  return state.program;
}

}  // namespace

GLuint BillboardFacingProgram::Get() {
  const bool failedBefore = QuadState().failed;
  const GLuint program = Program(QuadState(), &MakeQuads);
  if (!program && !failedBefore)
    Logger::Warning(L"Billboards are drawn one by one: the context makes no vertex program.");
  return program;
}

GLuint BillboardFacingProgram::Points() { return Program(PointState(), &MakePoints); }

}  // namespace halvo
