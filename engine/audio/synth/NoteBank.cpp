/*
 * Looks up a note's samples by everything that shapes them, renders them on the first request, and
 * mixes the stored copy in at the note's start.
 */
#include "engine/audio/synth/NoteBank.h"

namespace engine::synth {

void NoteBank::Add(Mix& mix, const Note& note) {
    // The start is left out so repeats share one rendering; a new Note field that affects the
    // sound must be added here.
    const Key key{note.duration,         note.frequency,       note.glideTo,
                  note.amplitude,        note.envelope.attack, note.envelope.decayRate,
                  note.envelope.release, note.vibratoRate,     note.vibratoDepth,
                  note.harmonics};
    auto it = rendered.find(key);
    if (it == rendered.end()) it = rendered.emplace(key, RenderNote(note)).first;
    AddSamples(mix, note.start, it->second);
}

}  // namespace engine::synth
