/*
 * Composes the race music as one loop of four eight-bar sections. RaceMusic walks the bars, looks
 * up each one's chord and lets the section decide which parts play. The part functions turn chords
 * and tune into sounds and add them to a shared Score, at times that At works out from bar and
 * beat. Only the finished sum is saturated and normalized.
 */
#include "Music.h"

#include <array>
#include <string>
#include <vector>

namespace SoundGen {

namespace {

constexpr double Beat = 0.5;  // 120 beats a minute
constexpr double Bar = 4 * Beat;
// A bar lasts 2 s, so the loop runs 64 s. Progression needs one entry for each bar, and RaceMusic
// splits the bars into sections of eight, so a new length means changing those too.
constexpr int Bars = 32;

// Bass notes lie between 40 and 50 and pad notes between 55 and 65, which keeps the two apart. The
// pad runs from low to high; the arpeggio and the bells pick notes by that order.
struct Chord {
    int bass;                // MIDI note
    std::array<int, 3> pad;  // MIDI notes, close voicing around middle C
};

// A name not listed here falls through to E, so a misspelt entry in Progression plays a wrong
// chord instead of failing.
Chord ChordNamed(const std::string& name) {
    if (name == "Am") return {45, {57, 60, 64}};
    if (name == "F") return {41, {57, 60, 65}};
    if (name == "C") return {48, {55, 60, 64}};
    if (name == "G") return {43, {55, 59, 62}};
    if (name == "Dm") return {50, {57, 62, 65}};
    if (name == "Bb") return {46, {58, 62, 65}};
    return {40, {56, 59, 64}};  // E
}

// One chord a bar. The last bar (E) leads back to the first (Am), so the loop resolves.
const std::array<const char*, Bars> Progression = {
    "Am", "F",  "C",  "G",  "Am", "F",  "C",  "G",  // verse
    "F",  "G",  "Am", "Am", "F",  "G",  "C",  "E",  // chorus
    "Dm", "Am", "Bb", "E",  "Dm", "Am", "Bb", "E",  // breakdown
    "F",  "G",  "Am", "Am", "F",  "G",  "E",  "E",  // chorus again, higher
};

// Times are in beats, so the tune follows a change of Beat. Each line of the chorus fills its four
// beats without gaps; Melody makes the small breaks between notes.
struct Tone {
    double beat;    // from the start of its bar
    double length;  // beats
    int note;       // MIDI
};

// The chorus tune, one line of notes a bar.
const std::array<std::vector<Tone>, 8> Chorus = {{
    {{0, 1, 72}, {1, 1, 69}, {2, 1.5, 72}, {3.5, 0.5, 74}},
    {{0, 1, 74}, {1, 1, 71}, {2, 2, 67}},
    {{0, 1.5, 76}, {1.5, 0.5, 74}, {2, 1, 72}, {3, 1, 69}},
    {{0, 3, 69}, {3, 0.5, 71}, {3.5, 0.5, 72}},
    {{0, 1, 72}, {1, 1, 77}, {2, 1, 76}, {3, 1, 74}},
    {{0, 1, 74}, {1, 0.5, 72}, {1.5, 0.5, 71}, {2, 2, 67}},
    {{0, 1, 72}, {1, 1, 76}, {2, 2, 79}},
    {{0, 2, 80}, {2, 1, 76}, {3, 1, 71}},
}};

// Start time in seconds, with bars counted from 0: bar 9, beat 2.5 is 18 + 1.25 = 19.25 s.
double At(int bar, double beat) { return bar * Bar + beat * Beat; }

const Voice PadVoice{.partials = 6, .tilt = 1.6, .attack = 0.25, .release = 0.35, .detune = 0.1};
const Voice BassVoice{.partials = 10, .tilt = 1.3, .attack = 0.005, .release = 0.08};
// Odd partials only: hollow, like a square wave.
const Voice LeadVoice{.partials = 9, .oddOnly = true, .attack = 0.015, .release = 0.12, .vibrato = 0.15};

// Whole-number modes blend into one clear pitch, like a string's; the uneven ones of the bell give
// it its metallic ring.
const std::vector<double> PluckModes = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
const std::vector<double> BellModes = {1.0, 2.0, 2.76, 4.07, 5.4};

// Holds the whole loop as one buffer that the parts add into. Take moves the buffer out, so it
// comes after the last Add and ends the score's use.
class Score {
public:
    Score() : _out(Silence(Bars * Bar)) {}

    void Add(const Signal& sound, double at, double gain) { Mix(_out, sound, at, gain, true); }
    Signal Take() { return std::move(_out); }

private:
    Signal _out;
};

void Pads(Score& score, int bar, const Chord& chord, double gain) {
    for (int note : chord.pad) score.Add(Note(MidiToHz(note), Bar - 0.2, PadVoice), At(bar, 0), gain);
}

// Either one long note a bar or, when driving, six short ones. The last of these, on beat 3.5,
// jumps up an octave and pushes into the next bar.
void Bass(Score& score, int bar, const Chord& chord, bool driving) {
    const Voice bass = BassVoice;
    const double f = MidiToHz(chord.bass);
    if (!driving) {
        score.Add(Note(f, Bar - 0.3, bass), At(bar, 0), 0.2);
        return;
    }
    for (double beat : {0.0, 1.0, 1.5, 2.0, 3.0, 3.5})
        score.Add(Note(beat == 3.5 ? f * 2 : f, 0.35 * Beat, bass), At(bar, beat), 0.18);
}

// Eight half-beat plucks, an octave above the pad. Index 3 stands for the lowest pad note raised
// by an octave, so Am (57, 60, 64) plays 69, 72, 76, 81, 76, 72, 81, 76.
void Arpeggio(Score& score, int bar, const Chord& chord, double gain) {
    const int order[] = {0, 1, 2, 3, 2, 1, 3, 2};
    for (int i = 0; i < 8; ++i) {
        const int note = order[i] == 3 ? chord.pad[0] + 12 : chord.pad[order[i]];
        score.Add(Strike(MidiToHz(note + 12), PluckModes, 0.18, 0.5), At(bar, i * 0.5), gain);
    }
}

void Melody(Score& score, int bar, const std::vector<Tone>& line, int transpose, double gain) {
    // The 0.04 s taken off separates a note from the next: half a beat sounds for 0.21 s of its
    // 0.25 s.
    for (const Tone& t : line)
        score.Add(Note(MidiToHz(t.note + transpose), t.length * Beat - 0.04, LeadVoice), At(bar, t.beat), gain);
}

void Kick(Score& score, double at, double gain) { score.Add(Sweep(150.0, 48.0, 0.025, 0.12, 0.35), at, gain); }
// Noise for the rattle and a short falling tone at half its gain for the drum's body. The fixed
// seed gives each hit the same noise.
void Snare(Score& score, double at, double gain) {
    score.Add(NoiseBurst(0.5, 0.07, 0.22, 0x5a4eu, true), at, gain);
    score.Add(Sweep(240.0, 180.0, 0.02, 0.04, 0.12), at, gain * 0.5);
}
void Hat(Score& score, double at, double gain) { score.Add(NoiseBurst(0.8, 0.018, 0.06, 0x4a7u, true), at, gain); }

}  // namespace

Signal RaceMusic() {
    Score score;
    for (int bar = 0; bar < Bars; ++bar) {
        const Chord chord = ChordNamed(Progression[bar]);
        // Bar 13, for example, is section 1 and inSection 5, the sixth bar of the first chorus.
        const int section = bar / 8, inSection = bar % 8;
        switch (section) {
            case 0:  // verse: pads, plucked arpeggio, bass on the beat, hats come in halfway
                Pads(score, bar, chord, 0.05);
                Arpeggio(score, bar, chord, 0.05);
                Bass(score, bar, chord, false);
                Kick(score, At(bar, 0), 0.5);
                Kick(score, At(bar, 2), 0.4);
                if (inSection >= 4)
                    for (int e = 0; e < 8; ++e) Hat(score, At(bar, e * 0.5), e % 2 ? 0.05 : 0.09);
                break;
            case 1:  // chorus: the tune over the full band
            case 3:  // and again an octave up, with the arpeggio under it
                Pads(score, bar, chord, 0.04);
                Bass(score, bar, chord, true);
                // The octave-higher repeat is played more softly, 0.1 against 0.13.
                Melody(score, bar, Chorus[inSection], section == 3 ? 12 : 0, section == 3 ? 0.1 : 0.13);
                if (section == 3) Arpeggio(score, bar, chord, 0.035);
                for (double beat : {0.0, 2.0, 2.5}) Kick(score, At(bar, beat), 0.42);
                for (double beat : {1.0, 3.0}) Snare(score, At(bar, beat), 0.3);
                for (int e = 0; e < 8; ++e) Hat(score, At(bar, e * 0.5), e % 2 ? 0.06 : 0.1);
                if (inSection == 0) score.Add(NoiseBurst(0.6, 0.6, 1.8, 0xc4a5u, true), At(bar, 0), 0.08);
                break;
            default:  // breakdown: pads and bells, the kick thins out, a snare roll builds back
                Pads(score, bar, chord, 0.065);
                Bass(score, bar, chord, false);
                score.Add(Strike(MidiToHz(chord.pad[2] + 12), BellModes, 0.5, 1.5), At(bar, 0), 0.07);
                score.Add(Strike(MidiToHz(chord.pad[1] + 12), BellModes, 0.5, 1.5), At(bar, 2), 0.05);
                // One kick a bar for four bars, then none until the chorus returns.
                if (inSection < 4) Kick(score, At(bar, 0), 0.45);
                // Sixteen hits a quarter beat apart swell from 0.05 to 0.05 + 0.017 * 15 = 0.305,
                // about the chorus snare's 0.3, so the roll leads into it without a jump.
                if (inSection == 7)
                    for (int s = 0; s < 16; ++s) Snare(score, At(bar, s * 0.25), 0.05 + 0.017 * s);
                break;
        }
    }
    Signal out = score.Take();
    // Working on the whole mix, not bar by bar, keeps the loudness of the sections relative to
    // each other. Normalizing comes last because saturation changes the peak.
    Saturate(out, 1.3);
    Normalize(out, 0.8);
    return out;
}

}  // namespace SoundGen
