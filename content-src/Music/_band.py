"""The band every score plays with: drums, bass, chords and a lead, written as one MIDI file.

A score builds a `Song` from sections and saves it:

    song = Song(bpm=150, key="A minor", programs={"bass": 38, "chords": 29, "lead": 80}, seed=3)
    song.section(["Am", "F", "C", "G"], drums=ROCK, bass="R.R.5.R.R.8.5.R.",
                 comp="x.x.x.x.x.x.x.x.", lead="x-x.x-xxx-x.x-x.")
    song.save(sys.argv[1])

Patterns are sixteen steps of one 4/4 bar. Drum patterns map a drum to its steps ("x" loud,
"o" soft); bass steps are "R" root, "3" third, "5" fifth, "8" octave, "-" hold, "." rest; comp
steps are "x" the chord, "-" hold, "." rest; lead steps are "x" a new note, "-" hold, "." rest.
The lead's pitches walk the key's scale from a generator seeded with the song's seed and the bar,
landing on a chord tone on each beat, so every bar of a song has a line of its own. A section's
first bar gets a crash and its last a fill.

Each voice is one track named after it ("drums", "bass", "chords", "lead"), and every track
ends exactly at the end of the last bar: the file is one pass of the loop.
"""
import random

import mido

TICKS = 480  # per beat
STEP = TICKS // 4  # one sixteenth
BAR = 16 * STEP
CHANNELS = {"bass": 0, "chords": 1, "lead": 2, "drums": 9}
VOLUMES = {"bass": 110, "chords": 72, "lead": 118, "drums": 112}  # the mix: chords under the lead
DRUM_NOTES = {"kick": 36, "snare": 38, "clap": 39, "hat": 42, "open": 46, "ride": 51,
              "crash": 49, "tomlow": 45, "tommid": 47, "tomhigh": 50}
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITIES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
             "maj7": (0, 4, 7, 11), "sus": (0, 5, 7), "5": (0, 7, 12)}
SCALES = {"major": (0, 2, 4, 5, 7, 9, 11), "minor": (0, 2, 3, 5, 7, 8, 10)}
FILL = {"snare": "........x.xxx.xx", "tommid": "............x...", "tomlow": "..............x."}
LEAD_RANGE = (62, 86)


def pitch_class(name):
    value = NOTE_NAMES[name[0]]
    if name[1:2] == "#":
        value += 1
    if name[1:2] == "b":
        value -= 1
    return value % 12


def parse_chord(symbol):
    accidental = 1 if symbol[1:2] in ("#", "b") else 0
    root = pitch_class(symbol[: 1 + accidental])
    return root, QUALITIES[symbol[1 + accidental:]]


class Song:
    def __init__(self, bpm, key, programs, seed):
        tonic, mode = key.split()
        self.bpm = bpm
        self.scale = [(pitch_class(tonic) + s) % 12 for s in SCALES[mode]]
        self.programs = programs
        self.seed = seed
        self.events = {voice: [] for voice in CHANNELS}  # (tick, note, velocity, length)
        self.bars = 0
        self.lead_note = 74

    def note(self, voice, tick, note, velocity, length):
        self.events[voice].append((tick, note, velocity, max(1, length)))

    def section(self, chords, drums, bass, comp, lead, bass_octave=36, comp_octave=55,
                lead_rest_bars=()):
        """One bar per chord; `lead_rest_bars` are bars of the section the lead sits out."""
        first = self.bars
        for i, symbol in enumerate(chords):
            start = (first + i) * BAR
            root, quality = parse_chord(symbol)
            last = i == len(chords) - 1
            self.drum_bar(start, drums, crash=i == 0, fill=last)
            self.bass_bar(start, root, quality, bass, bass_octave)
            self.comp_bar(start, root, quality, comp, comp_octave)
            if i not in lead_rest_bars:
                self.lead_bar(start, root, quality, lead, first + i)
        self.bars += len(chords)

    def drum_bar(self, start, pattern, crash, fill):
        steps = dict(pattern)
        if fill:
            for drum, line in FILL.items():
                steps[drum] = steps.get(drum, "." * 16)[:8] + line[8:]
        if crash:
            steps["crash"] = "x" + "." * 15
        for drum, line in steps.items():
            for s, mark in enumerate(line):
                if mark in "xo":
                    velocity = 112 if mark == "x" else 70
                    self.note("drums", start + s * STEP, DRUM_NOTES[drum], velocity, STEP)

    def spans(self, line):
        """(step, length in steps, mark) of every sounding step of a pattern."""
        out = []
        for s, mark in enumerate(line):
            if mark in ".-":
                continue
            length = 1
            while s + length < 16 and line[s + length] == "-":
                length += 1
            out.append((s, length, mark))
        return out

    def bass_bar(self, start, root, quality, line, octave):
        offsets = {"R": 0, "3": quality[1], "5": 7, "8": 12}
        base = octave + (root - octave) % 12
        for s, length, mark in self.spans(line):
            velocity = 104 if s % 4 == 0 else 88
            self.note("bass", start + s * STEP, base + offsets[mark], velocity, length * STEP - 10)

    def comp_bar(self, start, root, quality, line, octave):
        # The chord voiced close above `octave`, its tones inverted into one octave.
        tones = sorted(octave + (root + q - octave) % 12 for q in quality[:3])
        if len(quality) > 3:
            tones.append(octave + (root + quality[3] - octave) % 12 + 12)
        for s, length, _ in self.spans(line):
            velocity = 84 if s % 4 == 0 else 70
            for t in tones:
                self.note("chords", start + s * STEP, t, velocity, length * STEP - 10)

    def lead_bar(self, start, root, quality, line, bar):
        rng = random.Random(self.seed * 1000 + bar)
        chord = {(root + q) % 12 for q in quality}
        scale = [n for n in range(LEAD_RANGE[0], LEAD_RANGE[1] + 1) if n % 12 in self.scale]
        for s, length, _ in self.spans(line):
            index = min(range(len(scale)), key=lambda i: abs(scale[i] - self.lead_note))
            index += rng.choice((-2, -1, -1, 1, 1, 2, 3, -3))
            index = max(0, min(len(scale) - 1, index))
            if s % 4 == 0:  # on the beat: the nearest tone of the chord
                while scale[index] % 12 not in chord and index > 0:
                    index -= 1
            self.lead_note = scale[index]
            velocity = 100 if s % 4 == 0 else 86
            self.note("lead", start + s * STEP, self.lead_note, velocity, length * STEP - 20)

    def save(self, path):
        midi = mido.MidiFile(ticks_per_beat=TICKS)
        end = self.bars * BAR
        for voice, channel in CHANNELS.items():
            track = mido.MidiTrack()
            track.append(mido.MetaMessage("track_name", name=voice, time=0))
            if voice == "drums":
                track.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(self.bpm), time=0))
            else:
                track.append(mido.Message("program_change", channel=channel,
                                          program=self.programs[voice], time=0))
            track.append(mido.Message("control_change", channel=channel, control=7,
                                      value=VOLUMES[voice], time=0))
            messages = []
            for tick, note, velocity, length in self.events[voice]:
                messages.append((tick, 1, note, velocity))
                messages.append((min(tick + length, end), 0, note, 0))
            now = 0
            for tick, on, note, velocity in sorted(messages):
                kind = "note_on" if on else "note_off"
                track.append(mido.Message(kind, channel=channel, note=note, velocity=velocity,
                                          time=tick - now))
                now = tick
            track.append(mido.MetaMessage("end_of_track", time=end - now))
            midi.tracks.append(track)
        midi.save(path)
