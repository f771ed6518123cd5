// PNG decoding of the layouts the format allows, and damaged files refused with a log line.
// The files are put together here from raw scanlines (filter 0, zlib), independently of
// the codec under test.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "platform/render/render_texture.h"
#include "render_test_util.h"

namespace tamrix::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the value most significant byte first, the order PNG uses for its integers. The shifts
// run 24, 16, 8, 0, so 100000 (0x000186A0) becomes 00 01 86 A0.
void put32(Bytes& b, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
}

// The length field counts the data alone, while the checksum covers the type and the data but not
// the length. Empty data still gives a whole chunk: length 0, the four letters and their checksum.
void chunk(Bytes& out, const char* type, const Bytes& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  // Reads exactly four characters, so the type needs at least that many, and the string's
  // terminating zero stays out of the file.
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  put32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// A chunk to place between IHDR and IDAT, where PLTE and tRNS have to stand. The list is written
// in its own order, so a palette goes before its transparency.
struct Extra {
  const char* type;
  Bytes data;
};

// scanlines: the raw rows (of each interlace pass in order, when interlaced), without the filter byte.
Bytes pngFile(std::uint32_t w, std::uint32_t h, int depth, int colourType, bool interlaced,
              const std::vector<Bytes>& scanlines, const std::vector<Extra>& extra = {}) {
  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes ihdr;
  put32(ihdr, w);
  put32(ihdr, h);
  // After depth and colour type come the compression and filter methods, both 0 as the format
  // requires, then the interlace flag.
  ihdr.insert(ihdr.end(), {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colourType), 0, 0,
                           static_cast<std::uint8_t>(interlaced ? 1 : 0)});
  chunk(out, "IHDR", ihdr);
  for (const Extra& e : extra) chunk(out, e.type, e.data);
  Bytes raw;
  for (const Bytes& line : scanlines) {
    // Filter type 0 leaves a row's bytes as they are, so the expected pixels can be read straight
    // off the scanlines given.
    raw.push_back(0);
    raw.insert(raw.end(), line.begin(), line.end());
  }
  // The bound is a worst case. compress() puts the real length into size, and the resize below
  // cuts the rest off, or padding zeros would end up inside IDAT.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes z(size);
  // EXPECT, because the ASSERT macros return without a value and cannot stand in a function that
  // returns one.
  EXPECT_EQ(compress(z.data(), &size, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
  z.resize(size);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}

// Walks row by row, left to right, the same order as Layout::want.
std::vector<std::uint32_t> pixels(const PixelImage& img) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) out.push_back(img.pixel(x, y));
  return out;
}

struct Layout {
  const char* name;
  Bytes file;
  std::vector<std::uint32_t> want;  // 2x2, row by row
};

TEST(PngCodec, EveryLayoutDecodesToRgbaAsStored) {
  HeadlessEngine h;  // installs the image codec
  // Cases with a rule behind them: tRNS lists three alphas for four palette entries, so the last
  // entry stays opaque. One-bit rows are read from the top bit, so 0b01000000 is black, then
  // white. Transparent keys are two bytes per sample even at 8 bit, so {0, 85} matches grey 85.
  // 16-bit samples come out as their high byte: 0x80, 0 gives 0x80.
  const Layout layouts[] = {
      {"palette with transparency",
       pngFile(2, 2, 8, 3, false, {{0, 1}, {2, 3}},
               {{"PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}}, {"tRNS", {255, 128, 0}}}),
       {rgba(255, 0, 0), rgba(0, 255, 0, 128), rgba(0, 0, 255, 0), rgba(255, 255, 255)}},
      {"grey, 8 bit",
       pngFile(2, 2, 8, 0, false, {{0, 85}, {170, 255}}),
       {rgba(0, 0, 0), rgba(85, 85, 85), rgba(170, 170, 170), rgba(255, 255, 255)}},
      {"grey, 1 bit",
       pngFile(2, 2, 1, 0, false, {{0b10000000}, {0b01000000}}),
       {rgba(255, 255, 255), rgba(0, 0, 0), rgba(0, 0, 0), rgba(255, 255, 255)}},
      {"grey with a transparent key",
       pngFile(2, 2, 8, 0, false, {{0, 85}, {170, 255}}, {{"tRNS", {0, 85}}}),
       {rgba(0, 0, 0), rgba(85, 85, 85, 0), rgba(170, 170, 170), rgba(255, 255, 255)}},
      {"grey and alpha",
       pngFile(2, 2, 8, 4, false, {{0, 255, 85, 0}, {170, 128, 255, 255}}),
       {rgba(0, 0, 0), rgba(85, 85, 85, 0), rgba(170, 170, 170, 128), rgba(255, 255, 255)}},
      {"RGB with a transparent key",
       pngFile(2, 2, 8, 2, false, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 1, 2, 3}}, {{"tRNS", {0, 1, 0, 2, 0, 3}}}),
       {rgba(1, 2, 3, 0), rgba(4, 5, 6), rgba(7, 8, 9), rgba(1, 2, 3, 0)}},
      {"RGBA, 16 bit",
       pngFile(2, 2, 16, 6, false,
               {{0x10, 0, 0x20, 0, 0x30, 0, 0xff, 0, 0x40, 0, 0x50, 0, 0x60, 0, 0x80, 0},
                {0xff, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0}}),
       {rgba(0x10, 0x20, 0x30), rgba(0x40, 0x50, 0x60, 0x80), rgba(255, 0, 0, 0), rgba(1, 2, 3, 4)}},
      // A 2x2 image in seven passes: (0,0) in the first, (1,0) in the sixth, row 1 in the seventh.
      {"RGB, interlaced",
       pngFile(2, 2, 8, 2, true, {{10, 20, 30}, {40, 50, 60}, {70, 80, 90, 100, 110, 120}}),
       {rgba(10, 20, 30), rgba(40, 50, 60), rgba(70, 80, 90), rgba(100, 110, 120)}},
  };
  for (const Layout& l : layouts) {
    const PixelImage img = decodeImage(l.file);
    ASSERT_EQ(img.width, 2) << l.name;
    ASSERT_EQ(img.height, 2) << l.name;
    EXPECT_EQ(pixels(img), l.want) << l.name;
  }
}

TEST(PngCodec, DamagedFilesAreRefusedWithALogLine) {
  HeadlessEngine h;
  PixelImage picture = PixelImage::filled(40, 30, {0.2f, 0.4f, 0.6f, 1});
  // Writes the low byte of the index into each seventh byte. Seven and four share no factor, so
  // the changes reach all four channels, alpha included.
  for (int i = 0; i < 40 * 30 * 4; i += 7) picture.rgba[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  const Bytes good = encodePng(picture);
  // The intact file must decode first, otherwise the refusals below could come from a bad encoder
  // and prove nothing.
  ASSERT_EQ(decodeImage(good).rgba, picture.rgba);

  Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  Bytes badChecksum = good;
  badChecksum[good.size() / 2] ^= 0x55;  // inside the image data
  // A header asking for 100000 x 100000 pixels (40 GB): refused before any allocation.
  const Bytes huge = pngFile(100000, 100000, 8, 6, false, {{1, 2, 3, 4}});
  // Header and chunks are well formed, but the compressed stream unpacks to zero bytes.
  const Bytes noData = pngFile(2, 2, 8, 2, false, {});
  const struct {
    const char* name;
    Bytes file;
  } damaged[] = {{"truncated", truncated},
                 {"bad checksum", badChecksum},
                 {"too large", huge},
                 {"no pixel rows", noData}};
  const auto refusals = [] {
    int n = 0;
    // rfind with position 0 can match only at the start of the line, so this is a prefix test.
    // Each match adds 1.
    for (const std::string& line : HeadlessEngine::log()) n += line.rfind("png: cannot decode (", 0) == 0;
    return n;
  };
  for (const auto& d : damaged) {
    // Counted anew for each file, since the log keeps the earlier refusals. The check below then
    // asks for exactly one more line.
    const int before = refusals();
    EXPECT_TRUE(decodeImage(d.file).empty()) << d.name;
    EXPECT_EQ(refusals(), before + 1) << d.name;
  }
  // Not a PNG at all: no image, no decoder run.
  EXPECT_TRUE(decodeImage({'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}).empty());
  EXPECT_TRUE(decodeImage({}).empty());
}

}  // namespace
}  // namespace tamrix::test
