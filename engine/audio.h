#pragma once
// Sound at the engine level: clips by name, a mixer of named groups with volumes in
// decibels, and sources that play a clip once or in a loop into a group. The device
// sits behind AudioBackend; headless runs and tests use SilentAudioBackend, which
// plays nothing and remembers what it was asked to do.
//
//   audio.AddClip({"Click", "sounds/click.wav", 0.2f});
//   audio.AddGroup("UI");
//   audio.Play("Click", "UI");
//   audio.SetGroupVolume(Audio::kMasterGroup, kSilentDb);  // mute everything
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

class Log;

// A group at or below this level is silent, and so is everything routed through it.
inline constexpr float kSilentDb = -80.0f;
// The loudest a group may be set: a little headroom above the clip's own level.
inline constexpr float kMaxDb = 20.0f;
// Linear amplitude for a level in decibels: 1 at 0 dB, 0 at kSilentDb and below.
float DbToGain(float db);

struct AudioClip {
  std::string name;
  std::string file;     // what a device backend loads; empty for a clip made in code
  float length = 0.0f;  // seconds at pitch 1; a one-shot ends after length / pitch
};

struct AudioSourceId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const AudioSourceId&) const = default;
};

struct PlayOptions {
  bool loop = false;
  float volume = 1.0f;  // linear, clamped to [0, 1]
  float pitch = 1.0f;   // clamped to [0.1, 3]
  std::optional<Vec3> position = std::nullopt;  // where it sounds in the world; none for UI and music
};

// A playing source as the backend sees it.
struct AudioSourceState {
  AudioSourceId id = {};
  std::string clip = {};
  std::string group = {};
  bool loop = false;
  float pitch = 1.0f;
  std::optional<Vec3> position = std::nullopt;
  float gain = 1.0f;  // linear: the source's volume times its group's level
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Called once per added clip; false when the device cannot use it.
  virtual bool LoadClip(const AudioClip& clip) = 0;
  virtual void Start(const AudioSourceState& source) = 0;
  virtual void SetGain(AudioSourceId id, float gain) = 0;
  // Also sent for a one-shot that reached its end; a device may have finished it already.
  virtual void Stop(AudioSourceId id) = 0;
};

class SilentAudioBackend final : public AudioBackend {
 public:
  bool LoadClip(const AudioClip& clip) override;
  void Start(const AudioSourceState& source) override;
  void SetGain(AudioSourceId id, float gain) override;
  void Stop(AudioSourceId id) override;

  const std::vector<std::string>& LoadedClips() const { return loaded_; }
  const std::vector<AudioSourceState>& Started() const { return started_; }  // every start, in order
  const std::vector<AudioSourceId>& Stopped() const { return stopped_; }     // every stop, in order
  bool IsPlaying(AudioSourceId id) const { return playing_.contains(id.value); }
  // The gain a playing source has now; 0 when it is not playing.
  float Gain(AudioSourceId id) const;

 private:
  std::vector<std::string> loaded_;
  std::vector<AudioSourceState> started_;
  std::vector<AudioSourceId> stopped_;
  std::map<uint64_t, float> playing_;
};

class Audio {
 public:
  static constexpr std::string_view kMasterGroup = "Master";

  // Plays through `backend`, or silently when none is given. Problems (an unknown
  // clip or group) are reported to `log` when given.
  explicit Audio(std::unique_ptr<AudioBackend> backend = nullptr, Log* log = nullptr);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // False (with a log line) for a name already taken or a clip the backend refuses.
  bool AddClip(AudioClip clip);
  const AudioClip* FindClip(std::string_view name) const;

  // The mixer: kMasterGroup exists from the start; every other group hangs under an
  // existing parent, and its level adds to the levels above it. False (with a log
  // line) for a name already taken or a parent that does not exist.
  bool AddGroup(std::string name, std::string_view parent = kMasterGroup);
  bool HasGroup(std::string_view name) const;
  // Clamped to [kSilentDb, kMaxDb]; kSilentDb is how a group is muted.
  void SetGroupVolume(std::string_view group, float db);
  // A group's own level. Like Play, an unknown group reads as the master group.
  float GroupVolume(std::string_view group) const;
  // The level a source in `group` hears: the sum down from the master, or kSilentDb
  // when any group on the way is silent.
  float EffectiveVolume(std::string_view group) const;

  // Starts a source; an empty id (and a log line) when the clip is unknown. An
  // unknown group plays in the master group, with a log line.
  AudioSourceId Play(std::string_view clip, std::string_view group, const PlayOptions& options = {});
  void Stop(AudioSourceId id);  // nothing for a source that already ended
  void StopAll();
  bool IsPlaying(AudioSourceId id) const;
  int PlayingCount() const { return static_cast<int>(sources_.size()); }

  // Real seconds passed: one-shots that reached their end stop. Sound keeps its own
  // pace, so callers pass unscaled time.
  void Update(float unscaledSeconds);

  AudioBackend& Backend() { return *backend_; }

 private:
  struct Group {
    std::string parent;  // empty for the master group
    float db = 0.0f;
  };
  struct Source {
    AudioSourceState state;
    float volume = 1.0f;
    double remaining = 0.0;  // seconds until a one-shot ends
  };

  const Group& Resolve(std::string_view group) const;
  float GainFor(std::string_view group, float volume) const;
  void Warn(const std::string& line) const;

  std::unique_ptr<AudioBackend> backend_;
  Log* log_ = nullptr;
  std::map<std::string, AudioClip, std::less<>> clips_;
  std::map<std::string, Group, std::less<>> groups_;
  std::vector<Source> sources_;  // start order
  uint64_t nextId_ = 1;
};

}  // namespace engine
