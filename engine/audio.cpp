#include "engine/audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log.h"

namespace engine {

namespace {

constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 3.0f;

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace

float DbToGain(float db) {
  if (!(db > kSilentDb)) return 0.0f;
  return std::pow(10.0f, db / 20.0f);
}

// ---- silent backend ---------------------------------------------------------

bool SilentAudioBackend::LoadClip(const AudioClip& clip) {
  loaded_.push_back(clip.name);
  return true;
}

void SilentAudioBackend::Start(const AudioSourceState& source) {
  started_.push_back(source);
  playing_[source.id.value] = source.gain;
}

void SilentAudioBackend::SetGain(AudioSourceId id, float gain) {
  if (auto it = playing_.find(id.value); it != playing_.end()) it->second = gain;
}

void SilentAudioBackend::Stop(AudioSourceId id) {
  stopped_.push_back(id);
  playing_.erase(id.value);
}

float SilentAudioBackend::Gain(AudioSourceId id) const {
  const auto it = playing_.find(id.value);
  return it == playing_.end() ? 0.0f : it->second;
}

// ---- audio ------------------------------------------------------------------

Audio::Audio(std::unique_ptr<AudioBackend> backend, Log* log)
    : backend_(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()), log_(log) {
  groups_.emplace(std::string(kMasterGroup), Group{});
}

// A device keeps playing what it was told until it hears otherwise.
Audio::~Audio() { StopAll(); }

void Audio::Warn(const std::string& line) const {
  if (log_) log_->Warning("audio: " + line);
}

bool Audio::AddClip(AudioClip clip) {
  if (clips_.contains(clip.name)) {
    Warn("clip " + Quoted(clip.name) + " is already added; keeping the first");
    return false;
  }
  if (!std::isfinite(clip.length) || clip.length < 0.0f) {
    Warn("clip " + Quoted(clip.name) + " has no valid length; as a one-shot it ends at once");
    clip.length = 0.0f;
  }
  if (!backend_->LoadClip(clip)) {
    Warn("clip " + Quoted(clip.name) + " could not be loaded from " + Quoted(clip.file));
    return false;
  }
  std::string name = clip.name;
  clips_.emplace(std::move(name), std::move(clip));
  return true;
}

const AudioClip* Audio::FindClip(std::string_view name) const {
  const auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

bool Audio::AddGroup(std::string name, std::string_view parent) {
  if (groups_.contains(name)) {
    Warn("group " + Quoted(name) + " already exists");
    return false;
  }
  if (!HasGroup(parent)) {
    Warn("group " + Quoted(name) + " needs a parent group " + Quoted(parent) + ", which does not exist");
    return false;
  }
  groups_.emplace(std::move(name), Group{std::string(parent), 0.0f});
  return true;
}

bool Audio::HasGroup(std::string_view name) const { return groups_.find(name) != groups_.end(); }

const Audio::Group& Audio::Resolve(std::string_view group) const {
  const auto it = groups_.find(group);
  return it != groups_.end() ? it->second : groups_.find(kMasterGroup)->second;
}

void Audio::SetGroupVolume(std::string_view group, float db) {
  const auto it = groups_.find(group);
  if (it == groups_.end()) {
    Warn("group " + Quoted(group) + " not found; its volume stays unset");
    return;
  }
  if (std::isnan(db)) {
    Warn("group " + Quoted(group) + " was given a volume that is not a number; it stays as it was");
    return;
  }
  it->second.db = std::clamp(db, kSilentDb, kMaxDb);
  // Every source under the group (however deep) hears the change now.
  for (Source& source : sources_) {
    const float gain = GainFor(source.state.group, source.volume);
    if (gain == source.state.gain) continue;
    source.state.gain = gain;
    backend_->SetGain(source.state.id, gain);
  }
}

float Audio::GroupVolume(std::string_view group) const { return Resolve(group).db; }

float Audio::EffectiveVolume(std::string_view group) const {
  float sum = 0.0f;
  for (const Group* g = &Resolve(group);; g = &groups_.find(g->parent)->second) {
    if (g->db <= kSilentDb) return kSilentDb;
    sum += g->db;
    if (g->parent.empty()) break;
  }
  return std::max(sum, kSilentDb);
}

float Audio::GainFor(std::string_view group, float volume) const { return DbToGain(EffectiveVolume(group)) * volume; }

AudioSourceId Audio::Play(std::string_view clip, std::string_view group, const PlayOptions& options) {
  const AudioClip* found = FindClip(clip);
  if (!found) {
    Warn("clip " + Quoted(clip) + " not found");
    return {};
  }
  std::string groupName(group);
  if (!HasGroup(group)) {
    Warn("group " + Quoted(group) + " not found; playing " + Quoted(clip) + " in " + Quoted(kMasterGroup));
    groupName = kMasterGroup;
  }
  Source source;
  // Written as !(x >= lo) so that a NaN lands on the quiet or slow end, not in the mix.
  source.volume = !(options.volume >= 0.0f) ? 0.0f : std::min(options.volume, 1.0f);
  source.state.id = AudioSourceId{nextId_++};
  source.state.clip = found->name;
  source.state.group = std::move(groupName);
  source.state.loop = options.loop;
  source.state.pitch = !(options.pitch >= kMinPitch) ? kMinPitch : std::min(options.pitch, kMaxPitch);
  source.state.position = options.position;
  source.state.gain = GainFor(source.state.group, source.volume);
  source.remaining = static_cast<double>(found->length) / source.state.pitch;
  backend_->Start(source.state);
  sources_.push_back(std::move(source));
  return sources_.back().state.id;
}

void Audio::Stop(AudioSourceId id) {
  const auto it = std::find_if(sources_.begin(), sources_.end(), [&](const Source& s) { return s.state.id == id; });
  if (it == sources_.end()) return;
  backend_->Stop(id);
  sources_.erase(it);
}

void Audio::StopAll() {
  for (const Source& source : sources_) backend_->Stop(source.state.id);
  sources_.clear();
}

bool Audio::IsPlaying(AudioSourceId id) const {
  return std::any_of(sources_.begin(), sources_.end(), [&](const Source& s) { return s.state.id == id; });
}

void Audio::Update(float unscaledSeconds) {
  if (!(unscaledSeconds > 0.0f)) return;
  std::erase_if(sources_, [&](Source& source) {
    if (source.state.loop) return false;
    source.remaining -= unscaledSeconds;
    if (source.remaining > 0.0) return false;
    backend_->Stop(source.state.id);
    return true;
  });
}

}  // namespace engine
