"""The clip list (data/audio/audio.json) the sound scripts merge their clips into."""
import json


def load_index(path, who):
    """The clip list as it stands; every entry the calling script does not make is kept as it is."""
    try:
        with open(path) as f:
            index = json.load(f)
    except FileNotFoundError:
        index = {}
    except json.JSONDecodeError as e:
        # Writing over a list we cannot read would drop the clips other scripts listed.
        raise SystemExit(f"{who}: {path} is not valid JSON ({e}); fix it and run again")
    if not isinstance(index, dict) or not isinstance(index.get("clips", {}), dict):
        raise SystemExit(f"{who}: {path} has no \"clips\" object; fix it and run again")
    index.setdefault("clips", {})
    return index
