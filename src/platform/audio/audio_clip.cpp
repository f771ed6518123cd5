/*
 * Finds sound files by name and works out their length from the header bytes, without decoding
 * audio. A load resolves the name to a file, reads it under a size bound, tries WAV and then Ogg,
 * and fills a data block that copies of the clip share. While files are awaited, a missing one
 * gives a block marked as waiting, which a later arrival check fills in place.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "platform/core/bounded_file.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"

namespace tamrix {
namespace {

// Sound files are read whole (for their length) but bounded, so a planted huge file is
// refused unread.
constexpr std::size_t kMaxClipFileBytes = std::size_t{64} << 20;

// Assembles a little-endian number from its highest byte down: 44 AC 00 00 becomes 0xAC44, or
// 44100. The unsigned cast stops bytes from 0x80 up being sign-extended. Callers check that the
// bytes exist.
std::uint64_t readLe(const std::string& b, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

// Walks the chunks until "data" and divides its size by the byte rate: 176400 bytes at 88200 per
// second last 2 s. The "fmt " chunk must come first, since it supplies the rate; -1 means no
// length could be found.
double wavLength(const std::string& b) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return -1;
  std::uint64_t byteRate = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::uint64_t size = readLe(b, at + 4, 4);
    const std::size_t body = at + 8;
    if (b.compare(at, 4, "fmt ") == 0 && size >= 16 && body + 16 <= b.size()) {
      byteRate = readLe(b, body + 8, 4);
    } else if (b.compare(at, 4, "data") == 0) {
      if (byteRate == 0) return -1;
      // A truncated file plays what it holds.
      const std::uint64_t have = std::min<std::uint64_t>(size, b.size() - body);
      return static_cast<double>(have) / static_cast<double>(byteRate);
    }
    // A chunk of 5 bytes takes 6 in the file, and without the odd byte the next header would be
    // read one byte early.
    at = body + static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to even sizes
    if (at < body) break;                                     // overflow on a hostile size
  }
  return -1;
}

// The last page's granule position counts the samples up to its end, so dividing it by the sample
// rate gives seconds. The rate sits 12 bytes into the identification header, after the 7-byte
// signature, a 4-byte version and a channel count.
double oggLength(const std::string& b) {
  if (b.size() < 64 || b.compare(0, 4, "OggS") != 0) return -1;
  const std::size_t id = b.find("\x01vorbis");
  if (id == std::string::npos || id + 16 > b.size()) return -1;
  const std::uint64_t rate = readLe(b, id + 12, 4);
  const std::size_t last = b.rfind("OggS");
  if (rate == 0 || last == std::string::npos || last + 14 > b.size()) return -1;
  const std::uint64_t granule = readLe(b, last + 6, 8);
  // All ones marks a page on which no packet ends, so it carries no position.
  if (granule == ~0ull) return -1;
  return static_cast<double>(granule) / static_cast<double>(rate);
}

}  // namespace

double audioLengthSeconds(const std::string& bytes) {
  const double wav = wavLength(bytes);
  // Zero is a valid length, for a WAV with an empty data chunk; only a negative result moves on to
  // Ogg.
  return wav >= 0 ? wav : oggLength(bytes);
}

AudioClip AudioClip::fromFile(const std::string& name, const std::string& path) {
  AudioClip clip;
  std::string bytes, reason;
  switch (readBoundedFile(path, kMaxClipFileBytes, bytes, reason)) {
    case BoundedRead::ok:
      break;
    case BoundedRead::missing:
      logLine("resource not found: " + path);
      return clip;
    case BoundedRead::tooLarge:
    case BoundedRead::unreadable:
      logLine("resource " + path + " is " + reason);
      return clip;
  }
  const double length = audioLengthSeconds(bytes);
  if (length < 0) {
    logLine("not a sound file: " + path);
    return clip;
  }
  auto d = std::make_shared<Data>();
  d->name = name;
  // A non-empty path is what makes the clip valid; the early returns above leave it without data.
  d->path = path;
  d->length = static_cast<float>(length);
  clip.data_ = std::move(d);
  return clip;
}

namespace {

bool& clipsAwaited() {
  static bool awaited = false;
  return awaited;
}

enum class ClipFile { found, missing, unsafe };

ClipFile findClipFile(const std::string& name, std::string& file) {
  // With both files present the .wav wins, as it is tried first.
  for (const char* ext : {".wav", ".ogg"}) {
    file = Resources::resolve("sounds/" + name + ext);
    if (file.empty()) return ClipFile::unsafe;  // same answer for both
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) return ClipFile::found;
  }
  return ClipFile::missing;
}

}  // namespace

void Resources::awaitClips(bool awaited) { clipsAwaited() = awaited; }

AudioClip Resources::loadClip(const std::string& name) {
  std::string file;
  switch (findClipFile(name, file)) {
    case ClipFile::found:
      return AudioClip::fromFile(name, file);
    case ClipFile::missing:
      // The waiting clip has data but no path, so it counts as invalid until arrive() succeeds,
      // and nothing is logged.
      if (clipsAwaited()) {
        AudioClip waiting;
        waiting.data_ = std::make_shared<AudioClip::Data>();
        waiting.data_->name = name;
        waiting.data_->waiting = true;
        return waiting;
      }
      break;
    case ClipFile::unsafe:
      break;
  }
  logLine("resource not found: sounds/" + name + ".wav|.ogg");
  return {};
}

// Const because only the shared block changes, not the pointer: overwriting the block in place is
// what lets existing copies see the loaded clip.
bool AudioClip::arrive() const {
  if (!data_ || !data_->waiting) return false;
  std::string file;
  if (findClipFile(data_->name, file) != ClipFile::found) return false;
  const AudioClip loaded = fromFile(data_->name, file);
  data_->waiting = false;  // a broken file is logged once; the clip stays silent
  if (!loaded.isValid()) return false;
  *data_ = *loaded.data_;
  return true;
}

const std::string& AudioClip::name() const {
  // A static empty string gives the returned reference something to refer to when there is no
  // data.
  static const std::string none;
  return data_ ? data_->name : none;
}

const std::string& AudioClip::path() const {
  static const std::string none;
  return data_ ? data_->path : none;
}

float AudioClip::length() const { return data_ ? data_->length : 0.0f; }

}  // namespace tamrix
