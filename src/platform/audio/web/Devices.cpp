// The browser's sound: emscripten's OpenAL (on Web Audio) for the device, the page's
// speechSynthesis for the voice, navigator.vibrate for the buzz.
//
// Browsers keep a new AudioContext suspended until a gesture: the device is made at the first
// touch, click or key anywhere, and resumed then and at each later one. It is suspended while
// the tab is hidden, while the page holds the frames (Module.holdFrames: the phone is upright)
// or while the game holds its sound, and resumed after. The page and its tests can read
// Module.sumvilleAudio.ctx.state (no Module.sumvilleAudio before the first gesture).
#include "platform/audio/Devices.h"

#include <emscripten.h>  // Required for: EM_JS

#include "platform/audio/Audio.h"
#include "platform/audio/OpenAlOutput.h"
#include "platform/services/DebugLog.h"
#include "platform/text/Translations.h"

using GestureCallback = void (*)(void*);

// clang-format off
// Calls open(arg) at the first touch, click or key, inside its event, where a browser lets sound
// start; each later one resumes the sound (Safari lets it start only inside a gesture's event).
EM_JS(void, sv_audio_at_first_gesture, (GestureCallback open, void* arg), {
  var each = function() {
    var audio = Module['sumvilleAudio'];
    if (audio) audio.apply();
    else if (open) { var first = open; open = 0; getWasmTableEntry(first)(arg); }
  };
  ['touchstart', 'touchend', 'pointerdown', 'pointerup', 'mousedown', 'click', 'keydown'].forEach(function(type) {
    document.addEventListener(type, each, true);
  });
});

// Made inside a gesture's event: the sound may start at once.
EM_JS(int, sv_audio_install, (), {
  var ctx = (typeof AL !== 'undefined' && AL.currentCtx) ? AL.currentCtx.audioCtx : null;
  if (!ctx) return 0;
  var audio = { ctx: ctx, held: false };
  audio.apply = function() {
    var quiet = document.hidden || Module['holdFrames'] || audio.held;
    if (quiet) {
      if (ctx.state === 'running') ctx.suspend();
    } else if (ctx.state !== 'running' && ctx.state !== 'closed') {
      ctx.resume();
    }
  };
  document.addEventListener('visibilitychange', audio.apply);
  window.addEventListener('pageshow', audio.apply);
  // The page turns Module.holdFrames on and off without telling anyone; look now and then.
  setInterval(audio.apply, 250);
  Module['sumvilleAudio'] = audio;
  audio.apply();
  return 1;
});

EM_JS(void, sv_audio_hold, (int held), {
  var audio = Module['sumvilleAudio'];
  if (audio) { audio.held = !!held; audio.apply(); }
});

EM_JS(void, sv_vibrate, (const int* pattern, int count), {
  if (!navigator.vibrate) return;
  var ms = [];
  for (var i = 0; i < count; ++i) ms.push(HEAP32[(pattern >> 2) + i]);
  try { navigator.vibrate(ms); } catch (e) {}
});

// The voice for the language tag the game speaks ("pt-BR"): one for that very tag if the
// device has it, else one of the same language ("pt-PT" for "pt-BR", "de-AT" for "de"); the
// device's default among them first. None: no speaker buttons.
EM_JS(void, sv_speech_install, (), {
  var speech = { voice: null, lang: 'en' };
  speech.choose = function() {
    speech.voice = null;
    if (!window.speechSynthesis) return;
    var voices = speechSynthesis.getVoices() || [];
    var tagOf = function(v) { return String(v.lang || '').replace('_', '-').toLowerCase(); };
    var wanted = speech.lang.toLowerCase();
    var primary = wanted.split('-')[0];
    var exact = voices.filter(function(v) { return tagOf(v) === wanted; });
    var same = voices.filter(function(v) { return tagOf(v).split('-')[0] === primary; });
    var pick = function(list) { return list.filter(function(v) { return v['default']; })[0] || list[0] || null; };
    speech.voice = pick(exact) || pick(same);
  };
  speech.choose();
  if (window.speechSynthesis && speechSynthesis.addEventListener)
    speechSynthesis.addEventListener('voiceschanged', speech.choose);
  Module['sumvilleSpeech'] = speech;
});

EM_JS(void, sv_speech_language, (const char* tag), {
  var speech = Module['sumvilleSpeech'];
  if (!speech) return;
  speech.lang = UTF8ToString(tag);
  speech.choose();
});

EM_JS(int, sv_speech_available, (), {
  var speech = Module['sumvilleSpeech'];
  return (speech && speech.voice && window.SpeechSynthesisUtterance) ? 1 : 0;
});

EM_JS(void, sv_speech_speak, (const char* text, float volume), {
  var speech = Module['sumvilleSpeech'];
  if (!speech || !speech.voice) return;
  var utterance = new SpeechSynthesisUtterance(UTF8ToString(text));
  try { utterance.voice = speech.voice; } catch (e) {}
  utterance.lang = speech.lang;  // the game's tag, so the page reads it in that language
  utterance.volume = volume;
  utterance.rate = 0.9;
  speechSynthesis.cancel();
  speechSynthesis.speak(utterance);
});

EM_JS(void, sv_speech_stop, (), {
  if (window.speechSynthesis) speechSynthesis.cancel();
});
// clang-format on

namespace sv {
namespace {

// OpenAL's sources plus the page's hold and the phone's vibrator.
class WebSoundDevice : public AudioOutput {
 public:
  explicit WebSoundDevice(std::unique_ptr<OpenAlOutput> al) : m_al(std::move(al)) {}
  void start(int slot, const Clip& clip, float gain, bool loop) override { m_al->start(slot, clip, gain, loop); }
  void setGain(int slot, float gain) override { m_al->setGain(slot, gain); }
  void stop(int slot) override { m_al->stop(slot); }
  void setPaused(int slot, bool paused) override { m_al->setPaused(slot, paused); }
  bool busy(int slot) const override { return m_al->busy(slot); }
  void forget(const Clip& clip) override { m_al->forget(clip); }
  void setHeld(bool held) override {
    m_al->setHeld(held);
    sv_audio_hold(held ? 1 : 0);
  }
  void vibrate(std::span<const int> pattern) override { sv_vibrate(pattern.data(), static_cast<int>(pattern.size())); }

 private:
  std::unique_ptr<OpenAlOutput> m_al;
};

class WebSpeech : public SpeechEngine {
 public:
  bool available() const override { return sv_speech_available() != 0; }
  std::string language() const override { return m_language; }
  bool setLanguage(const std::string& tag) override {
    m_language = tag;
    sv_speech_language(tag.c_str());
    return available();
  }
  void speak(const std::string& text, float volume) override { sv_speech_speak(text.c_str(), volume); }
  void stop() override { sv_speech_stop(); }

 private:
  std::string m_language = "en";
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSoundDevice() {
  std::unique_ptr<OpenAlOutput> al = OpenAlOutput::Open();
  if (!al) {
    DebugLog::Log("no sound device (the browser gave no Web Audio); the game runs silent");
    return nullptr;
  }
  sv_audio_install();
  return std::make_unique<WebSoundDevice>(std::move(al));
}

void OpenSoundDeviceAtFirstTouch(Audio& audio) {
  sv_audio_at_first_gesture(
      [](void* arg) {
        if (std::unique_ptr<AudioOutput> device = OpenSoundDevice())
          static_cast<Audio*>(arg)->useOutput(std::move(device));
      },
      &audio);
}

std::unique_ptr<SpeechEngine> OpenVoice() {
  sv_speech_install();
  auto voice = std::make_unique<WebSpeech>();
  voice->setLanguage(CurrentLanguage());  // a language chosen before the voice opened
  return voice;
}

}  // namespace sv
