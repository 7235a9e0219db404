// Frame time of a run of textured billboards as the scene draws them (the billboard matrix and the frustum
// taken once a frame, billboards outside the view skipped), against the number of billboards: 1,000 and
// 10,000 spread over the globe, seen from 2.5 globe radii. Run with LP_NUM_THREADS=2 for the tests' renderer.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <memory>
#include <random>
#include <vector>

#include "host/globe/FrameBuffer.h"
#include "host/globe/GlContext.h"
#include "scene3d/renderables/RenderBillboard.h"
#include "scene3d/view/Bulloriri.h"
#include "scene3d/view/Frustrum.h"
#include "scene3d/view/ViewEye.h"

namespace {

constexpr int kFrame = 512;

struct Scene {
  hostglobe::FrameBuffer frame;
  GLuint texture = 0;
  std::vector<std::unique_ptr<halvo::RenderBillboard>> billboards;
};

Scene& MakeScene(int count) {
  static Scene* scene = nullptr;
  if (!scene) {
    hostglobe::GlContext::MakeCurrent();
    scene = new Scene;  // with the context, for the whole run
    scene->frame.Bind(kFrame, kFrame);
    halvo::Bulloriri::Initialize();
    std::vector<unsigned char> texels(32 * 32 * 4);
    for (size_t i = 0; i < texels.size(); i += 4) texels[i] = texels[i + 3] = (i / 4) % 3 ? 255 : 0;
    glGenTextures(1, &scene->texture);
    glBindTexture(GL_TEXTURE_2D, scene->texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 32, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  }
  std::mt19937 random(7);
  std::uniform_real_distribution<float> lat(-60, 60), lon(-180, 180);
  scene->billboards.clear();
  for (int i = 0; i < count; ++i) {
    auto billboard = std::make_unique<halvo::RenderBillboard>(static_cast<GLuint>(i + 1));
    billboard->SetCentroidLocation(halvo::Geopunctus(lat(random), lon(random), 0), false);
    billboard->SetSize(0.02f, 0.02f);
    halvo::RenderMaterial material;
    material.SetTexture(scene->texture);
    billboard->SetRenderMaterial(material);
    scene->billboards.push_back(std::move(billboard));
  }
  return *scene;
}

void DrawFrame(Scene& scene, int* drawn) {
  glViewport(0, 0, kFrame, kFrame);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(30, 1, 0.01, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(2.5, 0, 0, 0, 0, 0, 0, 0, 1);
  halvo::Frustrum frustrum;
  frustrum.LoadFrustrum();
  halvo::Bulloriri::LoadBillboardDisplayList();
  const halvo::ViewEye eye = halvo::ViewEye::FromModelview();
  halvo::RenderBillboard::PreRender();
  *drawn = 0;
  for (auto& billboard : scene.billboards) {
    float x, y, z;
    billboard->GetGLCentroid(&x, &y, &z);
    if (!frustrum.PointInFrustrum(x, y, z)) continue;
    billboard->Render(eye);
    ++*drawn;
  }
  halvo::RenderBillboard::PostRender();
  glFinish();
}

void BM_BillboardFrame(benchmark::State& state) {
  Scene& scene = MakeScene(static_cast<int>(state.range(0)));
  int drawn = 0;
  DrawFrame(scene, &drawn);  // compiles the lists
  for (auto _ : state) DrawFrame(scene, &drawn);
  state.counters["drawn"] = drawn;
}
BENCHMARK(BM_BillboardFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
