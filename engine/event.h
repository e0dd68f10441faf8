#pragma once
// Multicast callbacks with synchronous dispatch. A listener may add or remove
// listeners (itself included) while the event is being raised: removed ones that
// have not been called yet are skipped, added ones wait for the next raise, and no
// listener is called twice.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct ListenerId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const ListenerId&) const = default;
};

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  ListenerId Add(Callback callback) {
    auto listener = std::make_shared<Listener>(Listener{ListenerId{nextId_++}, std::move(callback), true});
    listeners_.push_back(listener);
    return listener->id;
  }

  bool Remove(ListenerId id) {
    for (auto& listener : listeners_)
      if (listener->alive && listener->id == id) {
        listener->alive = false;
        Compact();
        return true;
      }
    return false;
  }

  void Clear() {
    for (auto& listener : listeners_) listener->alive = false;
    Compact();
  }

  // Listeners are called in the order they were added.
  void Invoke(Args... args) {
    ++dispatchDepth_;
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
      // Hold the listener: the callback may remove it and the list may be compacted
      // by a nested raise.
      std::shared_ptr<Listener> listener = listeners_[i];
      if (listener->alive) listener->callback(args...);
    }
    --dispatchDepth_;
    Compact();
  }

  int Count() const {
    int n = 0;
    for (const auto& listener : listeners_) n += listener->alive;
    return n;
  }

 private:
  struct Listener {
    ListenerId id;
    Callback callback;
    bool alive;
  };
  void Compact() {
    if (dispatchDepth_ == 0) std::erase_if(listeners_, [](const auto& l) { return !l->alive; });
  }

  std::vector<std::shared_ptr<Listener>> listeners_;
  uint64_t nextId_ = 1;
  int dispatchDepth_ = 0;
};

}  // namespace engine
