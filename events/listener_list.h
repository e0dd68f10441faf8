#pragma once
// The registrations of one channel, called from the newest to the oldest.
//
// A raise walks the registrations as they were when it began. Each one is called
// only if it is still registered when its turn comes, so a receiver may unregister
// itself or any other receiver during its call: the removed ones are skipped, a walk
// never runs past the end of the list and nobody is called twice. Receivers
// registered during a raise wait for the next one. Every registration gets its own
// serial number, so a receiver that is removed and registered again counts as new.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace town {

template <class T>
class ListenerList {
 public:
  // Only if not yet present: a receiver registered twice is called once per raise.
  void Add(T& receiver) {
    if (Find(receiver) == entries_.end()) entries_.push_back(Entry{&receiver, nextSerial_++});
  }
  // Only if present.
  void Remove(const T& receiver) {
    if (auto it = Find(receiver); it != entries_.end()) entries_.erase(it);
  }
  bool Contains(const T& receiver) const { return Find(receiver) != entries_.end(); }
  int Count() const { return static_cast<int>(entries_.size()); }

  template <class Fn>
  void CallFromLast(Fn&& call) const {
    const std::vector<Entry> atStart = entries_;
    for (size_t i = atStart.size(); i-- > 0;)
      if (StillRegistered(atStart[i])) call(*atStart[i].receiver);
  }

 private:
  struct Entry {
    T* receiver;
    uint64_t serial;
  };

  auto Find(const T& receiver) const {
    return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.receiver == &receiver; });
  }
  bool StillRegistered(const Entry& entry) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.serial == entry.serial; });
  }

  std::vector<Entry> entries_;
  uint64_t nextSerial_ = 1;
};

}  // namespace town
