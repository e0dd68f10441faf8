#include "engine/audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

// -6.0206 dB halves the amplitude.
constexpr float kHalfDb = -6.0206f;

class AudioTest : public testing::Test {
 protected:
  AudioTest() {
    auto backend = std::make_unique<SilentAudioBackend>();
    silent_ = backend.get();
    audio_ = std::make_unique<Audio>(std::move(backend), &log_);
    for (const char* group : {"SFX", "UI", "Music"}) audio_->AddGroup(group);
    audio_->AddClip({"Click", "sounds/click.wav", 0.25f});
    audio_->AddClip({"Theme", "sounds/theme.ogg", 60.0f});
  }
  const AudioSourceState& LastStarted() const { return silent_->Started().back(); }

  Log log_;
  SilentAudioBackend* silent_ = nullptr;
  std::unique_ptr<Audio> audio_;
};

TEST_F(AudioTest, ClipsReachTheBackendOnceWhenAdded) {
  EXPECT_EQ(silent_->LoadedClips(), (std::vector<std::string>{"Click", "Theme"}));
  ASSERT_NE(audio_->FindClip("Click"), nullptr);
  EXPECT_EQ(audio_->FindClip("Click")->file, "sounds/click.wav");
  EXPECT_EQ(audio_->FindClip("click"), nullptr);  // names match exactly
  EXPECT_FALSE(audio_->AddClip({"Click", "other.wav", 1.0f}));
  EXPECT_EQ(audio_->FindClip("Click")->file, "sounds/click.wav");
  EXPECT_EQ(silent_->LoadedClips().size(), 2u);
  EXPECT_TRUE(log_.Contains("audio: clip \"Click\" is already added"));
}

TEST_F(AudioTest, AOneShotPlaysIntoItsGroupAndEndsAfterItsLengthOverPitch) {
  const AudioSourceId once = audio_->Play("Click", "UI", {.pitch = 2.0f, .position = Vec3(1, 2, 3)});
  ASSERT_TRUE(once);
  EXPECT_EQ(LastStarted().id, once);
  EXPECT_EQ(LastStarted().clip, "Click");
  EXPECT_EQ(LastStarted().group, "UI");
  EXPECT_FALSE(LastStarted().loop);
  EXPECT_EQ(LastStarted().pitch, 2.0f);
  EXPECT_EQ(LastStarted().position, Vec3(1, 2, 3));
  EXPECT_EQ(LastStarted().gain, 1.0f);
  audio_->Update(0.1f);
  EXPECT_TRUE(audio_->IsPlaying(once));
  EXPECT_TRUE(silent_->IsPlaying(once));
  audio_->Update(0.03f);  // 0.13 s > 0.25 s / 2
  EXPECT_FALSE(audio_->IsPlaying(once));
  EXPECT_FALSE(silent_->IsPlaying(once));
  EXPECT_EQ(silent_->Stopped(), std::vector<AudioSourceId>{once});
}

TEST_F(AudioTest, ALoopPlaysUntilStoppedAndStoppingTwiceIsHarmless) {
  const AudioSourceId music = audio_->Play("Theme", "Music", {.loop = true});
  audio_->Update(1000.0f);
  EXPECT_TRUE(audio_->IsPlaying(music));
  audio_->Stop(music);
  audio_->Stop(music);
  audio_->Stop(AudioSourceId{});
  EXPECT_FALSE(audio_->IsPlaying(music));
  EXPECT_EQ(silent_->Stopped(), std::vector<AudioSourceId>{music});
  EXPECT_EQ(audio_->PlayingCount(), 0);
}

TEST_F(AudioTest, TimeThatDoesNotMoveForwardEndsNothing) {
  audio_->AddClip({"Blip", "", 0.0f});
  const AudioSourceId blip = audio_->Play("Blip", "SFX");
  for (float delta : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) audio_->Update(delta);
  EXPECT_TRUE(audio_->IsPlaying(blip));
  audio_->Update(0.001f);
  EXPECT_FALSE(audio_->IsPlaying(blip));
}

TEST_F(AudioTest, VolumeAndPitchAreClampedToWhatASourceCanDo) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float volume, pitch;
    float gain, storedPitch;
  } cases[] = {
      {0.5f, 1.0f, 0.5f, 1.0f}, {1.5f, 0.0f, 1.0f, 0.1f}, {-1.0f, 5.0f, 0.0f, 3.0f}, {nan, nan, 0.0f, 0.1f},
  };
  for (const auto& c : cases) {
    audio_->Play("Click", "SFX", {.volume = c.volume, .pitch = c.pitch});
    EXPECT_EQ(LastStarted().gain, c.gain) << c.volume;
    EXPECT_EQ(LastStarted().pitch, c.storedPitch) << c.pitch;
  }
}

TEST(AudioLevels, DecibelsBecomeLinearGainWithSilenceAtTheFloor) {
  const struct {
    float db, gain;
  } cases[] = {{0.0f, 1.0f}, {-20.0f, 0.1f}, {20.0f, 10.0f}, {kHalfDb, 0.5f}, {-79.0f, 1.122e-4f},
               {kSilentDb, 0.0f}, {-200.0f, 0.0f}};
  for (const auto& c : cases) EXPECT_NEAR(DbToGain(c.db), c.gain, c.gain * 1e-3f) << c.db;
  EXPECT_EQ(DbToGain(kSilentDb), 0.0f);
  EXPECT_EQ(DbToGain(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST_F(AudioTest, GroupLevelsAddUpFromTheMasterDown) {
  ASSERT_TRUE(audio_->AddGroup("Horns", "SFX"));
  audio_->SetGroupVolume(Audio::kMasterGroup, -10.0f);
  audio_->SetGroupVolume("SFX", -5.0f);
  audio_->SetGroupVolume("Horns", 3.0f);
  EXPECT_FLOAT_EQ(audio_->EffectiveVolume("Horns"), -12.0f);
  EXPECT_FLOAT_EQ(audio_->EffectiveVolume("SFX"), -15.0f);
  EXPECT_FLOAT_EQ(audio_->EffectiveVolume("UI"), -10.0f);
  EXPECT_FLOAT_EQ(audio_->GroupVolume("Horns"), 3.0f);
  audio_->SetGroupVolume("SFX", -100.0f);
  EXPECT_EQ(audio_->GroupVolume("SFX"), kSilentDb);
  audio_->SetGroupVolume("SFX", 99.0f);
  EXPECT_EQ(audio_->GroupVolume("SFX"), kMaxDb);
}

// Muting is the master at the floor: a loud group under it must not shine through.
TEST_F(AudioTest, AMutedGroupSilencesEverythingUnderItAndPlayingSourcesFollow) {
  const AudioSourceId music = audio_->Play("Theme", "Music", {.loop = true, .volume = 0.5f});
  const AudioSourceId click = audio_->Play("Click", "UI");
  audio_->SetGroupVolume("Music", kMaxDb);
  EXPECT_NEAR(silent_->Gain(music), 5.0f, 1e-3f);
  audio_->SetGroupVolume(Audio::kMasterGroup, kSilentDb);
  EXPECT_EQ(audio_->EffectiveVolume("Music"), kSilentDb);
  EXPECT_EQ(silent_->Gain(music), 0.0f);
  EXPECT_EQ(silent_->Gain(click), 0.0f);
  EXPECT_EQ(audio_->Play("Click", "SFX") ? LastStarted().gain : -1.0f, 0.0f);

  audio_->SetGroupVolume(Audio::kMasterGroup, kHalfDb);  // unmuted at half
  audio_->SetGroupVolume("Music", 0.0f);
  EXPECT_NEAR(silent_->Gain(music), 0.25f, 1e-4f);
  EXPECT_NEAR(silent_->Gain(click), 0.5f, 1e-4f);
  EXPECT_TRUE(audio_->IsPlaying(music));
}

TEST_F(AudioTest, AnUnknownClipPlaysNothingAndIsReported) {
  EXPECT_FALSE(audio_->Play("Siren", "SFX"));
  EXPECT_TRUE(silent_->Started().empty());
  EXPECT_EQ(log_.Lines(), std::vector<std::string>{"audio: clip \"Siren\" not found"});
}

TEST_F(AudioTest, AnUnknownGroupPlaysInTheMasterAndIsReported) {
  audio_->SetGroupVolume(Audio::kMasterGroup, -20.0f);
  EXPECT_TRUE(audio_->Play("Click", "Voices"));
  EXPECT_EQ(LastStarted().group, Audio::kMasterGroup);
  EXPECT_NEAR(LastStarted().gain, 0.1f, 1e-5f);
  EXPECT_TRUE(log_.Contains("audio: group \"Voices\" not found; playing \"Click\" in \"Master\""));
  EXPECT_FLOAT_EQ(audio_->EffectiveVolume("Voices"), -20.0f);
  audio_->SetGroupVolume("Voices", 0.0f);
  EXPECT_FLOAT_EQ(audio_->GroupVolume(Audio::kMasterGroup), -20.0f) << "must not touch the master";
}

TEST_F(AudioTest, GroupsNeedAFreeNameAndAnExistingParent) {
  EXPECT_FALSE(audio_->AddGroup("SFX"));
  EXPECT_FALSE(audio_->AddGroup("Horns", "Vehicles"));
  EXPECT_FALSE(audio_->HasGroup("Horns"));
  EXPECT_FALSE(audio_->AddGroup(std::string(Audio::kMasterGroup)));
  EXPECT_EQ(log_.Lines().size(), 3u);
}

TEST_F(AudioTest, StopAllStopsEverySourceInStartOrder) {
  const AudioSourceId a = audio_->Play("Theme", "Music", {.loop = true});
  const AudioSourceId b = audio_->Play("Click", "UI");
  audio_->StopAll();
  EXPECT_EQ(silent_->Stopped(), (std::vector<AudioSourceId>{a, b}));
  EXPECT_EQ(audio_->PlayingCount(), 0);
}

// A backend for a device: it may refuse a clip, and it must hear about every source
// still playing when the mixer goes away.
class DeviceBackend : public AudioBackend {
 public:
  explicit DeviceBackend(std::vector<uint64_t>& stopped) : stopped_(stopped) {}
  bool LoadClip(const AudioClip& clip) override { return clip.file != "broken.wav"; }
  void Start(const AudioSourceState&) override {}
  void SetGain(AudioSourceId, float) override {}
  void Stop(AudioSourceId id) override { stopped_.push_back(id.value); }

 private:
  std::vector<uint64_t>& stopped_;
};

TEST(AudioBackendTest, ARefusedClipIsNotAddedAndPlayingSourcesStopWithTheMixer) {
  std::vector<uint64_t> stopped;
  Log log;
  AudioSourceId music;
  {
    Audio audio(std::make_unique<DeviceBackend>(stopped), &log);
    EXPECT_FALSE(audio.AddClip({"Horn", "broken.wav", 1.0f}));
    EXPECT_EQ(audio.FindClip("Horn"), nullptr);
    EXPECT_TRUE(log.Contains("audio: clip \"Horn\" could not be loaded from \"broken.wav\""));
    ASSERT_TRUE(audio.AddClip({"Theme", "theme.ogg", 60.0f}));
    music = audio.Play("Theme", Audio::kMasterGroup, {.loop = true});
  }
  EXPECT_EQ(stopped, std::vector<uint64_t>{music.value});
}

TEST(AudioDefaults, WithoutABackendItPlaysSilently) {
  Audio audio;
  ASSERT_TRUE(audio.AddClip({"Click", "", 0.1f}));
  EXPECT_TRUE(audio.Play("Click", Audio::kMasterGroup));
  EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&audio.Backend()), nullptr);
}

}  // namespace
}  // namespace engine
