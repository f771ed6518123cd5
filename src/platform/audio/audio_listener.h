#pragma once
// AudioListener: the global output volume over every source, music included. It is
// handed to the device after lateUpdate each frame (at once when no source is enabled).
namespace tamrix {

class AudioListener {
 public:
  static void setVolume(float volume);  // clamped to 0..1
  static float volume();
};

}  // namespace tamrix
