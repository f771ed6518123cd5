# The browser download as both scripts/build-web and scripts/bench report it: every file
# the page fetches (tamrix.js, tamrix.wasm, tamrix.data, index.html), each gzipped at -9 as
# a server would send it, summed.
web_download_files=(tamrix.js tamrix.wasm tamrix.data index.html)
web_download_gzipped() {  # web_download_gzipped SITE_DIR: prints the total in bytes
  local total=0 f
  for f in "${web_download_files[@]}"; do total=$((total + $(gzip -9c "$1/$f" | wc -c))); done
  echo "$total"
}
