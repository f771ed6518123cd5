#pragma once
// AudioClip: a sound asset, loaded by name with Resources::loadClip.
// Only its metadata (path, length) lives here; the audio device decodes it when played.
// Copies share one loaded clip. A missing or unreadable file logs one line and gives an
// invalid clip, which plays nothing. While sound files are awaited (Resources::awaitClips)
// a missing one is silent instead: the clip waits, and is looked for again at each play.
#include <memory>
#include <string>

namespace tamrix {

class AudioClip {
 public:
  AudioClip() = default;

  // A clip from a file path (tools, tests); the name is what name() reports.
  static AudioClip fromFile(const std::string& name, const std::string& path);

  bool isValid() const { return data_ && !data_->path.empty(); }
  // A waiting clip whose file is here now becomes valid, for every copy; false while it
  // still waits. Nothing for any other clip.
  bool arrive() const;
  const std::string& name() const;  // "" when invalid
  const std::string& path() const;
  float length() const;  // seconds; 0 when invalid

  friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.data_ == b.data_; }

 private:
  friend class Resources;
  struct Data {
    std::string name, path;
    float length = 0;
    bool waiting = false;  // for its file, which is looked for again at each play
  };
  std::shared_ptr<Data> data_;
};

// Length in seconds of a RIFF/WAVE or Ogg Vorbis file's bytes; negative when they are not
// one it understands.
double audioLengthSeconds(const std::string& bytes);

}  // namespace tamrix
