# sound_design.py: the sound's keys and the words that answer them, as the desktop program is built with them: read
# from sound/sound_design.h, their one home, in the shape the page reads them in (the site's design, its "sound").
import os
import re

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "sound", "sound_design.h")

# `inline constexpr TYPE NAME = VALUE;` or `inline constexpr TYPE NAME{VALUE};`
CONSTANT = re.compile(r"inline constexpr (TSoundKey|std::string_view|std::int32_t) (\w+)\s*(?:=([^;]*)|\{([^}]*)\});")
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')

# The header's names, under the names the page's design gives them.
KEYS = {"sound": "SoundKey", "volumeUp": "VolumeUpKey", "volumeDown": "VolumeDownKey"}
WORDS = {
    "soundOn": "SoundOnWords",
    "soundOff": "SoundOffWords",
    "volume": "VolumeWords",
    "fieldKeys": "FieldKeysWords",
}
VOLUME = {"most": "VolumeSteps", "atStart": "DefaultVolume"}


def constants(path=HEADER):
    """Each constant of the header by its name: a key as its three texts, words as one text
    (adjacent literals joined, as the compiler joins them), a number as a number."""
    with open(path, encoding="utf-8") as f:
        text = re.sub(r"//[^\n]*", "", f.read())
    found = {}
    for kind, name, assigned, braced in CONSTANT.findall(text):
        value = assigned or braced
        if kind == "TSoundKey":
            found[name] = LITERAL.findall(value)
        elif kind == "std::string_view":
            found[name] = "".join(LITERAL.findall(value))
        elif re.fullmatch(r"\s*-?\d+\s*", value):
            found[name] = int(value)
    return found


def sound(path=HEADER):
    """The keys (each its name as said and its DOM code), the words and the volume's steps."""
    c = constants(path)
    return {
        "keys": {k: {"name": c[n][0], "code": c[n][1]} for k, n in KEYS.items()},
        "words": {k: c[n] for k, n in WORDS.items()},
        "volume": {k: c[n] for k, n in VOLUME.items()},
    }
