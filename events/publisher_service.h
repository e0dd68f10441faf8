#pragma once
// The publisher's service as the menu sees it: whether it has finished starting.
// Tap-to-play waits for it. Until the real service is wired in, the local stand-in
// answers ready at once.
namespace town {

class PublisherService {
 public:
  virtual ~PublisherService() = default;
  virtual bool PublisherReady() const = 0;
};

class LocalPublisherService final : public PublisherService {
 public:
  bool PublisherReady() const override { return true; }
};

}  // namespace town
