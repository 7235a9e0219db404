#define GL_GLEXT_PROTOTYPES 1
#include "scene3d/renderables/BillboardFacingProgram.h"

#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "typelib/Logger.h"

namespace halvo {

namespace {

// The billboard's place stood out towards the eye, its offset turned to face the viewer (`v * m` is
// transpose(m) * v: the rotation of the modelview matrix undone, as the billboard matrix does).
// Whether the billboard's place is seen (the eye above the plane that touches the sphere through it there,
// the globe's centre in the view's frame being globe.xyz) passes on to the fragments.
constexpr const char* kStandSource = R"(#version 120
attribute vec4 facing;
attribute float standsOver;
uniform float mostStandOut;
uniform float standOverShare;
uniform vec4 globe;
varying float placeSeen;
vec3 Stand(out float scale) {
  vec3 place = (gl_ModelViewMatrix * gl_Vertex).xyz;
  placeSeen = dot(place - globe.xyz, place) < 0.0 ? 1.0 : 0.0;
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

// A point about the rectangle's centre half a pixel larger than its larger side in pixels (measured by
// projecting its half extents along the viewer's right and up), with the rectangle in window pixels (centre
// and half extents): its fragments outside the rectangle are dropped, so that it covers the pixels a quad
// would, and the texture's coordinates follow the window as a quad's would. The renderer covers a sprite's
// square at its size unrounded, so that a quarter pixel each way covers the rectangle wherever it falls; each
// pixel more would only shade blocks of fragments to drop.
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
  gl_PointSize = 2.0 * max(halfSize.x, halfSize.y) + 0.5;
  rectangle = vec4((middle + 1.0) * viewport.zw + viewport.xy, max(halfSize, vec2(1e-6)));
  gl_FrontColor = gl_Color;
  gl_BackColor = gl_Color;
  picture = vec4((gl_TextureMatrix[0] * vec4(cell.xy, 0.0, 1.0)).xy, (gl_TextureMatrix[0] * vec4(cell.zw, 0.0, 1.0)).xy);
}
)";

// The depth of a fragment of a billboard: where the ground lies in front
// of it along its line of sight while its billboard's place is seen, or behind it by less than the ground's
// depth changes across a pixel or two (by which the drape's polygon offset draws it nearer), a little in
// front of the ground so drawn instead (the nearer of two such fragments still the nearer), so that the ground
// in front of a billboard seen at a slant does not cut it; its own depth otherwise, and under a parallel
// projection.
// The globe is the unit sphere: globe.xyz its centre in the view's frame, globe.w the square of the eye's
// distance from it less 1. Viewport: its x, y, half width and half height.
constexpr const char* kGroundSource = R"(#version 120
uniform vec4 globe;
uniform vec4 viewport;
uniform float groundMargin;
varying float placeSeen;
const float kLeastDepthStep = 1.0 / 16777216.0;
float WindowDepth(float distance) {
  mat4 p = gl_ProjectionMatrix;
  return 0.5 * ((p[3][2] / distance - p[2][2]) * gl_DepthRange.diff + gl_DepthRange.near + gl_DepthRange.far);
}
float StandingDepth() {
  float depth = gl_FragCoord.z;
  mat4 p = gl_ProjectionMatrix;
  vec2 ndc = (gl_FragCoord.xy - viewport.xy) / viewport.zw - 1.0;
  // The line of sight, a unit deep a unit along it; the fragment's distance along it, of its depth.
  vec3 sight = vec3((ndc.x + p[2][0]) / p[0][0], (ndc.y + p[2][1]) / p[1][1], -1.0);
  float own = p[3][2] / ((2.0 * depth - gl_DepthRange.near - gl_DepthRange.far) / gl_DepthRange.diff + p[2][2]);
  float a = dot(sight, sight), b = dot(sight, globe.xyz), reach = b * b - a * globe.w;
  bool hits = b > 0.0 && reach > 0.0 && globe.w > 0.0;
  float ground = hits ? (b - sqrt(max(reach, 0.0))) / a : own;
  float pulled = WindowDepth(ground * (1.0 - groundMargin * ground / max(own, ground)));
  float step = max(abs(dFdx(pulled)), abs(dFdy(pulled)));
  if (placeSeen < 0.5 || p[3][3] != 0.0 || !hits) return depth;
  return clamp(pulled - 2.0 * step - 4.0 * kLeastDepthStep, 0.0, depth);
}
)";
// The texture modulates the colour as the fixed stages do (an alpha texture its alpha alone); standing on the
// ground (STANDS_ON_GROUND), the fragment takes its depth from kGroundSource.
constexpr const char* kPointFragmentSource = R"(
float StandingDepth();
uniform sampler2D cellTexture;
uniform bool alphaOnly;
varying vec4 rectangle;
varying vec4 picture;
void main() {
  vec2 unit = (gl_FragCoord.xy - rectangle.xy) / (2.0 * rectangle.zw) + 0.5;
  vec4 texel = texture2D(cellTexture, mix(picture.xy, picture.zw, unit));
  if (any(lessThan(unit, vec2(0.0))) || any(greaterThanEqual(unit, vec2(1.0)))) discard;
  gl_FragColor = alphaOnly ? vec4(gl_Color.rgb, gl_Color.a * texel.a) : gl_Color * texel;
#ifdef STANDS_ON_GROUND
  gl_FragDepth = StandingDepth();
#endif
}
)";
// A line of a billboard whose place is seen (drawn under the modelview matrix as given), standing on the ground:
// its colour as given, its depth from kGroundSource.
constexpr const char* kLineSource = R"(
varying float placeSeen;
void main() {
  gl_Position = ftransform();
  gl_FrontColor = gl_Color;
  gl_BackColor = gl_Color;
  placeSeen = 1.0;
}
)";
constexpr const char* kLineFragmentSource = R"(
float StandingDepth();
void main() {
  gl_FragColor = gl_Color;
  gl_FragDepth = StandingDepth();
}
)";
// A quad's colour modulated by its texture as the fixed stages do; standing on the ground (STANDS_ON_GROUND),
// its depth from kGroundSource (the quads of Get's program leave their fragments to the fixed stages).
constexpr const char* kQuadFragmentSource = R"(
float StandingDepth();
uniform sampler2D cellTexture;
uniform bool alphaOnly;
void main() {
  vec4 texel = texture2D(cellTexture, gl_TexCoord[0].st);
  gl_FragColor = alphaOnly ? vec4(gl_Color.rgb, gl_Color.a * texel.a) : gl_Color * texel;
#ifdef STANDS_ON_GROUND
  gl_FragDepth = StandingDepth();
#endif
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
ProgramState& ShadedQuadState() {
  static ProgramState state;
  return state;
}
ProgramState& GroundQuadState() {
  static ProgramState state;
  return state;
}
ProgramState& GroundPointState() {
  static ProgramState state;
  return state;
}
ProgramState& GroundLineState() {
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
GLuint Link(const std::vector<GLuint>& shaders) {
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
  glUniform1f(glGetUniformLocation(program, "groundMargin"), BillboardFacingProgram::kGroundMargin);
  glUseProgram(static_cast<GLuint>(previous));
  return program;
}

// The program of the shaders standing the vertices (`vertex`) and colouring the fragments (`fragment`, none
// for the fixed stages) of a billboard's kind, standing on the ground or not; 0 when one cannot be made.
GLuint Make(const char* vertex, const char* fragment, bool onGround) {
  const char* kind = onGround ? "#version 120\n#define STANDS_ON_GROUND\n" : "#version 120\n";
  std::vector<GLuint> shaders = {Compile(GL_VERTEX_SHADER, {kStandSource}), Compile(GL_VERTEX_SHADER, {kind, vertex})};
  if (fragment) shaders.push_back(Compile(GL_FRAGMENT_SHADER, {kind, fragment}));
  if (fragment && onGround) shaders.push_back(Compile(GL_FRAGMENT_SHADER, {kGroundSource}));
  if (std::find(shaders.begin(), shaders.end(), 0u) != shaders.end()) {
    for (const GLuint shader : shaders)
      if (shader) glDeleteShader(shader);
    return 0;
  }
  return Link(shaders);
}

GLuint MakeQuads() { return Make(kQuadSource, nullptr, false); }
GLuint MakePoints() { return Make(kPointSource, kPointFragmentSource, false); }
GLuint MakeShadedQuads() { return Make(kQuadSource, kQuadFragmentSource, false); }
GLuint MakeGroundQuads() { return Make(kQuadSource, kQuadFragmentSource, true); }
GLuint MakeGroundPoints() { return Make(kPointSource, kPointFragmentSource, true); }
GLuint MakeGroundLines() { return Make(kLineSource, kLineFragmentSource, true); }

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
GLuint BillboardFacingProgram::ShadedQuads() { return Program(ShadedQuadState(), &MakeShadedQuads); }
GLuint BillboardFacingProgram::GroundQuads() { return Program(GroundQuadState(), &MakeGroundQuads); }
GLuint BillboardFacingProgram::GroundPoints() { return Program(GroundPointState(), &MakeGroundPoints); }
GLuint BillboardFacingProgram::GroundLines() { return Program(GroundLineState(), &MakeGroundLines); }

bool BillboardFacingProgram::MayStandOnGround(const GroundView& view, const double centre[3], double radius,
                                              double standing) {
  // The fragment's own depth against the ground's less two of its steps across a pixel, as kGroundSource judges
  // them, with room for its single precision: near the ground it finds the ground's depth as the difference of
  // two near numbers.
  constexpr double kNeighbours = 3;      // pixels beside a fragment that a step of its depth reaches
  constexpr double kStepRoom = 1.5;      // of the steepest step across a pixel
  constexpr int kStretches = 4;
  constexpr double kHorizonRoom = 1e-3;  // radians
  constexpr double kGroundRoom = 1e-2, kRounding = 1e-6;
  constexpr double kDepthRoom = 16.0 / 16777216.0;  // of the window depth
  constexpr double kPi = 3.14159265358979323846;
  const double* g = view.globe;
  const double toGlobe = std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
  const double aboveGround = toGlobe * toGlobe - 1;
  if (!(aboveGround > 0)) return false;  // from inside the globe, each fragment keeps its depth
  const double distance = std::sqrt(centre[0] * centre[0] + centre[1] * centre[1] + centre[2] * centre[2]);
  if (!(distance > radius) || !(view.depthScale > 0)) return true;
  const double spread = std::asin(radius / distance) + kNeighbours * view.pixelAngle;
  // Lines of sight by their angle from the globe's centre: they meet the ground within the horizon's angle,
  // the nearer and less steeply the smaller it is.
  const double toward = (centre[0] * g[0] + centre[1] * g[1] + centre[2] * g[2]) / (distance * toGlobe);
  const double off = std::acos(std::clamp(toward, -1.0, 1.0)), horizon = std::asin(1 / toGlobe);
  if (off - spread > horizon + kHorizonRoom) return false;
  if (off + spread > horizon - kHorizonRoom) return true;
  const auto meets = [&](double angle) {
    const double along = toGlobe * std::cos(angle);
    return along - std::sqrt(std::max(0.0, along * along - aboveGround));
  };
  // Depths: distances along the view's axis. Across the lines of sight, in a few stretches of their angle from
  // the globe's centre, the nearest ground against the steepest step.
  const double fromAxis = std::acos(std::clamp(-centre[2] / distance, -1.0, 1.0));
  const double nearestAlong = std::cos(std::min(kPi / 2, fromAxis + spread));
  const double turning = std::sin(std::min(kPi / 2, fromAxis + spread));
  const double room = kGroundRoom + kRounding * toGlobe * toGlobe / aboveGround;
  const double own = standing * (-centre[2] + radius);
  if (!(own > 0)) return true;
  const double least = std::max(0.0, off - spread), most = off + spread;
  for (int i = 0; i < kStretches; ++i) {
    const double from = least + (most - least) * i / kStretches, to = least + (most - least) * (i + 1) / kStretches;
    const double nearest = meets(from) * nearestAlong * (1 - room) * (1 - kGroundMargin);
    if (!(nearest > own)) return true;
    // The inverse depth's change across a pixel, to the stretch's fragments' neighbours: the ground's distance
    // and its line of sight's slant both turn with it.
    const double reached = std::min(most, to + view.pixelAngle), along = toGlobe * std::cos(reached);
    const double steepest = toGlobe * std::sin(reached) * (along / std::sqrt(along * along - aboveGround) - 1);
    const double step = kStepRoom * view.pixelAngle * (steepest + meets(reached) * turning) / (nearest * nearest);
    if (!(view.depthScale * (1 / own - 1 / nearest - 2 * step) >= kDepthRoom + kGroundRoom * view.depthScale / own))
      return true;
  }
  return false;
}

void BillboardFacingProgram::SetView(GLuint program, const float globe[4], const GLint viewport[4]) {
  glUniform4fv(glGetUniformLocation(program, "globe"), 1, globe);
  glUniform4f(glGetUniformLocation(program, "viewport"), static_cast<float>(viewport[0]),
              static_cast<float>(viewport[1]), 0.5f * static_cast<float>(viewport[2]),
              0.5f * static_cast<float>(viewport[3]));
}

void BillboardFacingProgram::SetAlphaOnly(GLuint program, bool alphaOnly) {
  glUniform1i(glGetUniformLocation(program, "alphaOnly"), alphaOnly ? 1 : 0);
}

}  // namespace halvo
