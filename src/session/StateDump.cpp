#include "session/StateDump.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "challenges/Challenge.h"
#include "character/CharacterMovement.h"
#include "platform/audio/Audio.h"
#include "platform/services/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Interface.h"
#include "platform/ui/Widgets.h"
#include "learning/LearningCatalogue.h"
#include "parents/LanguageChoice.h"
#include "platform/text/Translations.h"
#include "state/LearnerProgress.h"
#include "state/ParentSettings.h"
#include "state/SavedFields.h"
#include "town/GamePlay.h"
#include "town/MissionKinds.h"

namespace sv {
namespace {

class Json {
 public:
  std::string text;

  void raw(std::string_view s) { text += s; }
  void string(std::string_view s) {
    text += '"';
    for (char c : s) {
      // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
      // character below. As unsigned it is 195 and is copied unchanged.
      const unsigned char u = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        text += '\\';
        text += c;
      } else if (c == '\n') {
        text += "\\n";
      } else if (u < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
        text += escaped;
      } else {
        text += c;
      }
    }
    text += '"';
  }
  void number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    text += buffer;
  }
  void integer(long long value) { text += std::to_string(value); }
  void vec3(Vec3 v) {
    raw("[");
    number(v.x);
    raw(",");
    number(v.y);
    raw(",");
    number(v.z);
    raw("]");
  }
  // The caller keeps one flag per object, true at its opening brace. The first key clears it, and
  // later keys put a comma before themselves.
  void key(std::string_view name, bool& first) {
    if (!first) raw(",");
    first = false;
    string(name);
    raw(":");
  }
};

// Reads the values in memory, not the store, so MemoryOnly fields appear here too. Comparing this
// with the stored entries shows where the two differ.
void GameDataFields(Json& json) {
  bool first = true;
  json.raw("{");
  for (const SavedField& field : SavedFields()) {
    const PreferenceEntry value = field.current();
    json.key(value.key, first);
    if (value.kind == PreferenceKind::Int)
      json.integer(value.intValue);
    else
      json.string(value.stringValue);
  }
  json.raw("}");
}

void StoredPreferences(Json& json) {
  bool first = true;
  json.raw("{");
  for (const PreferenceEntry& entry : Preferences::Store().entries()) {
    json.key(entry.key, first);
    if (entry.kind == PreferenceKind::Int)
      json.integer(entry.intValue);
    else
      json.string(entry.stringValue);
  }
  json.raw("}");
}

// Starts with a comma, so it must follow a member of an object that is still open.
void InterfaceState(Json& json, World& world) {
  // One draw order serves all three lists, so they describe the same moment.
  const std::vector<Rect*> order = world.service<Interface>().drawOrder();
  json.raw(",\"panels\":[");
  bool first = true;
  for (Rect* rect : order) {
    // Top-level elements, and panels wherever they were opened (the result panel and the build
    // menu live under the HUD).
    if (rect->parentRect() != nullptr && !rect->object().get<Panel>()) continue;
    if (!first) json.raw(",");
    first = false;
    json.string(rect->object().name());
  }
  json.raw("],\"buttons\":[");
  first = true;
  for (Rect* rect : order) {
    const Button* button = rect->object().get<Button>();
    if (!button || !button->interactable || !button->isActiveAndEnabled()) continue;
    if (!first) json.raw(",");
    first = false;
    json.string(rect->object().name());
  }
  // An object rather than an array: labels sharing a name repeat the key, and many parsers keep
  // only the last.
  json.raw("],\"labels\":{");
  first = true;
  for (Rect* rect : order) {
    const Label* label = rect->object().get<Label>();
    if (!label || !label->isActiveAndEnabled()) continue;
    json.key(rect->object().name(), first);
    json.string(label->text);
  }
  json.raw("}");
}

void Carriers(Json& json, GamePlay& town) {
  json.raw("[");
  bool first = true;
  auto carrier = [&](const MissionCarrier& data) {
    const MissionKindInfo* kind = FindMissionKind(data.kind());
    if (kind == nullptr) return;
    if (!first) json.raw(",");
    first = false;
    bool firstField = true;
    json.raw("{");
    json.key("name", firstField);
    json.string(data.object().name());
    json.key("kind", firstField);
    json.string(kind->dumpName);
    json.key("position", firstField);
    json.vec3(data.node().position());
    json.raw("}");
  };
  for (const Ref<MissionCarrier>& person : town.m_townspeople)
    if (const MissionCarrier* data = person.get()) carrier(*data);
  if (const Node* parent = town.m_pickupParent.get())
    for (const Node* pickup : parent->children())
      if (const MissionCarrier* data = pickup->object().get<MissionCarrier>(); data && !pickup->object().removalRequested())
        carrier(*data);
  json.raw("]");
}

// The character's facing as a compass heading in degrees, 0..360: 0 along +z, 90 along +x.
double FacingDegrees(const Node& character) {
  const Vec3 forward = character.forward();
  // With x first, atan2 measures from +z towards +x. Facing -x gives atan2(-1, 0), or -90, which
  // the next line turns into 270.
  const double degrees = std::atan2(forward.x, forward.z) * 180.0 / 3.14159265358979;
  return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// The open challenge, whatever its kind (null when none is open).
void ChallengeEntry(Json& json, World& world) {
  const Challenge* challenge = OpenChallenge(world);
  if (!challenge) {
    json.raw("null");
    return;
  }
  const ChallengeState state = challenge->challengeState();
  const MissionKindInfo* kind = FindMissionKind(state.kind);
  auto strings = [&](const std::vector<std::string>& list) {
    json.raw("[");
    for (size_t i = 0; i < list.size(); ++i) {
      if (i > 0) json.raw(",");
      json.string(list[i]);
    }
    json.raw("]");
  };
  bool first = true;
  json.raw("{");
  json.key("kind", first);
  json.string(kind ? kind->dumpName : "");
  json.key("question", first);
  json.string(state.question);
  json.key("item", first);
  if (IsLearningItem(state.item))
    json.string(LearningItems()[static_cast<size_t>(state.item)].name);
  else
    json.raw("null");
  json.key("options", first);
  json.raw("[");
  for (size_t i = 0; i < state.options.size(); ++i) {
    if (i > 0) json.raw(",");
    bool firstField = true;
    json.raw("{");
    json.key("button", firstField);
    json.string(state.options[i].button);
    json.key("text", firstField);
    json.string(state.options[i].text);
    json.raw("}");
  }
  json.raw("]");
  json.key("answer", first);
  json.string(state.answer);
  json.key("right", first);
  strings(state.right);
  json.key("marks", first);
  strings(state.marks);
  json.raw("}");
}

// The level the questions follow and what the learning model makes of the child: its age, its
// rating (theta, in logits) and how many answers it rests on.
void Learning(Json& json) {
  static constexpr const char* kLevelNames[] = {"starter", "explorer", "classic", "just_right"};
  const int32_t level = static_cast<int32_t>(CurrentLevel());
  const LearnerModel& model = CurrentLearner();
  bool first = true;
  json.raw(",\"learning\":{");
  json.key("level", first);
  json.string(level >= 0 && level < 4 ? kLevelNames[level] : "");
  json.key("age", first);
  json.integer(ChildAge());
  json.key("rating", first);
  json.number(model.rating());
  json.key("answers", first);
  json.integer(model.answers());
  json.raw("}");
}

// The music loop, and the last sounds started, oldest first (headless: the recording output;
// with a sound device none are kept).
void Sounds(Json& json, const Audio& audio) {
  constexpr size_t kLastSounds = 16;
  json.raw(",\"music\":");
  json.string(audio.musicName());
  json.raw(",\"sounds\":[");
  if (const RecordingOutput* recording = audio.recording()) {
    const std::vector<PlayedSound>& played = recording->played();
    // With 20 sounds played this starts at index 4. The size test comes first because an unsigned
    // subtraction would wrap with fewer than 16.
    const size_t from = played.size() > kLastSounds ? played.size() - kLastSounds : 0;
    for (size_t i = from; i < played.size(); ++i) {
      if (i > from) json.raw(",");
      json.string(played[i].name);
    }
  }
  json.raw("]");
}

// What the voice was given since the last dump, each sentence with its language: a dump reads
// them once, so a script sees each sentence in the dump that follows it.
void Spoken(Json& json, Audio& audio) {
  json.raw(",\"spoken\":[");
  bool firstText = true;
  for (const SpokenText& spoken : audio.takeSpoken()) {
    if (!firstText) json.raw(",");
    firstText = false;
    bool first = true;
    json.raw("{");
    json.key("text", first);
    json.string(spoken.text);
    json.key("language", first);
    json.string(spoken.language);
    json.raw("}");
  }
  json.raw("]");
}

}  // namespace

std::string DumpState(World& world) {
  Json json;
  json.raw("{\"scene\":");
  json.string(world.sceneName());
  json.raw(",\"game_data\":");
  GameDataFields(json);
  json.raw(",\"prefs\":");
  StoredPreferences(json);
  InterfaceState(json, world);
  json.raw(",\"character\":");
  if (const CharacterMovement* movement = CharacterMovement::Instance())
    json.vec3(movement->node().position());
  else
    json.raw("null");
  json.raw(",\"facing\":");
  if (const CharacterMovement* movement = CharacterMovement::Instance())
    json.number(FacingDegrees(movement->node()));
  else
    json.raw("null");
  json.raw(",\"challenge\":");
  ChallengeEntry(json, world);
  GamePlay* town = GamePlay::Instance();
  json.raw(",\"missions_open\":");
  if (town)
    json.integer(town->m_missionsLeft);
  else
    json.raw("null");
  json.raw(",\"carriers\":");
  if (town)
    Carriers(json, *town);
  else
    json.raw("[]");
  Learning(json);
  // The language the game asked its texts for, and the one they come in (they differ while a
  // catalogue is on its way, or when it could not be had).
  json.raw(",\"language\":");
  json.string(LanguageInUse());
  json.raw(",\"texts_language\":");
  json.string(CurrentLanguage());
  json.raw(",\"system_languages\":[");
  for (size_t i = 0; i < SystemLanguagesAtStart().size(); ++i) {
    if (i > 0) json.raw(",");
    json.string(SystemLanguagesAtStart()[i]);
  }
  json.raw("]");
  json.raw(",\"time_scale\":");
  json.number(world.timeScale());
  Sounds(json, world.service<Audio>());
  Spoken(json, world.service<Audio>());
  json.raw("}");
  return json.text;
}

}  // namespace sv
