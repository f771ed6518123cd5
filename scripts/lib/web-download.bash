# The browser download as scripts/build-web and scripts/bench report it, in two parts:
#   first  every file the page fetches before the game is playable (tamrix.js, tamrix.wasm,
#          tamrix.data, index.html), each gzipped at -9 as a server would send it, summed;
#          the download target applies to it.
#   later  what the page fetches once the game is on screen (tamrix-later.data: the art
#          the menu does not draw, the block skins other than the default and the music,
#          PNG and OGG that gzip does not shrink), gzipped the same way.
web_download_files=(tamrix.js tamrix.wasm tamrix.data index.html)
web_later_files=(tamrix-later.data)
web_gzipped_sum() {  # web_gzipped_sum SITE_DIR FILE...: prints the total in bytes
  local site=$1 total=0 f
  shift
  for f in "$@"; do total=$((total + $(gzip -9c "$site/$f" | wc -c))); done
  echo "$total"
}
web_download_gzipped() { web_gzipped_sum "$1" "${web_download_files[@]}"; }
web_later_gzipped() { web_gzipped_sum "$1" "${web_later_files[@]}"; }
