#include "session/StateDump.h"

#include <cstdio>
#include <string_view>

#include "character/CharacterMovement.h"
#include "parents/ParentSettings.h"
#include "platform/services/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Interface.h"
#include "platform/ui/Widgets.h"
#include "state/GameData.h"
#include "town/GamePlay.h"

namespace sv {
namespace {

class Json {
 public:
  std::string text;

  void raw(std::string_view s) { text += s; }
  void string(std::string_view s) {
    text += '"';
    for (char c : s) {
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
  void key(std::string_view name, bool& first) {
    if (!first) raw(",");
    first = false;
    string(name);
    raw(":");
  }
};

void GameDataFields(Json& json) {
  bool first = true;
  json.raw("{");
  auto integer = [&](const char* name, int32_t value) {
    json.key(name, first);
    json.integer(value);
  };
  auto text = [&](const char* name, const std::string& value) {
    json.key(name, first);
    json.string(value);
  };
  integer("m_now_Money", GameData::m_now_Money);
  integer("m_now_Number_ChangeQuestion", GameData::m_now_Number_ChangeQuestion);
  integer("m_now_Number_ChooseAnswer", GameData::m_now_Number_ChooseAnswer);
  integer("m_now_Number_AddTime", GameData::m_now_Number_AddTime);
  integer("m_now_Number_Ground", GameData::m_now_Number_Ground);
  integer("m_now_Number_House", GameData::m_now_Number_House);
  text("m_now_Name_House", GameData::m_now_Name_House);
  integer("m_character_Has_Car", GameData::m_character_Has_Car);
  integer("m_house_Has_Dog", GameData::m_house_Has_Dog);
  integer("m_house_Has_Cat", GameData::m_house_Has_Cat);
  text("m_house_Tree_1", GameData::m_house_Tree_1);
  text("m_house_Tree_2", GameData::m_house_Tree_2);
  integer("m_number_Character", GameData::m_number_Character);
  for (const SettingRow& row : SettingRows()) integer(row.key, *row.field);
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

void InterfaceState(Json& json, World& world) {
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
  auto carrier = [&](const NPCData& data) {
    if (!data.m_isHas_Book && !data.m_isHas_LightningMath) return;
    if (!first) json.raw(",");
    first = false;
    bool firstField = true;
    json.raw("{");
    json.key("name", firstField);
    json.string(data.object().name());
    json.key("kind", firstField);
    json.string(data.m_isHas_Book ? "book" : "lightning");
    json.key("position", firstField);
    json.vec3(data.node().position());
    json.raw("}");
  };
  for (const Ref<NPCData>& person : town.m_list_NPC)
    if (const NPCData* data = person.get()) carrier(*data);
  if (const Node* parent = town.m_parent_BookAndLightningMath.get())
    for (const Node* pickup : parent->children())
      if (const NPCData* data = pickup->object().get<NPCData>(); data && !pickup->object().removalRequested())
        carrier(*data);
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
  GamePlay* town = GamePlay::Instance();
  json.raw(",\"missions_open\":");
  if (town)
    json.integer(town->m_number_PlayNow);
  else
    json.raw("null");
  json.raw(",\"carriers\":");
  if (town)
    Carriers(json, *town);
  else
    json.raw("[]");
  json.raw(",\"time_scale\":");
  json.number(world.timeScale());
  json.raw("}");
  return json.text;
}

}  // namespace sv
