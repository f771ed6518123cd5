#pragma once
// AudioClip: a sound asset, loaded by name with Resources::loadClip.
// Only its metadata (path, length) lives here; the audio device decodes it when played.
// Copies share one loaded clip. A missing or unreadable file logs one line and gives an
// invalid clip, which plays nothing.
#include <memory>
#include <string>

namespace tamrix {

class AudioClip {
 public:
  AudioClip() = default;

  // A clip from a file path (tools, tests); the name is what name() reports.
  static AudioClip fromFile(const std::string& name, const std::string& path);

  bool isValid() const { return data_ != nullptr; }
  const std::string& name() const;  // "" when invalid
  const std::string& path() const;
  float length() const;  // seconds; 0 when invalid

  friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.data_ == b.data_; }

 private:
  struct Data {
    std::string name, path;
    float length = 0;
  };
  std::shared_ptr<const Data> data_;
};

// Length in seconds of a RIFF/WAVE or Ogg Vorbis file's bytes; negative when they are not
// one it understands.
double audioLengthSeconds(const std::string& bytes);

}  // namespace tamrix
