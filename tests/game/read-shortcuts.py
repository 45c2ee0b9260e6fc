#!/usr/bin/python3
# Reads a list of Steam games with Debian's python3-vdf, a reader of the format of its own, so
# that a file the editor wrote is known to read elsewhere too.
#   read-shortcuts.py FILE NAME...   the names of its entries, in their order
# Exits 0 when they match and the editor's entry starts it with --game-mode; else 1 with the
# entries it read on stderr.
import sys

import vdf

with open(sys.argv[1], "rb") as file:
    shortcuts = vdf.binary_loads(file.read())["shortcuts"]
entries = [shortcuts[key] for key in sorted(shortcuts, key=int)]
names = [entry.get("AppName", entry.get("appname")) for entry in entries]
editor = [e for e in entries if e.get("AppName") == "Nebulark Character Editor"]
if names != sys.argv[2:] or any(not e["LaunchOptions"].endswith("--game-mode") for e in editor):
    sys.exit("read %s: %s" % (names, [e.get("LaunchOptions") for e in entries]))
