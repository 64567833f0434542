// The mixer over its recording output: voices, music, the pause, the switches, the headroom.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/Synth.h"
#include "platform/core/World.h"
#include "platform/services/DebugLog.h"
#include "platform/text/Translations.h"

namespace sv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A steady tone of `seconds` at `peak`.
Clip Steady(const char* name, float seconds, float peak) {
  // Each sample has the same value, so a mixed sample is simply peak times gain, and the tests can
  // work out the level they expect.
  Clip clip;
  clip.name = name;
  clip.id = NewClipId();
  clip.samples.assign(static_cast<size_t>(seconds * kAudioRate), peak);
  clip.peak = peak;
  return clip;
}

// Gives each test a fresh world whose audio service plays three known clips into a recording
// output, so that starts, gains and mixed samples can be read back.
class Mixer : public ::testing::Test {
 protected:
  Mixer() {
    auto bank = std::make_shared<SoundBank>();
    // The lengths matter: "short" is over after 3 frames, "loud" after 30, and "music" lasts
    // longer than the frames these tests run.
    bank->clips = {Steady("loud", 0.5f, 0.9f), Steady("short", 0.05f, 0.5f), Steady("music", 2.0f, 0.5f)};
    bank->haptics = {{"loud", {40}}};
    audio.useSounds(bank);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) world.advance(kFrame);
  }
  RecordingOutput& out() { return *audio.recording(); }
  // Gains in the order the sounds were started. The list is empty when the name was never played,
  // so play it before calling back().
  std::vector<float> gainsOf(const std::string& name) {
    std::vector<float> gains;
    for (const PlayedSound& sound : out().played())
      if (sound.name == name) gains.push_back(sound.gain);
    return gains;
  }

  World world;
  // Declared after world because it refers to a service of that world, and members are initialised
  // in the order they are declared.
  Audio& audio = world.service<Audio>();
};

TEST_F(Mixer, ManyLoudSoundsAtOnceNeverClipTheMix) {
  out().keepSamples(kAudioRate);
  audio.playMusic("music");
  // Simply added up, twelve of these would reach 12 x 0.9 = 10.8, far above the limit of 1.
  for (int i = 0; i < 12; ++i) audio.play("loud");  // more than there are voices
  audio.say("hello");
  frames(40);
  EXPECT_GT(out().peak(), 0.5f) << "the mix is not silent";
  EXPECT_LE(out().peak(), 1.0f);
  EXPECT_EQ(out().clippedSamples(), 0u);
  EXPECT_EQ(out().count("loud"), 12u);
  EXPECT_EQ(out().vibrations().size(), 12u);
}

TEST_F(Mixer, StillGameTimeStopsEffectsAndHoldsTheMusicButClicksStillSound) {
  audio.playMusic("music");
  audio.play("loud");
  frames(2);
  ASSERT_TRUE(out().busy(AudioOutput::kMusicSlot));
  world.setTimeScale(0.0f);
  frames(1);
  // Marks the place in the record of starts, so that the check below sees just what was played
  // after time stood still.
  const size_t started = out().played().size();
  for (int slot = 0; slot < AudioOutput::kEffectSlots; ++slot) EXPECT_FALSE(out().busy(slot)) << slot;
  EXPECT_TRUE(out().busy(AudioOutput::kMusicSlot)) << "paused, not stopped: it goes on from its place";
  audio.play("short");  // a tap on the pause curtain
  frames(1);
  EXPECT_EQ(out().namesSince(started), std::vector<std::string>{"short"});
  world.setTimeScale(1.0f);
  frames(1);
  EXPECT_EQ(out().count("music"), 1u) << "the loop resumes rather than starting again";
}

TEST_F(Mixer, SwitchesSilenceTheirBusAndDuckingLowersOnlyTheMusic) {
  audio.playMusic("music");
  // The gain before any ducking, from which the expected levels further down are worked out.
  const float full = gainsOf("music").back();
  audio.setMusicDucked(true);
  audio.setEnabled(Bus::Effects, false);
  audio.play("short");
  EXPECT_EQ(out().count("short"), 0u);
  audio.setEnabled(Bus::Effects, true);
  audio.play("short");
  EXPECT_EQ(out().count("short"), 1u);

  audio.setEnabled(Bus::Voice, false);
  EXPECT_FALSE(audio.canSpeak());
  audio.say("five plus two");
  // A sentence said while the voice is off is dropped, not kept for later: after switching on, one
  // sentence is recorded, not two.
  EXPECT_TRUE(audio.recordingSpeech()->said().empty());
  audio.setEnabled(Bus::Voice, true);
  audio.say("five plus two");
  EXPECT_EQ(audio.recordingSpeech()->said(), std::vector<std::string>{"five plus two"});

  // The music keeps playing, quieter: ducked, then off, then back (the last mixed sample is
  // the music's alone once the short effect is over).
  out().keepSamples(kAudioRate * 2);
  // Six frames are 0.1 s, twice the length of "short", so the music is alone in the last sample.
  frames(6);
  // Sample value 0.5, times the full gain, times 0.33 for the ducking.
  EXPECT_NEAR(out().mixed().back(), 0.5f * full * 0.33f, 1e-4f);
  audio.setEnabled(Bus::Music, false);
  frames(1);
  // Silent but still running: the loop is not started a second time when the bus comes back.
  EXPECT_EQ(out().mixed().back(), 0.0f);
  audio.setEnabled(Bus::Music, true);
  audio.setMusicDucked(false);
  frames(1);
  EXPECT_NEAR(out().mixed().back(), 0.5f * full, 1e-4f);
  EXPECT_EQ(out().count("music"), 1u) << "one loop all along";
}

TEST_F(Mixer, UnknownNamesWarnOnceAndAVoicelessEngineCannotSpeak) {
  DebugLog::Capture log;
  audio.play("nope");
  audio.play("nope");
  EXPECT_EQ(log.count("no sound is named \"nope\""), 1u) << log.text();
  audio.useSpeech(std::make_unique<RecordingSpeech>(false));
  EXPECT_FALSE(audio.canSpeak());
}

// What the voice was given, each with its voice's language, kept until taken (the newest 16);
// sentences the voice could not say (switched off, or no voice) are not among them.
TEST_F(Mixer, SpokenSentencesWaitWithTheirLanguageUntilTaken) {
  auto texts = [](const std::vector<SpokenText>& spoken) {
    std::vector<std::string> out;
    for (const SpokenText& one : spoken) out.push_back(one.text + "/" + one.language);
    return out;
  };
  audio.say("one");
  audio.setEnabled(Bus::Voice, false);
  audio.say("unheard");
  audio.setEnabled(Bus::Voice, true);
  audio.useSpeech(std::make_unique<RecordingSpeech>(true, "de"));
  audio.say("zwei");
  audio.say("");
  EXPECT_EQ(texts(audio.takeSpoken()), (std::vector<std::string>{"one/en", "zwei/de"}));
  EXPECT_TRUE(audio.takeSpoken().empty()) << "taken once";

  for (int i = 1; i <= 20; ++i) audio.say(std::to_string(i));
  const std::vector<std::string> kept = texts(audio.takeSpoken());
  ASSERT_EQ(kept.size(), 16u);
  EXPECT_EQ(kept.front(), "5/de");
  EXPECT_EQ(kept.back(), "20/de");
  audio.useSpeech(std::make_unique<RecordingSpeech>(false));
  audio.say("no voice");
  EXPECT_TRUE(audio.takeSpoken().empty());
}

// The voice speaks the language the texts come in: a device without a voice for it offers no
// speaker buttons, and a parent's change of language reaches the voice at once.
TEST_F(Mixer, TheVoiceFollowsTheTextsLanguage) {
  audio.useSpeech(std::make_unique<RecordingSpeech>(true, "en", std::vector<std::string>{"pl"}));
  EXPECT_FALSE(audio.canSpeak()) << "a device with a Polish voice only, while the texts are English";
  audio.say("unheard");
  EXPECT_TRUE(audio.takeSpoken().empty());

  audio.useSpeech(std::make_unique<RecordingSpeech>(true, "en", std::vector<std::string>{"en", "pl"}));
  EXPECT_TRUE(audio.canSpeak());
  // On the web the catalogue is fetched, so the texts change only once it arrives.
  if (!UseLanguage("pl") || CurrentLanguage() != "pl") GTEST_SKIP() << "no Polish catalogue to change to at once";
  EXPECT_TRUE(audio.canSpeak());
  audio.say("dwa");
  const bool french = UseLanguage("fr") && CurrentLanguage() == "fr";
  const bool frenchHeard = audio.canSpeak();
  UseLanguage("en");
  EXPECT_TRUE(audio.canSpeak());
  audio.say("three");
  const std::vector<SpokenText> spoken = audio.takeSpoken();
  ASSERT_EQ(spoken.size(), 2u);
  EXPECT_EQ(spoken[0].text + "/" + spoken[0].language, "dwa/pl");
  EXPECT_EQ(spoken[1].text + "/" + spoken[1].language, "three/en");
  if (french) {
    EXPECT_FALSE(frenchHeard) << "no French voice on this device";
  }
}

// The recording voice a game starts with, when its language was chosen before its sound (a
// headless run with --language), speaks that language.
TEST_F(Mixer, TheStartingVoiceSpeaksTheLanguageChosenBeforeIt) {
  // On the web the catalogue is fetched, so the texts change only once it arrives.
  if (!UseLanguage("de") || CurrentLanguage() != "de") GTEST_SKIP() << "no German catalogue to change to at once";
  audio.useSpeech(nullptr);
  audio.say("zwei");
  UseLanguage("en");
  audio.say("three");
  const std::vector<SpokenText> spoken = audio.takeSpoken();
  ASSERT_EQ(spoken.size(), 2u);
  EXPECT_EQ(spoken[0].text + "/" + spoken[0].language, "zwei/de");
  EXPECT_EQ(spoken[1].text + "/" + spoken[1].language, "three/en");
}

TEST(Synth, NoteNames) {
  EXPECT_FLOAT_EQ(NoteHz("A4"), 440.0f);
  // Nine semitones below A4: 440 x 2^(-9/12) = 261.63. C#5 lies 4 above it and Bb2 lies 23 below.
  EXPECT_NEAR(NoteHz("C4"), 261.63f, 0.01f);
  EXPECT_NEAR(NoteHz("C#5"), 554.37f, 0.01f);
  EXPECT_NEAR(NoteHz("Bb2"), 116.54f, 0.01f);
  // Zero is the answer for text that is not a note: an unknown or small letter, a missing octave,
  // or one digit too many.
  for (const char* bad : {"", "H4", "A", "A#", "A44", "a4"}) EXPECT_EQ(NoteHz(bad), 0.0f) << bad;
}

TEST(Synth, MusicLoopsAreWholeStepsLongAndSkipWrongNotesWithALogLine) {
  const MusicPart parts[] = {{Tone{}, "C4 - E4 . X9 G4 - -"}};
  const MusicRecipe recipe{"tune", 0.25f, parts, 0.5f};
  DebugLog::Capture log;
  const Clip clip = SynthesizeMusic(recipe);
  EXPECT_EQ(log.count("\"X9\" is no note"), 1u) << log.text();
  // Eight marks of 0.25 s make 2 s. The wrong note X9 still takes up its step, so the notes after
  // it stay in time.
  EXPECT_EQ(clip.samples.size(), static_cast<size_t>(8 * 0.25f * kAudioRate));
  EXPECT_NEAR(clip.peak, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace sv
