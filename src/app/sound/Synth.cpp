#include "app/sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>

namespace zentaro {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

double midiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Half a raised cosine: 0 at x = 0, 1 at x = 1, no corner at either end.
double smoothStep(double x) {
  if (x <= 0.0) return 0.0;
  if (x >= 1.0) return 1.0;
  return 0.5 - 0.5 * std::cos(kPi * x);
}

// xorshift32 with a fixed seed per sound: the same noise on every run.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;  // [-1, 1)
  }

 private:
  uint32_t state_;
};

// A float mix, mono or stereo. A circular canvas wraps whatever runs past its end back to
// its start, which is how the music loop joins itself without a seam.
class Canvas {
 public:
  Canvas(int sampleRate, double seconds, int channels, bool circular)
      : rate_(sampleRate),
        channels_(channels),
        circular_(circular),
        frames_(static_cast<std::size_t>(std::llround(seconds * sampleRate))),
        data_(frames_ * static_cast<std::size_t>(channels), 0.0f) {}

  int rate() const { return rate_; }
  int channels() const { return channels_; }
  std::size_t frames() const { return frames_; }
  double seconds() const { return static_cast<double>(frames_) / rate_; }
  std::vector<float>& data() { return data_; }
  const std::vector<float>& data() const { return data_; }

  // A voice's place between the speakers, -1 (left) .. +1 (right), equal power; computed
  // once per voice, as every one of its samples sits in the same place.
  struct Pan {
    explicit Pan(double pan) {
      const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
      left = std::cos(angle);
      right = std::sin(angle);
    }
    double left;
    double right;
  };

  // (the pan is ignored for mono)
  void add(std::ptrdiff_t frame, double value, const Pan& pan) {
    if (frames_ == 0) return;
    const auto count = static_cast<std::ptrdiff_t>(frames_);
    if (circular_) {
      if (frame < 0 || frame >= count) frame %= count;  // (a division a sample costs)
      if (frame < 0) frame += count;
    } else if (frame < 0 || frame >= count) {
      return;
    }
    const auto at = static_cast<std::size_t>(frame) * static_cast<std::size_t>(channels_);
    if (channels_ == 1) {
      data_[at] += static_cast<float>(value);
      return;
    }
    data_[at] += static_cast<float>(value * pan.left * std::sqrt(2.0));
    data_[at + 1] += static_cast<float>(value * pan.right * std::sqrt(2.0));
  }

 private:
  int rate_;
  int channels_;
  bool circular_;
  std::size_t frames_;
  // (floats: the music's loop alone is a million stereo frames, 8.5 MB so, made while the
  // window starts; doubles would give it no audible difference for twice the memory)
  std::vector<float> data_;
};

// One partial of a tone: a multiple of its pitch with its own level and extra decay.
struct Partial {
  double ratio = 1.0;
  double gain = 1.0;
  double decay = 0.0;  // extra exponential decay, per second
};

// A pitched voice with a soft attack, an exponential decay and a smooth release that
// reaches silence exactly at the end of its length.
struct Tone {
  double start = 0.0;  // seconds
  double length = 0.2;
  double hz = 440.0;
  double hzEnd = 0.0;  // 0 keeps the pitch; otherwise an exponential glide over glideTime
  double glideTime = 0.0;
  double gain = 0.5;
  double attack = 0.005;
  double release = 0.05;
  double decay = 0.0;  // per second
  double vibratoHz = 0.0;
  double vibratoSemitones = 0.0;
  double pan = 0.0;
  std::vector<Partial> partials;  // none: a pure sine
};

double envelope(double t, double length, double attack, double release, double decay) {
  const double rise = attack > 0.0 ? smoothStep(t / attack) : 1.0;
  const double fall = release > 0.0 ? smoothStep((length - t) / release) : 1.0;
  return rise * fall * std::exp(-decay * t);
}

// The highest whole multiple of the pitch among the partials, or 0 when one is not a whole
// multiple (a bell's, a metal's).
std::size_t highestHarmonic(const std::vector<Partial>& partials) {
  constexpr double kHighest = 16.0;
  std::size_t highest = 0;
  for (const Partial& partial : partials) {
    if (!(partial.ratio >= 1.0 && partial.ratio <= kHighest) || partial.ratio != std::floor(partial.ratio)) return 0;
    highest = std::max(highest, static_cast<std::size_t>(partial.ratio));
  }
  return highest;
}

// A partial's own fading: most have none, and exp(0) is 1.
double partialFade(const Partial& partial, double t) { return partial.decay == 0.0 ? 1.0 : std::exp(-partial.decay * t); }

void addTone(Canvas& canvas, const Tone& givenTone) {
  Tone tone = givenTone;
  if (tone.partials.empty()) tone.partials.push_back({1.0, 1.0, 0.0});
  const double rate = canvas.rate();
  const double nyquistGuard = 0.45 * rate;
  const auto first = static_cast<std::ptrdiff_t>(std::llround(tone.start * rate));
  const auto count = static_cast<std::ptrdiff_t>(std::llround(tone.length * rate));
  // Whole multiples of the pitch (every voice of the tune) follow the pitch's own phase:
  // sin(k x) by the Chebyshev recurrence from sin x and cos x, one sine and cosine a
  // sample instead of a sine a partial. Other partials keep a phase each.
  const std::size_t harmonics = highestHarmonic(tone.partials);
  std::array<double, 17> sines{};
  std::vector<double> phases(tone.partials.size(), 0.0);
  double phase = 0.0;
  const Canvas::Pan pan(tone.pan);
  for (std::ptrdiff_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    double hz = tone.hz;
    if (tone.hzEnd > 0.0 && tone.glideTime > 0.0) {
      const double g = std::min(t / tone.glideTime, 1.0);
      hz = tone.hz * std::pow(tone.hzEnd / tone.hz, g);
    }
    if (tone.vibratoSemitones > 0.0) {
      const double depth = tone.vibratoSemitones * smoothStep(t / 0.25);  // vibrato fades in
      hz *= std::exp2(depth * std::sin(kTwoPi * tone.vibratoHz * t) / 12.0);
    }
    const double env = envelope(t, tone.length, tone.attack, tone.release, tone.decay);
    double value = 0.0;
    if (harmonics > 0) {
      const double cosine = std::cos(phase);
      sines[1] = std::sin(phase);
      for (std::size_t k = 2; k <= harmonics; ++k) sines[k] = 2.0 * cosine * sines[k - 1] - sines[k - 2];
      for (const Partial& partial : tone.partials) {
        if (hz * partial.ratio >= nyquistGuard) continue;
        value += partial.gain * partialFade(partial, t) * sines[static_cast<std::size_t>(partial.ratio)];
      }
      phase += kTwoPi * hz / rate;
      if (phase > kTwoPi) phase -= kTwoPi;
    } else {
      for (std::size_t p = 0; p < tone.partials.size(); ++p) {
        const Partial& partial = tone.partials[p];
        const double partialHz = hz * partial.ratio;
        if (partialHz >= nyquistGuard) continue;
        value += partial.gain * partialFade(partial, t) * std::sin(phases[p]);
        phases[p] += kTwoPi * partialHz / rate;
        if (phases[p] > kTwoPi) phases[p] -= kTwoPi;
      }
    }
    canvas.add(first + i, tone.gain * env * value, pan);
  }
}

// Filtered noise: two one-pole low-passes in a row (a gentle 12 dB per octave, so no hiss
// above the band), optionally minus a one-pole low-pass (a high-pass).
struct Burst {
  double start = 0.0;
  double length = 0.1;
  double gain = 0.3;
  double attack = 0.002;
  double release = 0.02;
  double decay = 30.0;
  double lowpassHz = 8000.0;
  double highpassHz = 0.0;
  double pan = 0.0;
  uint32_t seed = 1;
};

double onePole(double hz, double rate) { return 1.0 - std::exp(-kTwoPi * std::min(hz, 0.45 * rate) / rate); }

void addBurst(Canvas& canvas, const Burst& burst) {
  const double rate = canvas.rate();
  const auto first = static_cast<std::ptrdiff_t>(std::llround(burst.start * rate));
  const auto count = static_cast<std::ptrdiff_t>(std::llround(burst.length * rate));
  const double low = onePole(burst.lowpassHz, rate);
  const double high = burst.highpassHz > 0.0 ? onePole(burst.highpassHz, rate) : 0.0;
  Noise noise(burst.seed);
  double lowState = 0.0;
  double lowState2 = 0.0;
  double highState = 0.0;
  const Canvas::Pan pan(burst.pan);
  for (std::ptrdiff_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    lowState += low * (noise.next() - lowState);
    lowState2 += low * (lowState - lowState2);
    double value = lowState2;
    if (high > 0.0) {
      highState += high * (value - highState);
      value -= highState;
    }
    const double env = envelope(t, burst.length, burst.attack, burst.release, burst.decay);
    canvas.add(first + i, burst.gain * env * value, pan);
  }
}

// Scales the mix so its loudest sample sits at `peak` (of full scale) and converts it.
Pcm toPcm(const Canvas& canvas, double peak) {
  Pcm pcm;
  pcm.sampleRate = canvas.rate();
  pcm.channels = canvas.channels();
  double loudest = 0.0;
  for (double v : canvas.data()) loudest = std::max(loudest, std::abs(v));
  const double scale = loudest > 0.0 ? peak / loudest : 0.0;
  pcm.samples.reserve(canvas.data().size());
  for (double v : canvas.data()) {
    const double s = std::clamp(v * scale * 32767.0, -32767.0, 32767.0);
    pcm.samples.push_back(static_cast<int16_t>(std::lround(s)));
  }
  return pcm;
}

// A last guard on an effect's ends: a few milliseconds of fade so that the first and the
// last sample are silent, whatever the voices did.
void softenEnds(Canvas& canvas, double fadeIn, double fadeOut) {
  auto& data = canvas.data();
  const std::size_t frames = canvas.frames();
  const auto inFrames = static_cast<std::size_t>(fadeIn * canvas.rate());
  const auto outFrames = static_cast<std::size_t>(fadeOut * canvas.rate());
  for (std::size_t i = 0; i < frames; ++i) {
    double g = 1.0;
    if (i < inFrames) g *= smoothStep(static_cast<double>(i) / static_cast<double>(inFrames));
    const std::size_t fromEnd = frames - 1 - i;
    if (fromEnd < outFrames) g *= smoothStep(static_cast<double>(fromEnd) / static_cast<double>(outFrames));
    data[i] = static_cast<float>(data[i] * g);
  }
}

// ---- timbres -------------------------------------------------------------------------

std::vector<Partial> bell() { return {{1.0, 1.0, 0.0}, {2.0, 0.35, 4.0}, {3.0, 0.12, 8.0}, {4.2, 0.05, 12.0}}; }
std::vector<Partial> softSquare() { return {{1.0, 1.0, 0.0}, {3.0, 0.22, 2.0}, {5.0, 0.08, 4.0}}; }
std::vector<Partial> metal() { return {{1.0, 1.0, 0.0}, {2.41, 0.45, 14.0}, {3.93, 0.25, 22.0}, {5.4, 0.1, 30.0}}; }
std::vector<Partial> triangle() { return {{1.0, 1.0, 0.0}, {3.0, 1.0 / 9.0, 0.0}, {5.0, 1.0 / 25.0, 0.0}}; }
std::vector<Partial> electricPiano() { return {{1.0, 1.0, 0.0}, {2.0, 0.28, 2.5}, {3.0, 0.07, 5.0}, {4.0, 0.03, 7.0}}; }
std::vector<Partial> roundBass() { return {{1.0, 1.0, 0.0}, {2.0, 0.35, 1.5}, {3.0, 0.12, 3.0}}; }

// ---- the effect clips -----------------------------------------------------------------

// A soft bubble: a short sine that falls in pitch.
void drawPop(Canvas& c) {
  Tone t;
  t.hz = 880.0;
  t.hzEnd = 420.0;
  t.glideTime = 0.07;
  t.length = 0.12;
  t.attack = 0.004;
  t.release = 0.05;
  t.decay = 18.0;
  t.gain = 0.8;
  t.partials = {{1.0, 1.0, 0.0}, {2.0, 0.12, 30.0}};
  addTone(c, t);
}

// A gentle descending ding-dong.
void drawAlert(Canvas& c) {
  const std::array<double, 2> notes{81.0, 76.0};  // A5, E5
  for (std::size_t i = 0; i < notes.size(); ++i) {
    Tone t;
    t.start = 0.2 * static_cast<double>(i);
    t.hz = midiHz(notes[i]);
    t.length = 0.3;
    t.attack = 0.012;
    t.release = 0.12;
    t.decay = 5.0;
    t.gain = 0.5;
    t.partials = {{1.0, 1.0, 0.0}, {2.0, 0.25, 6.0}, {3.0, 0.08, 10.0}};
    addTone(c, t);
  }
}

// Three crunchy bites, each a thump with a burst of soft noise.
void drawEat(Canvas& c) {
  const std::array<double, 3> starts{0.0, 0.15, 0.31};
  for (std::size_t i = 0; i < starts.size(); ++i) {
    Burst b;
    b.start = starts[i];
    b.length = 0.11;
    b.gain = 0.9;
    b.attack = 0.006;
    b.release = 0.04;
    b.decay = 22.0;
    b.lowpassHz = 2200.0;
    b.highpassHz = 250.0;
    b.seed = 101u + static_cast<uint32_t>(i);
    addBurst(c, b);
    Tone thump;
    thump.start = starts[i];
    thump.hz = 170.0;
    thump.hzEnd = 95.0;
    thump.glideTime = 0.06;
    thump.length = 0.08;
    thump.attack = 0.004;
    thump.release = 0.03;
    thump.decay = 25.0;
    thump.gain = 0.35;
    addTone(c, thump);
  }
}

// A rising chime arpeggio that rings out as a major chord.
void drawLevelUp(Canvas& c) {
  const std::array<double, 5> notes{72.0, 76.0, 79.0, 84.0, 88.0};  // C5 E5 G5 C6 E6
  for (std::size_t i = 0; i < notes.size(); ++i) {
    Tone t;
    t.start = 0.085 * static_cast<double>(i);
    t.hz = midiHz(notes[i]);
    t.length = 1.05 - t.start;
    t.attack = 0.006;
    t.release = 0.3;
    t.decay = 3.2;
    t.gain = 0.32;
    t.partials = bell();
    addTone(c, t);
  }
  Tone pad;  // a soft bed under the sparkle
  pad.start = 0.3;
  pad.hz = midiHz(60.0);
  pad.length = 0.75;
  pad.attack = 0.12;
  pad.release = 0.35;
  pad.gain = 0.18;
  pad.partials = {{1.0, 1.0, 0.0}, {1.5, 0.6, 0.0}, {2.0, 0.4, 1.0}};
  addTone(c, pad);
}

// A camera shutter: a bright tick, then the mirror's softer clack.
void drawShutter(Canvas& c) {
  Burst tick;
  tick.length = 0.035;
  tick.gain = 0.9;
  tick.attack = 0.001;
  tick.release = 0.015;
  tick.decay = 90.0;
  tick.lowpassHz = 9000.0;
  tick.highpassHz = 1800.0;
  tick.seed = 7u;
  addBurst(c, tick);
  Burst clack = tick;
  clack.start = 0.085;
  clack.length = 0.07;
  clack.gain = 0.8;
  clack.decay = 50.0;
  clack.lowpassHz = 5000.0;
  clack.highpassHz = 700.0;
  clack.seed = 8u;
  addBurst(c, clack);
  Tone body;
  body.start = 0.085;
  body.hz = 320.0;
  body.hzEnd = 190.0;
  body.glideTime = 0.05;
  body.length = 0.07;
  body.attack = 0.002;
  body.release = 0.03;
  body.decay = 40.0;
  body.gain = 0.3;
  addTone(c, body);
}

// Sparkle: quick high pings climbing a pentatonic scale over a whisper of shimmer.
void drawSparkle(Canvas& c) {
  const std::array<double, 7> notes{88.0, 91.0, 93.0, 96.0, 98.0, 100.0, 103.0};
  const std::array<double, 7> starts{0.0, 0.055, 0.11, 0.17, 0.225, 0.29, 0.35};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    Tone t;
    t.start = starts[i];
    t.hz = midiHz(notes[i]);
    t.length = 0.38;
    t.attack = 0.003;
    t.release = 0.12;
    t.decay = 11.0;
    t.gain = 0.28;
    t.pan = 0.0;
    t.partials = {{1.0, 1.0, 0.0}, {2.0, 0.18, 12.0}};
    addTone(c, t);
  }
  Burst shimmer;
  shimmer.start = 0.02;
  shimmer.length = 0.7;
  shimmer.gain = 0.12;
  shimmer.attack = 0.05;
  shimmer.release = 0.3;
  shimmer.decay = 4.0;
  shimmer.lowpassHz = 12000.0;
  shimmer.highpassHz = 6000.0;
  shimmer.seed = 33u;
  addBurst(c, shimmer);
}

// A bright little fanfare: three quick notes up, then a ringing chord.
void drawQuality(Canvas& c) {
  const std::array<double, 3> lead{79.0, 84.0, 88.0};  // G5 C6 E6
  for (std::size_t i = 0; i < lead.size(); ++i) {
    Tone t;
    t.start = 0.09 * static_cast<double>(i);
    t.hz = midiHz(lead[i]);
    t.length = 0.16;
    t.attack = 0.004;
    t.release = 0.06;
    t.decay = 6.0;
    t.gain = 0.3;
    t.partials = softSquare();
    addTone(c, t);
  }
  const std::array<double, 4> chord{72.0, 84.0, 88.0, 91.0};  // C5 C6 E6 G6
  for (double note : chord) {
    Tone t;
    t.start = 0.28;
    t.hz = midiHz(note);
    t.length = 0.7;
    t.attack = 0.006;
    t.release = 0.3;
    t.decay = 3.0;
    t.gain = 0.2;
    t.partials = bell();
    addTone(c, t);
  }
}

// Cash register: the drawer's clunk, a rattle, and the "ching" of its bell.
void drawRegister(Canvas& c) {
  Tone clunk;
  clunk.hz = 190.0;
  clunk.hzEnd = 110.0;
  clunk.glideTime = 0.06;
  clunk.length = 0.09;
  clunk.attack = 0.003;
  clunk.release = 0.03;
  clunk.decay = 30.0;
  clunk.gain = 0.45;
  addTone(c, clunk);
  Burst rattle;
  rattle.start = 0.01;
  rattle.length = 0.14;
  rattle.gain = 0.35;
  rattle.attack = 0.004;
  rattle.release = 0.05;
  rattle.decay = 20.0;
  rattle.lowpassHz = 6000.0;
  rattle.highpassHz = 1500.0;
  rattle.seed = 55u;
  addBurst(c, rattle);
  const std::array<double, 2> bellHz{1975.5, 2637.0};  // B6, E7
  for (std::size_t i = 0; i < bellHz.size(); ++i) {
    Tone t;
    t.start = 0.12 + 0.05 * static_cast<double>(i);
    t.hz = bellHz[i];
    t.length = 0.72 - 0.05 * static_cast<double>(i);
    t.attack = 0.003;
    t.release = 0.3;
    t.decay = 4.0;
    t.gain = 0.3;
    t.partials = metal();
    addTone(c, t);
  }
}

// Coins: three small metallic clinks.
void drawCoins(Canvas& c) {
  const std::array<double, 3> starts{0.0, 0.1, 0.19};
  const std::array<double, 3> pitch{2093.0, 2489.0, 2349.0};
  const std::array<double, 3> level{0.35, 0.28, 0.32};
  for (std::size_t i = 0; i < starts.size(); ++i) {
    Tone t;
    t.start = starts[i];
    t.hz = pitch[i];
    t.length = 0.3;
    t.attack = 0.002;
    t.release = 0.12;
    t.decay = 12.0;
    t.gain = level[i];
    t.partials = metal();
    addTone(c, t);
  }
}

struct ClipRecipe {
  double seconds;
  double peak;  // fraction of full scale
  std::function<void(Canvas&)> draw;
};

const std::map<std::string, ClipRecipe>& recipes() {
  static const std::map<std::string, ClipRecipe> table{
      {"audio_pop", {0.14, 0.42, drawPop}},
      {"audio_alert", {0.52, 0.5, drawAlert}},
      {"audio_eat", {0.46, 0.5, drawEat}},
      {"audio_lvlUP", {1.1, 0.6, drawLevelUp}},
      {"audio_makePhoto", {0.18, 0.5, drawShutter}},
      {"audio_setDiamonds", {0.76, 0.5, drawSparkle}},
      {"audio_setQuality", {1.0, 0.58, drawQuality}},
      {"audio_buyingShop", {0.86, 0.55, drawRegister}},
      {"audio_coins", {0.5, 0.5, drawCoins}},
  };
  return table;
}

// ---- the music --------------------------------------------------------------------------

constexpr double kBeatsPerMinute = 80.0;
constexpr double kBeat = 60.0 / kBeatsPerMinute;  // 0.75 s
constexpr int kBars = 8;
constexpr double kLoopSeconds = kBars * 4 * kBeat;  // 24 s

struct Chord {
  double root;                 // bass note
  std::array<double, 4> keys;  // the keyboard voicing
};

// Cmaj7 Am7 Dm7 G7 | Cmaj7 Am7 Fmaj7 G7sus4
const std::array<Chord, kBars>& progression() {
  static const std::array<Chord, kBars> chords{{
      {48.0, {60.0, 64.0, 67.0, 71.0}},
      {45.0, {60.0, 64.0, 67.0, 69.0}},
      {50.0, {60.0, 62.0, 65.0, 69.0}},
      {43.0, {59.0, 62.0, 65.0, 67.0}},
      {48.0, {60.0, 64.0, 67.0, 71.0}},
      {45.0, {60.0, 64.0, 67.0, 69.0}},
      {41.0, {60.0, 64.0, 65.0, 69.0}},
      {43.0, {60.0, 62.0, 65.0, 67.0}},
  }};
  return chords;
}

struct Note {
  double beat;  // from the start of the loop
  double midi;
  double beats;
};

// A simple pentatonic tune: a question over bars 1-4, its answer over bars 5-8, and a
// pick-up that leads back into the first note.
std::vector<Note> melody() {
  const std::vector<std::array<double, 3>> bars[kBars] = {
      {{0, 76, 1}, {1, 79, 0.5}, {1.5, 81, 0.5}, {2, 79, 1.5}, {3.5, 76, 0.5}},
      {{0, 74, 1}, {1, 76, 0.5}, {1.5, 72, 1.5}},
      {{0, 81, 1}, {1, 79, 0.5}, {1.5, 74, 0.5}, {2, 76, 1}, {3, 79, 1}},
      {{0, 74, 2}, {2.5, 71, 0.5}, {3, 74, 1}},
      {{0, 76, 1}, {1, 79, 0.5}, {1.5, 81, 0.5}, {2, 84, 1.5}, {3.5, 83, 0.5}},
      {{0, 81, 1}, {1, 79, 0.5}, {1.5, 76, 1.5}},
      {{0, 77, 1}, {1, 76, 0.5}, {1.5, 74, 0.5}, {2, 72, 1.5}, {3.5, 74, 0.5}},
      {{0, 74, 2}, {2.5, 67, 0.5}, {3, 71, 1}},
  };
  std::vector<Note> notes;
  for (int bar = 0; bar < kBars; ++bar) {
    for (const auto& n : bars[bar]) notes.push_back({bar * 4.0 + n[0], n[1], n[2]});
  }
  return notes;
}

void drawKeys(Canvas& c) {
  const auto& chords = progression();
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = chords[static_cast<std::size_t>(bar)];
    const std::array<double, 2> hits{0.0, 2.5};
    for (double hit : hits) {
      for (std::size_t k = 0; k < chord.keys.size(); ++k) {
        Tone t;
        t.start = (bar * 4.0 + hit) * kBeat + 0.012 * static_cast<double>(k);  // a gentle strum
        t.hz = midiHz(chord.keys[k]);
        t.length = 1.5 * kBeat;
        t.attack = 0.01;
        t.release = 0.25;
        t.decay = 1.1;
        t.gain = hit == 0.0 ? 0.11 : 0.085;
        t.pan = k % 2 == 0 ? -0.35 : 0.35;
        t.vibratoHz = 4.5;
        t.vibratoSemitones = 0.04;  // a touch of tape wobble
        t.partials = electricPiano();
        addTone(c, t);
      }
    }
  }
}

void drawBass(Canvas& c) {
  const auto& chords = progression();
  // root, root, fifth, octave: beat position, interval, length in beats
  const std::array<std::array<double, 3>, 4> pattern{{{0.0, 0.0, 1.2}, {1.5, 0.0, 0.45}, {2.0, 7.0, 1.2}, {3.5, 12.0, 0.45}}};
  for (int bar = 0; bar < kBars; ++bar) {
    const double root = chords[static_cast<std::size_t>(bar)].root;
    for (const auto& step : pattern) {
      Tone t;
      t.start = (bar * 4.0 + step[0]) * kBeat;
      t.hz = midiHz(root + step[1]);
      t.length = step[2] * kBeat;
      t.attack = 0.012;
      t.release = 0.08;
      t.decay = 0.8;
      t.gain = 0.36;
      t.partials = roundBass();
      addTone(c, t);
    }
  }
}

void drawMelody(Canvas& c) {
  for (const Note& note : melody()) {
    Tone t;
    t.start = note.beat * kBeat;
    t.hz = midiHz(note.midi);
    t.length = note.beats * kBeat;
    t.attack = 0.02;
    t.release = std::min(0.12, t.length * 0.5);
    t.decay = 0.6;
    t.gain = 0.17;
    t.pan = -0.2;
    t.vibratoHz = 5.0;
    t.vibratoSemitones = 0.12;
    t.partials = triangle();
    addTone(c, t);
    Tone echo = t;  // a dotted-eighth echo on the other side
    echo.start += 0.75 * kBeat;
    echo.gain *= 0.32;
    echo.pan = 0.45;
    echo.partials.clear();
    addTone(c, echo);
  }
}

void drawDrums(Canvas& c) {
  uint32_t seed = 1000u;
  for (int bar = 0; bar < kBars; ++bar) {
    for (double beat : {0.0, 2.5}) {
      Tone kick;
      kick.start = (bar * 4.0 + beat) * kBeat;
      kick.hz = 120.0;
      kick.hzEnd = 50.0;
      kick.glideTime = 0.1;
      kick.length = 0.28;
      kick.attack = 0.003;
      kick.release = 0.08;
      kick.decay = 12.0;
      kick.gain = 0.5;
      addTone(c, kick);
    }
    for (double beat : {1.0, 3.0}) {
      Burst snare;
      snare.start = (bar * 4.0 + beat) * kBeat;
      snare.length = 0.22;
      snare.gain = 0.3;
      snare.attack = 0.002;
      snare.release = 0.08;
      snare.decay = 18.0;
      snare.lowpassHz = 3500.0;
      snare.highpassHz = 350.0;
      snare.seed = seed++;
      addBurst(c, snare);
      Tone body;
      body.start = snare.start;
      body.hz = 190.0;
      body.length = 0.1;
      body.attack = 0.002;
      body.release = 0.04;
      body.decay = 30.0;
      body.gain = 0.12;
      addTone(c, body);
    }
    for (int eighth = 0; eighth < 8; ++eighth) {
      const bool offbeat = eighth % 2 == 1;
      Burst hat;
      hat.start = (bar * 4.0 + eighth * 0.5 + (offbeat ? 0.06 : 0.0)) * kBeat;  // lazy swing
      hat.length = 0.06;
      hat.gain = offbeat ? 0.12 : 0.08;
      hat.attack = 0.001;
      hat.release = 0.03;
      hat.decay = 55.0;
      hat.lowpassHz = 12000.0;
      hat.highpassHz = 6500.0;
      hat.pan = 0.3;
      hat.seed = seed++;
      addBurst(c, hat);
    }
  }
}

}  // namespace

const std::vector<std::string>& clipNames() {
  static const std::vector<std::string> names{
      "audio_pop",       "audio_alert",       "audio_eat",         "audio_lvlUP",  "audio_makePhoto",
      "audio_setDiamonds", "audio_setQuality", "audio_buyingShop", "audio_coins",
  };
  return names;
}

Pcm synthesizeClip(const std::string& name, int sampleRate) {
  const auto& table = recipes();
  const auto found = table.find(name);
  if (found == table.end() || sampleRate <= 0) return Pcm{sampleRate, 1, {}};
  const ClipRecipe& recipe = found->second;
  Canvas canvas(sampleRate, recipe.seconds, 1, false);
  recipe.draw(canvas);
  softenEnds(canvas, 0.003, 0.02);
  return toPcm(canvas, recipe.peak);
}

Pcm synthesizeMusic(int sampleRate) {
  if (sampleRate <= 0) return Pcm{sampleRate, 2, {}};
  Canvas canvas(sampleRate, kLoopSeconds, 2, true);
  drawKeys(canvas);
  drawBass(canvas);
  drawMelody(canvas);
  drawDrums(canvas);
  return toPcm(canvas, 0.45);
}

}  // namespace zentaro
