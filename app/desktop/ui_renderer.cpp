#include "app/desktop/ui_renderer.h"

#include <cstddef>

#include "app/desktop/shader_sources.h"

namespace town {
namespace {

constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kUvAttribute = 1;
constexpr GLuint kColourAttribute = 2;

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

UiRenderer::~UiRenderer() {
  glDeleteTextures(1, &atlasTexture_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

bool UiRenderer::Init(std::string& error) {
  if (!program_.Build(kUiVertexShader, kUiFragmentShader, error)) return false;
  screenSize_ = program_.Uniform("uScreenSize");
  atlasSampler_ = program_.Uniform("uAtlas");

  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(kPositionAttribute);
  glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(kUvAttribute);
  glVertexAttribPointer(kUvAttribute, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(kColourAttribute);
  glVertexAttribPointer(kColourAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(UiVertex, rgba)));
  glBindVertexArray(0);

  glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSide, FontAtlas::kSide, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  return true;
}

void UiRenderer::Draw(const UiBatcher& batcher, FontAtlas& atlas) {
  drawCalls_ = 0;
  glActiveTexture(GL_TEXTURE0);
  if (atlas.Changed()) {
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, FontAtlas::kSide, FontAtlas::kSide, GL_RED, GL_UNSIGNED_BYTE,
                    atlas.Pixels().data());
    atlas.MarkUploaded();
  }
  const std::vector<UiVertex>& vertices = batcher.Vertices();
  if (batcher.Batches().empty()) return;

  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex));
  if (vertices.size() > vertexCapacity_) {
    glBufferData(GL_ARRAY_BUFFER, bytes, vertices.data(), GL_STREAM_DRAW);
    vertexCapacity_ = vertices.size();
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
  }

  glViewport(0, 0, batcher.ScreenWidth(), batcher.ScreenHeight());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The window's alpha is never shown; blending it like coverage keeps it sensible.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  program_.Use();
  glUniform2f(screenSize_, static_cast<float>(batcher.ScreenWidth()), static_cast<float>(batcher.ScreenHeight()));
  glUniform1i(atlasSampler_, 0);
  glBindVertexArray(vertexArray_);
  TextureId bound = 0;
  for (const UiBatch& batch : batcher.Batches()) {
    if (batch.texture != bound) {
      glBindTexture(GL_TEXTURE_2D, batch.texture);
      bound = batch.texture;
    }
    glScissor(batch.scissor.x, batch.scissor.y, batch.scissor.width, batch.scissor.height);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex), static_cast<GLsizei>(batch.vertexCount));
    ++drawCalls_;
  }
  glBindVertexArray(0);
  // The scissor would also cut the next frame's clear.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

}  // namespace town
