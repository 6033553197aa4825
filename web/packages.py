#!/usr/bin/env python3
"""Cuts the asset pack into the page's packages, and fills the page's loading screen in.

    packages.py pack --pack DIR --out BUILD --font FILE --cjk FILE --cjk-at PATH
    packages.py page --html BUILD/playroom.html --out BUILD --screen web/loading.html
    packages.py subset --cjk FILE --texts strings.plist --out FILE
    packages.py face --font FILE.ttc --out FILE.ttf

`pack` writes BUILD/playroom-NAME[.LANGUAGE].data. "start" holds what the game needs to run and
draw its loading scene (the texts, the scene's background, the system font, for a language with
its own folder the CJK font cut to the characters its texts use, and /packages.json); "menu"
what the loading scene preloads and the menu (with its comment and deletion scenes) shows and
plays, in the order the loading scene asks for it: the page fetches it once the program is in
and writes each file as it streams, while the loading scene counts. "music" and each game
family's package come once the menu is idle, or when a family is opened first. A page fetches
only its own language's packages: a language's copy of a package holds the pack's files it does
not translate and its own. Each package is a little-endian u32, that many bytes of JSON
({"files": [[path, bytes], ...]}, paths in the page's file system) and the files' bytes in that
order. /packages.json lists the packages that come after the start, their files (in the pack's
folder, or by their whole path outside it) and sizes. BUILD/packages.json sums it all up for `page`, which puts the loading screen
(web/loading.html: its style into the page's head, the screen at the top of its body, its
script before the program's) into playroom.html with the sizes of what the page waits for, the
loading caption in each language and a small copy of the loading scene's background (emcc
writes the .wasm with the page, so this runs after).
`subset` writes the cut CJK font alone, `face` a collection's first face as a font of its own
(browsers take no collections). The same pack gives the same bytes.
"""
import argparse
import base64
import fnmatch
import io
import json
import os
import plistlib
import re
import struct
import sys

# What the game reads before its first frame.
LAUNCH = ["strings.plist", "books.plist", "menubg.png"]
# The packages fetched after the menu's, in the order they are fetched in the background: the
# music (which the menu asks for at once anyway), the comment and deletion scenes' own pictures
# (small, and a parent may open them soon), then the families as the family list shows them.
# A file goes to the first whose patterns match its name; every other file is the menu's.
LATER = [
    ("music", ["bgmusic_menu.mp3", "bgmusic_gate.mp3"]),
    ("parents", ["comment_bg.png", "comment_title.png", "comment_dialog_bg.png", "comment_btn_*",
                 "comment_editbox_bg.png", "del_account_*"]),
    ("baby", ["game582_*", "gamebaby_*", "bgmusic_game582_*", "ball_selected2.png", "fonts/huawenyuanti.ttf"]),
    ("quiz", ["game516_*", "bgmusic_game516*", "num.fnt", "num.png"]),
    ("hamster", ["game663_*", "btn_prev2.png", "btn_next2.png", "btn_fallback3.png"]),
    ("instruments", ["game305_*", "btn_fallback5.png"]),
]
# Texts only one family's scenes show: a language's first package cuts its CJK font without
# their characters, and that family's package brings the cut of every text (the quiz's
# questions hold most of a language's characters).
FAMILY_TEXTS = {"quiz": "game516_*"}
# In the pack but not for the game.
LEFT_OUT = ["manifest.json"]
# Read from every folder that has one (a language's first), so the pack's copy stays too.
MERGED = ["strings.plist"]
ASSETS_AT = "/assets"


def package_of(name):
    if name in LAUNCH:
        return "start"
    for package, patterns in LATER:
        if any(fnmatch.fnmatchcase(name, p) for p in patterns):
            return package
    return "menu"


def loading_order(pack):
    """Sort key of a file: the pictures the loading scene preloads in its order, but the rest
    before the last of them, so the scene's last completion, after which the menu and the
    scenes it opens read their files at once, comes when all are in."""
    with open(os.path.join(pack, "manifest.json"), encoding="utf-8") as f:
        first = {n: i for i, n in enumerate(json.load(f)["preloaded"])}
    rest = len(first) - 1.5
    return lambda entry: (first.get(os.path.basename(entry[0]), rest), entry[0])


def pack_files(pack):
    """Every file of the pack relative to it, the language folders' apart: ({name}, {language: {name}})."""
    own, languages = set(), {}
    for root, dirs, files in os.walk(pack):
        dirs.sort()
        for f in files:
            rel = os.path.relpath(os.path.join(root, f), pack).replace(os.sep, "/")
            if rel in LEFT_OUT:
                continue
            first, _, rest = rel.partition("/")
            if rest and os.path.isfile(os.path.join(pack, first, "strings.plist")):
                languages.setdefault(first, set()).add(rest)
            else:
                own.add(rel)
    return own, languages


def caption(plist):
    with open(plist, "rb") as f:
        return plistlib.load(f)["data"].get("loading", "")


def characters(*plists, leaving=()):
    """Every character the texts of the plists show, and the printable ASCII; texts whose keys
    match a pattern of `leaving` are left out."""
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for plist in plists:
        with open(plist, "rb") as f:
            data = plistlib.load(f)
        texts = data.get("data", data) if isinstance(data, dict) else data
        if isinstance(texts, dict):
            texts = {k: v for k, v in texts.items() if not any(fnmatch.fnmatchcase(k, p) for p in leaving)}
        stack = [texts]
        while stack:
            value = stack.pop()
            if isinstance(value, str):
                chars.update(value)
            elif isinstance(value, dict):
                stack.extend(value.values())
            elif isinstance(value, list):
                stack.extend(value)
    return chars


def subset_font(source, chars, whole=True):
    """`source` (face 0 of a collection) cut to `chars`, as TrueType bytes; with `whole`, a
    character it lacks stops the build (else the others stand in for it)."""
    from fontTools import subset
    from fontTools.ttLib import TTFont
    options = subset.Options()
    options.font_number = 0
    options.layout_features = []  # the renderer shapes nothing
    options.hinting = False  # the browser's rasteriser hints by itself (or not at all)
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]  # a font editor's timestamps
    font = TTFont(source, fontNumber=0, recalcTimestamp=False, lazy=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in chars))
    subsetter.subset(font)
    lacking = sorted(c for c in chars if ord(c) not in font.getBestCmap())
    if lacking and whole:
        sys.exit(f"packages.py: {source} has no glyph for {''.join(lacking)!r}")
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def subset_command(args):
    with open(args.out, "wb") as f:
        f.write(subset_font(args.cjk, characters(args.texts)))


def face_command(args):
    """Face 0 of a collection as a TrueType file of its own: browsers take no collections."""
    from fontTools.ttLib import TTFont
    TTFont(args.font, fontNumber=0, recalcTimestamp=False).save(args.out)


def write_package(path, files):
    """files: [(path in the page, bytes)] -> the package file; returns its size."""
    header = json.dumps({"files": [[p, len(b)] for p, b in files]}, separators=(",", ":")).encode()
    with open(path, "wb") as f:
        f.write(struct.pack("<I", len(header)))
        f.write(header)
        for _, b in files:
            f.write(b)
    return os.path.getsize(path)


def data_name(package, language):
    return f"playroom-{package}{'.' + language if language else ''}.data"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def background(pack):
    """The loading scene's background, small (it is stretched under the page's loading bar)."""
    from PIL import Image
    image = Image.open(os.path.join(pack, "menubg.png")).convert("RGB").resize((200, 120), Image.LANCZOS)
    out = io.BytesIO()
    image.save(out, "WEBP", quality=60, method=6)
    return "data:image/webp;base64," + base64.b64encode(out.getvalue()).decode()


def pack_command(args):
    own, languages = pack_files(args.pack)
    summary = {"languages": {}, "background": background(args.pack)}
    for language in [""] + sorted(languages):
        local = languages.get(language, set())
        groups = {}
        # The pack's files a language's folder does not translate, and the folder's own.
        for name in sorted(own):
            if name in local and name not in MERGED:
                continue
            groups.setdefault(package_of(name), []).append((f"{ASSETS_AT}/{name}", os.path.join(args.pack, name)))
        for name in sorted(local):
            groups.setdefault(package_of(name), []).append(
                (f"{ASSETS_AT}/{language}/{name}", os.path.join(args.pack, language, name)))
        start = [(p, read(f)) for p, f in groups.pop("start")]
        # The system font and a language's CJK font cut to the pack's texts; the page fetches
        # them whole when a text box takes the keyboard.
        texts = [os.path.join(args.pack, name) for name in ("strings.plist", "books.plist")]
        if language:
            texts.append(os.path.join(args.pack, language, "strings.plist"))
        start.append((args.font, subset_font(args.font, characters(*texts), whole=False)))
        if language:
            start.append((args.cjk_at, subset_font(args.cjk, characters(texts[-1], leaving=FAMILY_TEXTS.values()))))
            every_text = subset_font(args.cjk, characters(texts[-1]))
        later = []
        for package in ["menu"] + [p for p, _ in LATER]:
            files = [(p, read(f)) for p, f in sorted(groups.get(package, []), key=loading_order(args.pack))]
            if language and package in FAMILY_TEXTS:
                files.append((args.cjk_at, every_text))
            if not files:
                continue
            data = data_name(package, language)
            later.append({"name": package, "data": data, "bytes": write_package(os.path.join(args.out, data), files),
                          "files": [p[len(ASSETS_AT) + 1:] if p.startswith(ASSETS_AT + "/") else p for p, _ in files],
                          "now": package == "menu"})
        index = {"root": ASSETS_AT, "packages": later}
        start.append(("/packages.json", json.dumps(index, separators=(",", ":")).encode()))
        data = data_name("start", language)
        plist = os.path.join(args.pack, language, "strings.plist") if language else os.path.join(args.pack, "strings.plist")
        summary["languages"][language] = {
            "start": {"data": data, "bytes": write_package(os.path.join(args.out, data), start)},
            "next": later[0]["data"],
            "later": [{"name": p["name"], "data": p["data"], "bytes": p["bytes"]} for p in later],
            "loading": caption(plist),
        }
    with open(os.path.join(args.out, "packages.json"), "w", encoding="utf-8") as f:
        json.dump(summary, f, ensure_ascii=False, indent=1, sort_keys=True)
        f.write("\n")


# Where the loading screen's script finds what it waits for.
MARK = "/*playroom-load*/"


def insert(html, before, part, what):
    if html.count(before) != 1:
        sys.exit(f"packages.py: the page must hold {before!r} once, for {what}")
    return html.replace(before, part + before)


def page_command(args):
    with open(os.path.join(args.out, "packages.json"), encoding="utf-8") as f:
        summary = json.load(f)
    stem = os.path.splitext(args.html)[0]
    load = {
        "code": {os.path.basename(stem + ext): os.path.getsize(stem + ext) for ext in (".wasm", ".js")},
        "languages": {lang: {"start": v["start"], "next": v["next"], "loading": v["loading"]}
                      for lang, v in summary["languages"].items()},
        "background": summary["background"],
    }
    with open(args.screen, encoding="utf-8") as f:
        screen = f.read()
    style = re.search(r"<style>.*?</style>\n", screen, re.S).group(0)
    markup = re.search(r'<div id="playroom-loading".*?\n</div>\n', screen, re.S).group(0)
    script = re.search(r"<script>.*?</script>\n", screen, re.S).group(0)
    if script.count(MARK) != 1:
        sys.exit(f"packages.py: {args.screen} must hold {MARK} once")
    script = script.replace(MARK, json.dumps(load, ensure_ascii=False, separators=(",", ":"), sort_keys=True))
    with open(args.html, encoding="utf-8") as f:
        html = f.read()
    html = insert(html, "</head>", style, "the loading screen's style")
    body = re.search(r"<body[^>]*>\n", html)
    if not body:
        sys.exit("packages.py: the page has no <body>")
    html = html[:body.end()] + markup + html[body.end():]
    program = re.search(r'<script[^>]*src="[^"]*' + re.escape(os.path.basename(stem)) + r'\.js"', html)
    if not program:
        sys.exit("packages.py: the page does not load its program")
    html = html[:program.start()] + script + html[program.start():]
    with open(args.html, "w", encoding="utf-8") as f:
        f.write(html)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    commands = parser.add_subparsers(dest="command", required=True)
    p = commands.add_parser("pack")
    p.add_argument("--pack", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--font", required=True, help="the system font, at its path in the page too")
    p.add_argument("--cjk", required=True, help="the CJK font a language's texts are cut from")
    p.add_argument("--cjk-at", required=True, help="where the font renderer opens the CJK font")
    p.set_defaults(run=pack_command)
    p = commands.add_parser("subset")
    p.add_argument("--cjk", required=True)
    p.add_argument("--texts", required=True, help="the strings.plist whose characters are kept")
    p.add_argument("--out", required=True)
    p.set_defaults(run=subset_command)
    p = commands.add_parser("face")
    p.add_argument("--font", required=True, help="a font collection")
    p.add_argument("--out", required=True)
    p.set_defaults(run=face_command)
    p = commands.add_parser("page")
    p.add_argument("--html", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--screen", required=True, help="the loading screen (web/loading.html)")
    p.set_defaults(run=page_command)
    args = parser.parse_args()
    args.run(args)


if __name__ == "__main__":
    main()
