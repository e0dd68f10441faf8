#pragma once
// Draws the scene's visuals: one instanced draw call per shape, lit by one
// directional light. It reads the scene and never writes it.
#include <array>
#include <string>

#include "app/desktop/gl.h"
#include "app/desktop/shader_program.h"
#include "engine/visual.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace town {

class SceneRenderer {
 public:
  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();  // the GL context must still be current

  // Builds the shaders and the shapes' buffers in the current context; false with
  // a reason when the driver refuses.
  bool Init(std::string& error);

  // Renders one frame into the current framebuffer of `width` x `height` pixels.
  // With no camera the frame is only cleared.
  void Draw(const engine::Scene& scene, const engine::Camera* camera, int width, int height);
  int DrawCalls() const { return drawCalls_; }  // in the last frame

 private:
  struct ShapeBuffers {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint instances = 0;
    GLsizei vertexCount = 0;
    size_t instanceCapacity = 0;  // in instances
  };
  void BuildShape(engine::MeshKind kind, ShapeBuffers& shape);
  void DrawShape(ShapeBuffers& shape, const std::vector<engine::VisualInstance>& instances);

  ShaderProgram program_;
  GLint viewProjection_ = -1, towardLight_ = -1, ambient_ = -1;
  std::array<ShapeBuffers, engine::kMeshKindCount> shapes_{};
  engine::VisualBatches batches_;  // kept so each frame reuses last frame's storage
  int drawCalls_ = 0;
};

}  // namespace town
