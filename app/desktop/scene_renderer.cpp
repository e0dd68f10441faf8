#include "app/desktop/scene_renderer.h"

#include <cstddef>

#include "app/desktop/board_tiles.h"
#include "app/desktop/road_ribbons.h"
#include "app/desktop/shader_sources.h"
#include "engine/camera.h"
#include "engine/scene.h"

namespace town {
namespace {

// Light from high up, behind the viewer's left shoulder, so the faces a player sees
// most (tops and the side toward the camera) are the bright ones.
const engine::Vec3 kTowardLight = glm::normalize(engine::Vec3(-0.45f, 1.0f, -0.6f));
constexpr float kAmbient = 0.45f;

// Vertex attribute locations, as the vertex shader declares them.
constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kNormalAttribute = 1;
constexpr GLuint kModelAttribute = 2;  // four columns: 2 to 5
constexpr GLuint kColourAttribute = 6;

static_assert(sizeof(engine::VisualInstance) == sizeof(float) * 20, "instances upload as 16 + 4 packed floats");

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

SceneRenderer::~SceneRenderer() {
  for (ShapeBuffers& shape : shapes_) {
    glDeleteBuffers(1, &shape.vertices);
    glDeleteBuffers(1, &shape.instances);
    glDeleteVertexArrays(1, &shape.vertexArray);
  }
}

bool SceneRenderer::Init(std::string& error) {
  if (!program_.Build(kShapeVertexShader, kShapeFragmentShader, error)) return false;
  viewProjection_ = program_.Uniform("uViewProjection");
  towardLight_ = program_.Uniform("uTowardLight");
  ambient_ = program_.Uniform("uAmbient");
  for (int kind = 0; kind < engine::kMeshKindCount; ++kind)
    BuildShape(static_cast<engine::MeshKind>(kind), shapes_[static_cast<size_t>(kind)]);
  return true;
}

void SceneRenderer::BuildShape(engine::MeshKind kind, ShapeBuffers& shape) {
  const std::vector<engine::MeshVertex> mesh = engine::UnitMesh(kind);
  shape.vertexCount = static_cast<GLsizei>(mesh.size());
  glGenVertexArrays(1, &shape.vertexArray);
  glBindVertexArray(shape.vertexArray);

  glGenBuffers(1, &shape.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, shape.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.size() * sizeof(engine::MeshVertex)), mesh.data(),
               GL_STATIC_DRAW);
  constexpr auto vertexStride = static_cast<GLsizei>(sizeof(engine::MeshVertex));
  glEnableVertexAttribArray(kPositionAttribute);
  glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, vertexStride,
                        Offset(offsetof(engine::MeshVertex, position)));
  glEnableVertexAttribArray(kNormalAttribute);
  glVertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, vertexStride,
                        Offset(offsetof(engine::MeshVertex, normal)));

  // The instance buffer starts empty and grows to the largest frame seen.
  glGenBuffers(1, &shape.instances);
  glBindBuffer(GL_ARRAY_BUFFER, shape.instances);
  constexpr auto instanceStride = static_cast<GLsizei>(sizeof(engine::VisualInstance));
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(kModelAttribute + column);
    glVertexAttribPointer(kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, instanceStride,
                          Offset(offsetof(engine::VisualInstance, model) + column * sizeof(engine::Vec4)));
    glVertexAttribDivisor(kModelAttribute + column, 1);
  }
  glEnableVertexAttribArray(kColourAttribute);
  glVertexAttribPointer(kColourAttribute, 4, GL_FLOAT, GL_FALSE, instanceStride,
                        Offset(offsetof(engine::VisualInstance, color)));
  glVertexAttribDivisor(kColourAttribute, 1);
  glBindVertexArray(0);
}

void SceneRenderer::Draw(const engine::Scene& scene, const engine::Camera* camera, int width, int height) {
  drawCalls_ = 0;
  glViewport(0, 0, width, height);
  const engine::Vec4 clear = camera ? camera->clearColor : engine::Vec4(0, 0, 0, 1);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) return;

  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The shapes wind counter-clockwise seen from outside in the world's numbers; the
  // view matrix mirrors z to reach OpenGL's eye space, and a mirror turns that
  // winding clockwise on screen.
  glFrontFace(GL_CW);

  program_.Use();
  const engine::Mat4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
  glUniform3fv(towardLight_, 1, &kTowardLight[0]);
  glUniform1f(ambient_, kAmbient);

  engine::CollectVisuals(scene, batches_);
  AddBoardTiles(scene, batches_);
  AddRoadRibbons(scene, batches_);
  for (size_t kind = 0; kind < shapes_.size(); ++kind) DrawShape(shapes_[kind], batches_.byMesh[kind]);
  glBindVertexArray(0);
}

void SceneRenderer::DrawShape(ShapeBuffers& shape, const std::vector<engine::VisualInstance>& instances) {
  if (instances.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, shape.instances);
  const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(engine::VisualInstance));
  if (instances.size() > shape.instanceCapacity) {
    glBufferData(GL_ARRAY_BUFFER, bytes, instances.data(), GL_STREAM_DRAW);
    shape.instanceCapacity = instances.size();
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
  }
  glBindVertexArray(shape.vertexArray);
  glDrawArraysInstanced(GL_TRIANGLES, 0, shape.vertexCount, static_cast<GLsizei>(instances.size()));
  ++drawCalls_;
}

}  // namespace town
