#include "app/desktop/ui_batcher.h"

#include <algorithm>
#include <cmath>

namespace town {
namespace {

uint32_t Byte(float channel) {
  return static_cast<uint32_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

uint32_t PackColour(const engine::Vec4& colour) {
  return Byte(colour.r) | Byte(colour.g) << 8 | Byte(colour.b) << 16 | Byte(colour.a) << 24;
}

void UiBatcher::Begin(int screenWidth, int screenHeight) {
  vertices_.clear();
  batches_.clear();
  screenWidth_ = std::max(screenWidth, 0);
  screenHeight_ = std::max(screenHeight, 0);
  scissor_ = {0, 0, screenWidth_, screenHeight_};
}

void UiBatcher::SetClip(const engine::Rect& clip) {
  // A pixel belongs to the clip when its centre does: rounding the edges says that.
  auto edge = [](float v, int limit) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(std::round(v), 0.0f, static_cast<float>(limit)));
  };
  const int x0 = edge(clip.min.x, screenWidth_), x1 = edge(clip.max.x, screenWidth_);
  const int y0 = edge(clip.min.y, screenHeight_), y1 = edge(clip.max.y, screenHeight_);
  scissor_ = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

bool UiBatcher::OutsideClip(const engine::Vec2& min, const engine::Vec2& max) const {
  if (ClipIsEmpty()) return true;
  return max.x <= static_cast<float>(scissor_.x) || min.x >= static_cast<float>(scissor_.x + scissor_.width) ||
         max.y <= static_cast<float>(scissor_.y) || min.y >= static_cast<float>(scissor_.y + scissor_.height);
}

void UiBatcher::Extend(TextureId texture, uint32_t count) {
  if (!batches_.empty()) {
    UiBatch& last = batches_.back();
    if (last.texture == texture && last.scissor == scissor_) {
      last.vertexCount += count;
      return;
    }
  }
  batches_.push_back({texture, scissor_, static_cast<uint32_t>(vertices_.size()) - count, count});
}

void UiBatcher::AddQuad(TextureId texture, const engine::Rect& rect, const engine::Rect& uv,
                        const engine::Vec4& colour) {
  if (rect.Empty() || rect.Width() == 0.0f || rect.Height() == 0.0f || OutsideClip(rect.min, rect.max)) return;
  const uint32_t rgba = PackColour(colour);
  const UiVertex bottomLeft{rect.min, {uv.min.x, uv.max.y}, rgba};
  const UiVertex bottomRight{{rect.max.x, rect.min.y}, uv.max, rgba};
  const UiVertex topRight{rect.max, {uv.max.x, uv.min.y}, rgba};
  const UiVertex topLeft{{rect.min.x, rect.max.y}, uv.min, rgba};
  vertices_.insert(vertices_.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
  Extend(texture, 6);
}

void UiBatcher::AddTriangles(TextureId texture, std::span<const UiVertex> vertices) {
  const size_t whole = vertices.size() - vertices.size() % 3;
  if (whole == 0) return;
  engine::Vec2 min = vertices[0].position, max = vertices[0].position;
  for (size_t i = 1; i < whole; ++i) {
    min = glm::min(min, vertices[i].position);
    max = glm::max(max, vertices[i].position);
  }
  if (OutsideClip(min, max)) return;
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(whole));
  Extend(texture, static_cast<uint32_t>(whole));
}

}  // namespace town
