#pragma once
// Clipboard: where a text the player copies goes. The local provider keeps it in memory
// (headless runs, tests); the SDL backend installs the system clipboard, the browser build
// the page's Clipboard API.
#include <memory>
#include <string>

namespace tamrix {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // True when the text was handed over.
  virtual bool setText(const std::string& text) = 0;
  virtual std::string text() const = 0;
};

class MemoryClipboard final : public Clipboard {
 public:
  bool setText(const std::string& text) override {
    text_ = text;
    return true;
  }
  std::string text() const override { return text_; }

 private:
  std::string text_;
};

void setClipboard(std::unique_ptr<Clipboard> clipboard);

}  // namespace tamrix
