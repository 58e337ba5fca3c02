#!/usr/bin/env python3
"""Makes the game's sound clips and caption tables from the text sources beside this file.

Sources (tools/audio/):
  voices.tsv   voice lines: spoken in Mandarin by espeak-ng (speaker "recorded": a recording, kept)
  effects.tsv  sound effects: sox synthesis recipes
  music.txt    music loops: note lists rendered with sox

Output (assets/):
  Audio/<folder>/<name>.ogg   one clip per source row (OGG Vorbis, 22050 Hz, mono)
  Audio/manifest.json         a hash of the source of every clip; a clip is made again only when
                              its source changed (or its file is missing)
  Captions/zh.txt, en.txt     key=value per voice line (Chinese line, English translation)

Only the Python 3 standard library is used; espeak-ng and sox are run as programs. Without them the
captions are still written and the committed clips are left as they are.

Usage: generate.py [--force] [--check] [--only KIND] [--jobs N] [--root DIR]
"""

import argparse
import concurrent.futures
import configparser
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_ROOT = os.path.dirname(os.path.dirname(HERE))

# Bump when a change of the rendering below should make every clip of that kind again.
RENDER_VERSION = {"voice": 3, "voice_en": 1, "effect": 2, "music": 2}

RATE = 22050          # the clips' sample rate
SYNTH_RATE = 44100    # synthesis runs at this rate (sox's pluck needs 44100 or more)
OGG_QUALITY = "3"
MUSIC_RMS = -17.0     # music loudness (dB RMS)
MUSIC_PEAK = -2.0     # and its highest peak (dB)

# Sane lengths in seconds, per kind (checked after generation and by --check).
LENGTH_RANGE = {"voice": (0.5, 10.0), "voice_en": (0.5, 10.0), "effect": (0.05, 3.0), "music": (20.0, 40.0)}

# Speaking voices: espeak-ng variant, speed (words per minute), pitch (0-99), amplitude.
# The speeds are calm on purpose: the listeners are small children.
SPEAKERS = {
    "narrator": {"variant": "f3", "speed": 132, "pitch": 55, "amplitude": 120},
    "mascot": {"variant": "f4", "speed": 138, "pitch": 78, "amplitude": 120},
    "tooth": {"variant": "f2", "speed": 126, "pitch": 66, "amplitude": 120},
}

# The speaker of a line read by a person: its clip in assets/Audio is a recording, never made again.
RECORDED = "recorded"

# The sox treatment of every Mandarin line after the synthesiser: rumble off, some body in the low mids,
# the buzzy top of the formant synthesis taken down, a gentle level-evening compander and a small, dry
# room, so that the voice sounds warmer and less like a machine. Applied after the silence is trimmed.
VOICE_WARMTH = [
    "gain", "-6", "highpass", "80", "equalizer", "220", "1.0q", "+3", "equalizer", "3200", "1.5q", "-3",
    "treble", "-5", "5000", "lowpass", "7000",
    "compand", "0.01,0.25", "6:-70,-60,-40,-30,-20,-16,0,-10", "-3", "-90", "0.05",
    "reverb", "12", "40", "35", "100", "4", "0",
]

# Tone numbers of espeak-ng's Mandarin tone marks (in its -x phoneme output); the others are light.
ESPEAK_TONES = {"55": 1, "35": 2, "214": 3, "21": 3, "51": 4}
# Characters espeak-ng reads light that carry a fourth tone underneath (一个 is yí ge).
UNDERLYING_TONE = {"个": 4}
CHINESE_NUMERALS = set("零一二三四五六七八九十百千万两")

# Mandarin voices, best first: "cmn-latn-pinyin" reads the dictionary's pinyin as pinyin; the plain
# "cmn" of some espeak-ng releases reads it as English letters and digits.
MANDARIN_VOICES = ("cmn-latn-pinyin", "cmn")

FOLDERS = {"BGM", "Effect", "Voice", "Voices"}
# Where the English reading of a voice line goes (the same name, the folder with this suffix).
ENGLISH_SUFFIX = "English"

# The English voice: Festival with the HTS voice of CMU's "slt" speaker (Debian: festival,
# festvox-us-slt-hts), the most natural English voice Debian ships. Per speaker: a tempo (sox, pitch kept;
# under 1 is calmer) and a pitch shift in cents for the mascot's younger sound.
FESTIVAL_VOICE = "voice_cmu_us_slt_arctic_hts"
ENGLISH_SPEAKERS = {
    "narrator": {"tempo": 0.92, "pitch": 0},
    "mascot": {"tempo": 0.95, "pitch": 250},
    "tooth": {"tempo": 0.9, "pitch": 120},
}

# sox effects a recipe may use; anything else (in particular effects that read or write files) is refused.
SOX_EFFECTS = {
    "synth", "fade", "vol", "gain", "pad", "trim", "lowpass", "highpass", "bandpass", "bandreject",
    "band", "reverb", "echo", "echos", "tremolo", "overdrive", "pitch", "bend", "speed", "tempo",
    "chorus", "flanger", "phaser", "repeat", "reverse", "bass", "treble", "equalizer", "compand",
    "norm", "dcshift", "sinc", "contrast", "allpass", "delay", "silence",
}
SYNTH_WORDS = {
    "sine", "square", "triangle", "sawtooth", "trapezium", "exp", "noise", "whitenoise", "tpdfnoise",
    "pinknoise", "brownnoise", "pluck", "create", "mix", "amod", "fmod",
}


class SourceError(Exception):
    pass


# ---------------------------------------------------------------------------------------------------
# Names and tables


def check_name(name, where):
    """A clip name becomes a file name as it is: refuse anything that could leave its folder."""
    if not name or name.strip() != name:
        raise SourceError(f"{where}: empty name or name with surrounding spaces: {name!r}")
    if "/" in name or "\\" in name or ".." in name or name.startswith("."):
        raise SourceError(f"{where}: name may not contain '/', '\\' or '..', nor start with '.': {name!r}")
    if any(ord(c) < 32 or c in '=\t"' for c in name):
        raise SourceError(f"{where}: name has a control character, '=', tab or quote: {name!r}")
    if len(name.encode("utf-8")) > 200:
        raise SourceError(f"{where}: name too long: {name!r}")


def check_folder(folder, where):
    if folder not in FOLDERS:
        raise SourceError(f"{where}: folder must be one of {sorted(FOLDERS)}, not {folder!r}")


def read_tsv(path, columns, optional=()):
    """Rows of a tab-separated table with a header line; '#' lines and empty lines are skipped."""
    rows = []
    header = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n").rstrip("\r")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            cells = line.split("\t")
            where = f"{os.path.basename(path)}:{number}"
            if header is None:
                header = cells
                missing = [c for c in columns if c not in header]
                unknown = [c for c in header if c not in columns and c not in optional]
                if missing or unknown:
                    raise SourceError(f"{where}: header needs {columns} (+ {list(optional)}), got {header}")
                continue
            if len(cells) > len(header):
                raise SourceError(f"{where}: {len(cells)} cells, the header has {len(header)}")
            row = {c: "" for c in header}
            row.update(zip(header, (c.strip() for c in cells)))
            for c in columns:
                if not row.get(c):
                    raise SourceError(f"{where}: column {c!r} is empty")
            row["_where"] = where
            rows.append(row)
    return rows


def load_voices(path):
    clips = []
    for row in read_tsv(path, ["name", "folder", "zh", "en", "speaker"], optional=["say"]):
        where = row["_where"]
        check_name(row["name"], where)
        check_folder(row["folder"], where)
        if row["speaker"] not in SPEAKERS and row["speaker"] != RECORDED:
            raise SourceError(f"{where}: speaker must be one of {sorted(SPEAKERS) + [RECORDED]}")
        for column in ("zh", "en"):
            if "=" in row[column]:
                raise SourceError(f"{where}: no '=' allowed in the {column} line (caption format)")
        source = {"zh": row["zh"], "say": row.get("say") or row["zh"], "speaker": row["speaker"]}
        clips.append(Clip("voice", row["folder"], row["name"], source, where, extra=row))
        if row["speaker"] != RECORDED:
            english = {"en": row["en"], "speaker": row["speaker"]}
            clips.append(Clip("voice_en", row["folder"] + ENGLISH_SUFFIX, row["name"], english, where))
    return clips


def parse_recipe(recipe, where):
    """'layer & layer | post': each layer is a list of sox effect arguments after 'sox -n out.wav'."""
    parts = recipe.split("|")
    if len(parts) > 2:
        raise SourceError(f"{where}: at most one '|' (before the effects applied to the mix)")
    layers = [shlex.split(layer) for layer in parts[0].split("&")]
    post = shlex.split(parts[1]) if len(parts) == 2 else []
    for args in layers + [post]:
        for token in args:
            if "/" in token or "\\" in token or token.startswith("-") and \
                    not re.fullmatch(r"-[0-9.]+[a-z%]*|-[st]", token):
                raise SourceError(f"{where}: token {token!r} is not allowed in a recipe")
            if re.fullmatch(r"[a-z]+", token) and token not in SOX_EFFECTS and token not in SYNTH_WORDS \
                    and not re.fullmatch(r"[qhtlp]", token):
                raise SourceError(f"{where}: {token!r} is not an allowed sox effect or synth word")
    for args in layers:
        if not args or args[0] != "synth":
            raise SourceError(f"{where}: every layer starts with 'synth'")
    return layers, post


def load_effects(path):
    clips = []
    for row in read_tsv(path, ["name", "folder", "loop", "peak", "recipe", "description"]):
        where = row["_where"]
        check_name(row["name"], where)
        check_folder(row["folder"], where)
        if row["loop"] not in ("yes", "no"):
            raise SourceError(f"{where}: loop is 'yes' or 'no'")
        try:
            peak = float(row["peak"])
        except ValueError:
            raise SourceError(f"{where}: peak is a level in dB, such as -3") from None
        if not -30 <= peak <= 0:
            raise SourceError(f"{where}: peak must lie between -30 and 0 dB")
        layers, post = parse_recipe(row["recipe"], where)
        source = {"layers": layers, "post": post, "loop": row["loop"] == "yes", "peak": peak}
        clips.append(Clip("effect", row["folder"], row["name"], source, where))
    return clips


# ---------------------------------------------------------------------------------------------------
# Music: note lists

NOTE_RE = re.compile(r"^([A-G])([#b]?)(-?[0-9])$")
SEMITONE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
DRUMS = {"k", "s", "h", "o", "t"}


def note_freq(note, where):
    m = NOTE_RE.match(note)
    if not m:
        raise SourceError(f"{where}: {note!r} is not a note (such as C5, F#4, Bb3)")
    semis = SEMITONE[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)] + 12 * (int(m.group(3)) - 4)
    return 440.0 * 2 ** (semis / 12)


def expand_repeats(text, where):
    """'[a b]x3' -> 'a b a b a b' (no nesting needed)."""
    def repl(m):
        return " ".join([m.group(1)] * int(m.group(2)))
    out = re.sub(r"\[([^\[\]]*)\]x([0-9]+)", repl, text)
    if "[" in out or "]" in out:
        raise SourceError(f"{where}: unbalanced '[...]xN'")
    return out


def parse_notes(text, drums, where):
    """Tokens 'C5', 'C5/2' (half a beat), 'C5*2' (two beats), 'C4+E4+G4*4' (a chord), 'r' (rest);
    with drums: k (kick), s (snare), h (hat), o (open hat), t (tom). '|' bar lines are ignored."""
    events = []
    for token in expand_repeats(text, where).split():
        if token == "|":
            continue
        m = re.fullmatch(r"([^*/]+)((?:[*/][0-9.]+)*)", token)
        if not m:
            raise SourceError(f"{where}: bad note token {token!r}")
        beats = 1.0
        for op, value in re.findall(r"([*/])([0-9.]+)", m.group(2)):
            beats = beats * float(value) if op == "*" else beats / float(value)
        what = m.group(1)
        if what == "r":
            events.append((None, beats))
        elif drums:
            if what not in DRUMS:
                raise SourceError(f"{where}: drum token must be one of {sorted(DRUMS)} or r, not {what!r}")
            events.append((what, beats))
        else:
            events.append((tuple(note_freq(n, where) for n in what.split("+")), beats))
    return events


def load_music(path):
    parser = configparser.ConfigParser(interpolation=None, delimiters=("=",), comment_prefixes=("#",))
    parser.optionxform = str
    with open(path, encoding="utf-8") as f:
        parser.read_file(f)
    clips = []
    for name in parser.sections():
        sec = parser[name]
        where = f"{os.path.basename(path)} [{name}]"
        check_name(name, where)
        folder = sec.get("folder", "BGM")
        check_folder(folder, where)
        try:
            bpm = float(sec["bpm"])
        except (KeyError, ValueError):
            raise SourceError(f"{where}: bpm missing or not a number") from None
        form = sec.get("form", "").split()
        if not form:
            raise SourceError(f"{where}: form missing")
        layer_names = sorted({key.split(".")[0] for key in sec if "." in key})
        layers = []
        for layer in layer_names:
            instrument = sec.get(f"{layer}.instrument")
            if instrument not in INSTRUMENTS:
                raise SourceError(f"{where}: {layer}.instrument must be one of {sorted(INSTRUMENTS)}")
            gain = float(sec.get(f"{layer}.gain", "0"))
            phrases = {}
            for phrase in set(form):
                text = sec.get(f"{layer}.{phrase}", sec.get(f"{layer}.*"))
                if text is None:
                    raise SourceError(f"{where}: {layer}.{phrase} (or {layer}.*) missing")
                phrases[phrase] = parse_notes(text, instrument == "drums", f"{where} {layer}.{phrase}")
            layers.append({"layer": layer, "instrument": instrument, "gain": gain, "phrases": phrases})
        # Every layer of a phrase lasts the same number of beats.
        for phrase in set(form):
            lengths = {l["layer"]: sum(b for _, b in l["phrases"][phrase]) for l in layers}
            if len(set(round(v, 6) for v in lengths.values())) != 1:
                raise SourceError(f"{where}: phrase {phrase} has layers of different lengths (beats): {lengths}")
        total_beats = sum(sum(b for _, b in layers[0]["phrases"][p]) for p in form)
        seconds = total_beats * 60.0 / bpm
        lo, hi = LENGTH_RANGE["music"]
        if not lo <= seconds <= hi:
            raise SourceError(f"{where}: {seconds:.1f} s long; music loops last {lo:g} to {hi:g} s")
        source = {
            "bpm": bpm,
            "form": form,
            "reverb": sec.get("reverb", "30 50 60"),
            "layers": [{"layer": l["layer"], "instrument": l["instrument"], "gain": l["gain"],
                        "phrases": {p: [[list(w) if isinstance(w, tuple) else w, b] for w, b in ev]
                                    for p, ev in sorted(l["phrases"].items())}} for l in layers],
            "instruments": {l["instrument"]: INSTRUMENTS_VERSION for l in layers},
        }
        clips.append(Clip("music", folder, name, source, where))
    return clips


def _f(x):
    return f"{x:.3f}"


def inst_pluck(freqs, sec):
    ring = min(sec, 1.6)
    return ["synth", _f(ring), "pluck", _f(freqs[0]), "lowpass", "3200", "fade", "0", _f(ring), _f(ring * 0.3)]


def inst_marimba(freqs, sec):
    ring = min(sec, 0.7)
    return ["synth", _f(ring), "sine", _f(freqs[0]), "synth", _f(ring), "sine", "mix", _f(freqs[0] * 4),
            "fade", "l", "0.003", _f(ring), _f(ring - 0.003)]


def inst_bell(freqs, sec):
    ring = min(max(sec, 0.4), 1.2)
    return ["synth", _f(ring), "sine", _f(freqs[0]), "synth", _f(ring), "sine", "mix", _f(freqs[0] * 2.01),
            "fade", "l", "0.002", _f(ring), _f(ring - 0.002)]


def inst_lead(freqs, sec):
    return ["synth", _f(sec), "square", _f(freqs[0]), "lowpass", "1800", "fade", "h", "0.01", _f(sec),
            _f(min(0.08, sec * 0.4))]


def inst_saw(freqs, sec):
    return ["synth", _f(sec), "sawtooth", _f(freqs[0]), "lowpass", "2200", "lowpass", "2200", "fade", "h",
            "0.01", _f(sec), _f(min(0.08, sec * 0.4))]


def inst_bass(freqs, sec):
    return ["synth", _f(sec), "triangle", _f(freqs[0]), "fade", "h", "0.005", _f(sec), _f(min(0.05, sec * 0.3))]


def inst_softbass(freqs, sec):
    return ["synth", _f(sec), "sine", _f(freqs[0]), "synth", _f(sec), "sine", "mix", _f(freqs[0] * 2),
            "fade", "h", "0.02", _f(sec), _f(min(0.15, sec * 0.4))]


def inst_pad(freqs, sec):
    args = ["synth", _f(sec), "triangle", _f(freqs[0])]
    for f in freqs[1:]:
        args += ["synth", _f(sec), "triangle", "mix", _f(f)]
    return args + ["lowpass", "1200", "fade", "h", _f(min(0.3, sec / 3)), _f(sec), _f(min(0.4, sec / 3))]


DRUM_SOUNDS = {
    "k": ["synth", "0.14", "sine", "150-45", "fade", "q", "0.002", "0.14", "0.12"],
    "s": ["synth", "0.13", "pinknoise", "highpass", "900", "synth", "0.13", "sine", "mix", "210-160",
          "fade", "0", "0.13", "0.12", "vol", "0.6"],
    "h": ["synth", "0.04", "whitenoise", "highpass", "7000", "fade", "0", "0.04", "0.035", "vol", "0.35"],
    "o": ["synth", "0.2", "whitenoise", "highpass", "6000", "fade", "0", "0.2", "0.18", "vol", "0.3"],
    "t": ["synth", "0.3", "sine", "115-70", "fade", "q", "0.002", "0.3", "0.27"],
}


def inst_drums(what, sec):
    return list(DRUM_SOUNDS[what])


INSTRUMENTS = {
    "pluck": inst_pluck, "marimba": inst_marimba, "bell": inst_bell, "lead": inst_lead, "saw": inst_saw,
    "bass": inst_bass, "softbass": inst_softbass, "pad": inst_pad, "drums": inst_drums,
}
INSTRUMENTS_VERSION = 2


# ---------------------------------------------------------------------------------------------------
# Clips


class Clip:
    def __init__(self, kind, folder, name, source, where, extra=None):
        self.kind, self.folder, self.name, self.source, self.where = kind, folder, name, source, where
        self.extra = extra or {}

    @property
    def key(self):
        return f"{self.folder}/{self.name}.ogg"

    def digest(self):
        blob = json.dumps({"kind": self.kind, "version": RENDER_VERSION[self.kind], "source": self.source,
                           "speakers": [SPEAKERS, VOICE_WARMTH] if self.kind == "voice" else
                           [FESTIVAL_VOICE, ENGLISH_SPEAKERS] if self.kind == "voice_en" else None, "rate": [RATE, SYNTH_RATE],
                           "quality": OGG_QUALITY,
                           "music_level": [MUSIC_RMS, MUSIC_PEAK] if self.kind == "music" else None}, ensure_ascii=False, sort_keys=True)
        return hashlib.sha256(blob.encode("utf-8")).hexdigest()


class Tools:
    def __init__(self, sox, espeak):
        self.sox, self.espeak = sox, espeak
        self.clipped = []
        self.mandarin = None
        self.tones = {}  # character -> tone, as espeak-ng reads it alone
        self.text2wave = shutil.which("text2wave")
        if espeak:
            listing = run([espeak, "--voices=cmn"], capture=True).stdout
            names = set(re.findall(r"^\s*\d+\s+(\S+)", listing, re.M))
            self.mandarin = next((v for v in MANDARIN_VOICES if v in names), None)

    def sox_run(self, args):
        result = run([self.sox, "-R", "--no-show-progress"] + args)
        clipped = re.findall(r"clipped (\d+) samples", result.stderr)
        if clipped:
            self.clipped.append((sum(int(n) for n in clipped), " ".join(args)[:200]))


def run(cmd, capture=False, stdin=None):
    result = subprocess.run(cmd, input=stdin, capture_output=True, text=True, encoding="utf-8")
    if result.returncode != 0:
        shown = " ".join(shlex.quote(c) for c in cmd)
        if len(shown) > 600:
            shown = shown[:600] + " ..."
        raise RuntimeError(f"command failed ({result.returncode}): {shown}\n{result.stderr.strip()}")
    return result


def sox_stat(tools, path):
    """(seconds, peak amplitude 0..1) of an audio file."""
    out = subprocess.run([tools.sox, path, "-n", "stat"], capture_output=True, text=True).stderr
    seconds = float(re.search(r"Length \(seconds\):\s*([0-9.]+)", out).group(1))
    peak = max(abs(float(re.search(r"Maximum amplitude:\s*(-?[0-9.]+)", out).group(1))),
               abs(float(re.search(r"Minimum amplitude:\s*(-?[0-9.]+)", out).group(1))))
    return seconds, peak


def sox_levels(tools, path):
    """(peak dB, RMS dB) of an audio file."""
    out = subprocess.run([tools.sox, path, "-n", "stats"], capture_output=True, text=True).stderr
    peak = float(re.search(r"Pk lev dB\s+(-?[0-9.]+)", out).group(1))
    rms = float(re.search(r"RMS lev dB\s+(-?[0-9.]+)", out).group(1))
    return peak, rms


def soxi_seconds(path):
    out = subprocess.run(["soxi", "-D", path], capture_output=True, text=True)
    if out.returncode != 0:
        raise RuntimeError(f"soxi cannot read {path}: {out.stderr.strip()}")
    return float(out.stdout.strip())


def encode(tools, wav, out, extra=()):
    tools.sox_run([wav, "-r", str(RATE), "-c", "1", "-C", OGG_QUALITY, "--comment", "", out] + list(extra))


def is_han(ch):
    return "\u4e00" <= ch <= "\u9fff"


def tone_sandhi(text, tone_of):
    """The tones of 一 and 不 in context, which espeak-ng leaves at their citation tones (yī, bù):
    一 becomes yí before a fourth tone and yì before the others, stays yī counting (第一, 十一, 一二)
    and at the end of a phrase, and is light between a doubled verb (点一点); 不 becomes bú before a
    fourth tone. The changed ones are written in tone-numbered pinyin, which the Mandarin voice reads."""
    out = []
    for i, ch in enumerate(text):
        if ch not in "一不":
            out.append(ch)
            continue
        prev = text[i - 1] if i > 0 else ""
        nxt = text[i + 1] if i + 1 < len(text) else ""
        if not is_han(nxt):
            out.append(ch)  # the end of a phrase: citation tone
            continue
        if ch == "一":
            if prev in CHINESE_NUMERALS or prev == "第" or nxt in CHINESE_NUMERALS:
                out.append(ch)
            elif prev == nxt:
                out.append("yi5")
            else:
                tone = UNDERLYING_TONE.get(nxt) or tone_of(nxt)
                out.append("yi2" if tone == 4 else "yi4" if tone in (1, 2, 3) else ch)
        else:
            tone = UNDERLYING_TONE.get(nxt) or tone_of(nxt)
            out.append("bu2" if tone == 4 else ch)
    return "".join(out)


def espeak_tone(tools, voice, ch):
    """The tone espeak-ng gives a character on its own: 1 to 4, or 0 when light or unknown."""
    if ch not in tools.tones:
        phonemes = run([tools.espeak, "-q", "-x", "-v", voice, "--stdin"], capture=True, stdin=ch).stdout
        marks = re.findall(r"([0-9]{2,3})[A-Za-z@]*_", phonemes)  # the tone follows the vowel: j'iA51N_
        tools.tones[ch] = ESPEAK_TONES.get(marks[0], 0) if marks else 0
    return tools.tones[ch]


def render_voice(tools, clip, tmp, out):
    if not tools.mandarin:
        raise RuntimeError("espeak-ng has no Mandarin voice (cmn)")
    sp = SPEAKERS[clip.source["speaker"]]
    voice = f"{tools.mandarin}+{sp['variant']}"
    text = tone_sandhi(clip.source["say"], lambda ch: espeak_tone(tools, voice, ch))
    phonemes = run([tools.espeak, "-q", "-x", "-v", voice, "--stdin"], capture=True, stdin=text).stdout
    if "(en)" in phonemes:
        raise RuntimeError(f"{clip.where}: espeak-ng reads part of the line as English: {phonemes.strip()}")
    raw = os.path.join(tmp, "raw.wav")
    run([tools.espeak, "-v", voice, "-s", str(sp["speed"]), "-p", str(sp["pitch"]), "-a", str(sp["amplitude"]),
         "-w", raw, "--stdin"], stdin=text)
    seconds, peak = sox_stat(tools, raw)
    if seconds < 0.3 or peak < 0.05:
        raise RuntimeError(f"{clip.where}: espeak-ng gave no speech ({seconds:.2f} s, peak {peak:.3f})")
    encode(tools, raw, out, ["silence", "1", "0.01", "0.2%", "reverse", "silence", "1", "0.01", "0.2%", "reverse",
                             "pad", "0.05", "0.2"] + VOICE_WARMTH + ["gain", "-n", "-2"])


def render_english_voice(tools, clip, tmp, out):
    if not tools.text2wave:
        raise RuntimeError("text2wave (festival) not found; install festival and festvox-us-slt-hts")
    sp = ENGLISH_SPEAKERS[clip.source["speaker"]]
    text = os.path.join(tmp, "line.txt")
    with open(text, "w", encoding="utf-8") as f:
        f.write(clip.source["en"] + "\n")
    raw = os.path.join(tmp, "raw.wav")
    run([tools.text2wave, "-eval", f"({FESTIVAL_VOICE})", "-o", raw, text])
    seconds, peak = sox_stat(tools, raw)
    if seconds < 0.3 or peak < 0.05:
        raise RuntimeError(f"{clip.where}: festival gave no speech ({seconds:.2f} s, peak {peak:.3f})")
    pitch = (["pitch", str(sp["pitch"])] if sp["pitch"] else []) + ["tempo", "-s", _f(sp["tempo"])]
    encode(tools, raw, out, ["silence", "1", "0.01", "0.2%", "reverse", "silence", "1", "0.01", "0.2%", "reverse",
                             "pad", "0.05", "0.2", "gain", "-6"] + pitch + ["equalizer", "220", "1.0q", "+2",
                             "reverb", "10", "40", "30", "100", "3", "0", "gain", "-n", "-2"])


def loop_wrap(tools, wav, tmp, tail_seconds, name):
    """Folds the last tail_seconds of a sound into its start, so that it loops without a seam."""
    total = soxi_seconds(wav)
    body_len = total - tail_seconds
    body = os.path.join(tmp, f"{name}-body.wav")
    tail = os.path.join(tmp, f"{name}-tail.wav")
    out = os.path.join(tmp, f"{name}-loop.wav")
    tools.sox_run([wav, "-b", "32", body, "trim", "0", _f(body_len)])
    tools.sox_run([wav, "-b", "32", tail, "trim", _f(body_len)])
    tools.sox_run(["-m", "-v", "0.5", body, "-v", "0.5", tail, "-b", "32", out])
    return out


def loop_crossfade(tools, wav, tmp, overlap):
    """A loop from a sound of length L: the result lasts L - overlap; its start blends the sound's
    start (fading in) with its end (fading out), so the end runs on into the start."""
    total = soxi_seconds(wav)
    length = total - overlap
    head = os.path.join(tmp, "head.wav")
    tail = os.path.join(tmp, "tail.wav")
    mid = os.path.join(tmp, "mid.wav")
    joined = os.path.join(tmp, "joined.wav")
    out = os.path.join(tmp, "loop.wav")
    tools.sox_run([wav, "-b", "32", head, "trim", "0", _f(overlap), "fade", "t", _f(overlap), "vol", "0.5"])
    tools.sox_run([wav, "-b", "32", tail, "trim", _f(length), "fade", "t", "0", _f(overlap), _f(overlap), "vol", "0.5"])
    tools.sox_run([wav, "-b", "32", mid, "trim", _f(overlap), _f(length - overlap), "vol", "0.5"])
    tools.sox_run(["-m", "-v", "1", head, "-v", "1", tail, "-b", "32", joined])
    tools.sox_run([joined, mid, "-b", "32", out])
    return out


def with_headroom(args):
    """Inserts 'gain -6' after the synth part of every ':'-separated chain: sox works in fixed point
    and clips at full scale, so filters and sums after a full-scale synth need room to overshoot."""
    out = []
    chain = []
    for token in args + [":"]:
        if token != ":":
            chain.append(token)
            continue
        at = len(chain)
        in_synth = False
        for i, t in enumerate(chain):
            if t == "synth":
                in_synth = True
            elif in_synth and t in SOX_EFFECTS:
                at = i
                break
        out += chain[:at] + ["gain", "-6"] + chain[at:] + [":"]
        chain = []
    return out[:-1]


def render_effect(tools, clip, tmp, out):
    layers = []
    for i, args in enumerate(clip.source["layers"]):
        path = os.path.join(tmp, f"layer{i}.wav")
        tools.sox_run(["-r", str(SYNTH_RATE), "-c", "1", "-n", "-b", "32", path] + with_headroom(args))
        layers.append(path)
    mixed = os.path.join(tmp, "mix.wav")
    if len(layers) == 1:
        shutil.copyfile(layers[0], mixed)
    else:
        # Equal weights (sox -m scales each by 1/n); the level is set by the normalisation at the end.
        tools.sox_run(["-m"] + layers + ["-b", "32", mixed])
    if clip.source["post"]:
        posted = os.path.join(tmp, "post.wav")
        tools.sox_run([mixed, "-b", "32", posted, "gain", "-6"] + clip.source["post"])
        mixed = posted
    if clip.source["loop"]:
        total = soxi_seconds(mixed)
        mixed = loop_crossfade(tools, mixed, tmp, min(0.12, total / 4))
        encode(tools, mixed, out, ["gain", "-n", _f(clip.source["peak"])])
    else:
        encode(tools, mixed, out, ["fade", "0", "-0", "0.006", "gain", "-n", _f(clip.source["peak"])])


def render_music(tools, clip, tmp, out):
    src = clip.source
    seconds_per_beat = 60.0 / src["bpm"]
    stems = []
    for layer in src["layers"]:
        inst = INSTRUMENTS[layer["instrument"]]
        chains = []
        beat = 0.0
        for phrase in src["form"]:
            for what, beats in layer["phrases"][phrase]:
                start = round(beat * seconds_per_beat * SYNTH_RATE)
                beat += beats
                samples = round(beat * seconds_per_beat * SYNTH_RATE) - start
                if samples <= 0:
                    continue
                sec = samples / SYNTH_RATE
                if what is None:
                    args = ["synth", f"{samples}s", "sine", "1", "vol", "0"]
                else:
                    args = with_headroom(inst(what if layer["instrument"] == "drums" else tuple(what), sec))
                chains.append(args + ["pad", "0", f"{samples}s", "trim", "0", f"{samples}s"])
        cmd = ["-r", str(SYNTH_RATE), "-c", "1", "-n", "-b", "32", os.path.join(tmp, f"{layer['layer']}.wav")]
        for i, args in enumerate(chains):
            cmd += ([":"] if i else []) + args
        tools.sox_run(cmd)
        stems.append((os.path.join(tmp, f"{layer['layer']}.wav"), layer["gain"]))
    mixed = os.path.join(tmp, "mix.wav")
    weights = [10 ** (gain / 20) for _, gain in stems]
    cmd = ["-m"]
    for (path, _), weight in zip(stems, weights):
        cmd += ["-v", f"{weight / sum(weights):.4f}", path]
    tools.sox_run(cmd + ["-b", "32", mixed])
    # Reverb with room for its tail, then the tail folded into the start: a seamless loop.
    wet = os.path.join(tmp, "wet.wav")
    tools.sox_run([mixed, "-b", "32", wet, "gain", "-6", "pad", "0", "2.5", "reverb"] + src["reverb"].split())
    looped = loop_wrap(tools, wet, tmp, 2.5, "music")
    # Even loudness across the loops: RMS at MUSIC_RMS dB, unless the peak would pass MUSIC_PEAK dB.
    peak, rms = sox_levels(tools, looped)
    encode(tools, looped, out, ["gain", _f(min(MUSIC_RMS - rms, MUSIC_PEAK - peak))])


RENDER = {"voice": render_voice, "voice_en": render_english_voice, "effect": render_effect,
          "music": render_music}


# ---------------------------------------------------------------------------------------------------
# Captions


def caption_text(clips, column):
    lines = []
    for clip in clips:
        if clip.kind != "voice":
            continue  # the English readings share the lines' captions
        value = clip.extra[column]
        if "\n" in value or "\r" in value or "=" in value:
            raise SourceError(f"{clip.where}: caption value has a line break or '='")
        lines.append(f"{clip.name}={value}")
    return "\n".join(lines) + "\n"


def write_if_changed(path, text):
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    if old == text:
        return False
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return True


# ---------------------------------------------------------------------------------------------------


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--root", default=DEFAULT_ROOT, help="project root (default: two levels above this file)")
    ap.add_argument("--sources", default=HERE, help="folder of voices.tsv, effects.tsv and music.txt")
    ap.add_argument("--force", action="store_true", help="make every clip again")
    ap.add_argument("--check", action="store_true", help="only check the clips: present, readable, sane length")
    ap.add_argument("--only", choices=["voice", "voice_en", "effect", "music"], action="append",
                    help="limit making to one kind (may be repeated)")
    ap.add_argument("--jobs", type=int, default=max(1, min(8, os.cpu_count() or 1)))
    ap.add_argument("--sox", default=shutil.which("sox"))
    ap.add_argument("--espeak", default=shutil.which("espeak-ng"))
    opts = ap.parse_args()

    audio_dir = os.path.join(opts.root, "assets", "Audio")
    captions_dir = os.path.join(opts.root, "assets", "Captions")
    manifest_path = os.path.join(audio_dir, "manifest.json")

    try:
        voices = load_voices(os.path.join(opts.sources, "voices.tsv"))
        clips = voices + load_effects(os.path.join(opts.sources, "effects.tsv")) + \
            load_music(os.path.join(opts.sources, "music.txt"))
    except (SourceError, OSError, configparser.Error) as e:
        print(f"audio: source error: {e}", file=sys.stderr)
        return 2

    seen = {}
    for clip in clips:
        if clip.key in seen:
            print(f"audio: {clip.where}: {clip.key} is also made by {seen[clip.key]}", file=sys.stderr)
            return 2
        seen[clip.key] = clip.where

    if opts.check:
        return check(clips, audio_dir, captions=(voices, captions_dir))

    # Captions need no tools.
    for lang, column in (("zh", "zh"), ("en", "en")):
        if write_if_changed(os.path.join(captions_dir, f"{lang}.txt"), caption_text(voices, column)):
            print(f"audio: wrote Captions/{lang}.txt")

    if not opts.sox or not opts.espeak or not shutil.which("soxi"):
        print("audio: sox, soxi or espeak-ng not found; skipping the clips (the committed ones stay)")
        return 0
    tools = Tools(opts.sox, opts.espeak)

    manifest = {"clips": {}}
    if os.path.exists(manifest_path):
        with open(manifest_path, encoding="utf-8") as f:
            manifest = json.load(f)
    entries = manifest.get("clips", {})

    todo = []
    for clip in clips:
        if opts.only and clip.kind not in opts.only:
            continue
        path = os.path.join(audio_dir, clip.key)
        entry = entries.get(clip.key)
        if clip.kind == "voice" and clip.source["speaker"] == RECORDED:
            if not os.path.exists(path):
                print(f"audio: {clip.where}: the recording {clip.key} is missing", file=sys.stderr)
                return 1
            entries[clip.key] = {"hash": clip.digest(), "seconds": round(soxi_seconds(path), 2), "recorded": True}
            continue
        if opts.force or not entry or entry.get("hash") != clip.digest() or not os.path.exists(path):
            todo.append(clip)

    # Clips the generator made earlier whose source row is gone.
    removed = 0
    for key in sorted(set(entries) - set(seen)):
        path = os.path.join(audio_dir, key)
        if os.path.exists(path):
            os.remove(path)
        del entries[key]
        removed += 1
        print(f"audio: removed {key} (no source any more)")

    def make(clip):
        path = os.path.join(audio_dir, clip.key)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with tempfile.TemporaryDirectory(prefix="audio-") as tmp:
            out = os.path.join(tmp, "out.ogg")
            RENDER[clip.kind](tools, clip, tmp, out)
            seconds = soxi_seconds(out)
            shutil.move(out, path + ".part")
            os.replace(path + ".part", path)
        return clip, seconds

    failures = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=opts.jobs) as pool:
        futures = [pool.submit(make, clip) for clip in todo]
        for future in concurrent.futures.as_completed(futures):
            try:
                clip, seconds = future.result()
            except Exception as e:  # report every failure, keep the others
                failures += 1
                print(f"audio: {e}", file=sys.stderr)
                continue
            entries[clip.key] = {"hash": clip.digest(), "seconds": round(seconds, 2)}
            print(f"audio: made {clip.key} ({seconds:.2f} s)")

    for count, args in tools.clipped:
        print(f"audio: warning: sox clipped {count} samples in: {args}", file=sys.stderr)

    manifest = {"about": "Made by tools/audio/generate.py; hash = source of the clip.",
                "clips": dict(sorted(entries.items()))}
    write_if_changed(manifest_path, json.dumps(manifest, ensure_ascii=False, indent=1, sort_keys=False) + "\n")
    print(f"audio: {len(todo) - failures} made, {len(clips) - len(todo)} up to date, {removed} removed, "
          f"{failures} failed")
    if failures:
        return 1
    return check(clips, audio_dir, quiet=True)


def check(clips, audio_dir, quiet=False, captions=None):
    bad = 0
    if captions:
        voices, captions_dir = captions
        for lang in ("zh", "en"):
            path = os.path.join(captions_dir, f"{lang}.txt")
            text = open(path, encoding="utf-8").read() if os.path.exists(path) else None
            if text != caption_text(voices, lang):
                print(f"audio: Captions/{lang}.txt is missing or differs from voices.tsv", file=sys.stderr)
                bad += 1
    if not shutil.which("soxi"):
        print("audio: soxi not found; cannot check the clips")
        return 1 if bad else 0
    total = 0
    for clip in clips:
        path = os.path.join(audio_dir, clip.key)
        if not os.path.exists(path):
            print(f"audio: missing {clip.key}", file=sys.stderr)
            bad += 1
            continue
        total += os.path.getsize(path)
        try:
            seconds = soxi_seconds(path)
        except RuntimeError as e:
            print(f"audio: {e}", file=sys.stderr)
            bad += 1
            continue
        lo, hi = LENGTH_RANGE[clip.kind]
        if not lo <= seconds <= hi:
            print(f"audio: {clip.key} lasts {seconds:.2f} s; a {clip.kind} clip lasts {lo:g} to {hi:g} s",
                  file=sys.stderr)
            bad += 1
    counts = {k: sum(1 for c in clips if c.kind == k) for k in ("voice", "voice_en", "effect", "music")}
    if not quiet or bad:
        print(f"audio: checked {len(clips)} clips ({counts['voice']} voice, {counts['voice_en']} English voice, "
              f"{counts['effect']} effect, "
              f"{counts['music']} music), {total / 1e6:.2f} MB, {bad} problem(s)")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
