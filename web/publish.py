#!/usr/bin/env python3
"""Turns the browser build (build-web/site) into the folder a host serves (build-web/public).

Every file but the page and the service worker gets a name that carries a hash of its
content, so a host may let browsers keep it for good; the page and the worker name them.
Beside each file that shrinks go precompressed copies (.gz at -9, .br at 11) for the
host to send as they are. The app's manifest and icons are made here too.

Usage: publish.py SITE PUBLIC [--stamp TEXT]
  --stamp puts TEXT into the page, so the build is a new version with the same game files.
Files of the previous publish stay beside the new ones (a page still open may ask for them);
older ones are removed.
"""
import argparse
import gzip
import hashlib
import json
import pathlib
import re
import shutil
import subprocess
import sys

WEB = pathlib.Path(__file__).resolve().parent
ROOT = WEB.parent
HASHED = ["tamrix.js", "tamrix.wasm", "tamrix.data", "tamrix-later.data"]
ICON_SVG = ROOT / "packaging" / "tamrix.svg"
# A copy is kept only when it saves this much; PNG and the like are sent as they are.
WORTH = 0.95


def digest(data: bytes) -> str:
    return hashlib.sha256(data).hexdigest()[:12]


def hashed_name(name: str, data: bytes) -> str:
    stem, dot, ext = name.partition(".")
    return f"{stem}.{digest(data)}{dot}{ext}"


def render_icon(svg: bytes, size: int) -> bytes:
    return subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size)], input=svg,
                          stdout=subprocess.PIPE, check=True).stdout


def maskable_svg(svg: str) -> str:
    # A launcher may cut the icon to any shape inside the middle 80 %: the tile's background
    # fills the square and the pieces shrink into that circle.
    svg = re.sub(r'<rect x="8" y="8"[^>]*/>', '<rect width="256" height="256" fill="url(#bg)"/>', svg, count=1)
    svg = svg.replace("</defs>", '</defs>\n  <g transform="translate(128 128) scale(0.78) translate(-128 -128)">', 1)
    return svg.replace("</svg>", "  </g>\n</svg>", 1)


def compress(path: pathlib.Path) -> None:
    data = path.read_bytes()
    gz = gzip.compress(data, compresslevel=9, mtime=0)
    br = subprocess.run(["brotli", "-c", "-q", "11", "-"], input=data, stdout=subprocess.PIPE, check=True).stdout
    for suffix, packed in ((".gz", gz), (".br", br)):
        target = path.with_name(path.name + suffix)
        if len(packed) <= WORTH * len(data):
            write(target, packed)
        elif target.exists():
            target.unlink()


def write(path: pathlib.Path, data: bytes) -> None:
    # Unchanged files keep their time stamps (and a host's ETags).
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def main() -> int:
    ap = argparse.ArgumentParser()
    ap.add_argument("site", type=pathlib.Path)
    ap.add_argument("public", type=pathlib.Path)
    ap.add_argument("--stamp", default="")
    args = ap.parse_args()
    site, public = args.site, args.public
    public.mkdir(parents=True, exist_ok=True)

    names = {}  # plain name -> served name
    payload = {}
    for name in HASHED:
        payload[name] = (site / name).read_bytes()
    svg = ICON_SVG.read_text(encoding="utf-8")
    payload["icon-192.png"] = render_icon(svg.encode(), 192)
    payload["icon-512.png"] = render_icon(svg.encode(), 512)
    payload["icon-maskable-512.png"] = render_icon(maskable_svg(svg).encode(), 512)
    for name, data in payload.items():
        names[name] = hashed_name(name, data)

    manifest = (WEB / "tamrix.webmanifest").read_text(encoding="utf-8")
    manifest = substitute(manifest, names).encode()
    names["tamrix.webmanifest"] = hashed_name("tamrix.webmanifest", manifest)
    payload["tamrix.webmanifest"] = manifest

    page = substitute((site / "index.html").read_text(encoding="utf-8"), names)
    if args.stamp:
        page = page.replace("</head>", f'<meta name="tamrix-stamp" content="{args.stamp}">\n</head>', 1)
    version = digest(page.encode())
    page = page.replace("@BUILD@", version).encode()

    # The worker caches the page first, then everything named above.
    cached = ["./"] + [names[n] for n in payload]
    worker = (WEB / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("@BUILD@", version).replace("@FILES@", json.dumps(cached)).encode()

    served = {"index.html": page, "sw.js": worker}
    for name, data in payload.items():
        served[names[name]] = data
    for name, data in served.items():
        write(public / name, data)
        compress(public / name)

    listing = public / "files.json"
    previous = set()
    if listing.exists():
        try:
            previous = set(json.loads(listing.read_text(encoding="utf-8"))["served"])
        except (ValueError, KeyError, TypeError):
            previous = set()
    keep = set(served) | previous
    for f in public.iterdir():
        base = re.sub(r"\.(gz|br)$", "", f.name)
        if f.name != "files.json" and base not in keep:
            if f.is_dir():
                shutil.rmtree(f)
            else:
                f.unlink()
    listing.write_text(json.dumps({"version": version, "names": names, "served": sorted(served)}, indent=1) + "\n",
                       encoding="utf-8")
    print(f"publish: version {version}, {len(served)} files in {public}")
    return 0


def substitute(text: str, names: dict) -> str:
    # Only whole quoted names: "tamrix.js" becomes "tamrix.<hash>.js", text about the file stays.
    pattern = re.compile(r'(["\'])(' + "|".join(re.escape(n) for n in names) + r')\1')
    return pattern.sub(lambda m: m.group(1) + names[m.group(2)] + m.group(1), text)


if __name__ == "__main__":
    sys.exit(main())
