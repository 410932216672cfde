#pragma once

// The recording platform as the fuzz targets hand it to a run: every call goes to the recording
// platform, and the paths of the files that the run reads are kept, in order, so that a target
// can tell which files were sources of the run (and how often the master was read).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/recording/recording_platform.h"

namespace tessalin::fuzz {

class WatchingPlatform final : public Platform {
 public:
  explicit WatchingPlatform(RecordingPlatform& inner) : inner_(inner) {}

  std::vector<std::string> reads;  // every path given to ReadFile, in order

  FileRead ReadFile(std::string_view path) override {
    reads.emplace_back(path);
    return inner_.ReadFile(path);
  }

  bool ShowsMessageBoxes() const override { return inner_.ShowsMessageBoxes(); }
  void ShowMessageBox(std::string_view title, std::string_view text, BoxIcon icon) override {
    inner_.ShowMessageBox(title, text, icon);
  }
  void WriteError(std::string_view text) override { inner_.WriteError(text); }
  bool WriteOutput(std::string_view text) override { return inner_.WriteOutput(text); }
  std::intptr_t SendEditorMessage(WindowHandle window, unsigned message, std::intptr_t wParam,
                                  std::intptr_t lParam) override {
    return inner_.SendEditorMessage(window, message, wParam, lParam);
  }
  void SetForegroundWindow(WindowHandle window) override { inner_.SetForegroundWindow(window); }
  std::string GetEnvironmentVariable(std::string_view name) override {
    return inner_.GetEnvironmentVariable(name);
  }
  std::string TemporaryDirectory() override { return inner_.TemporaryDirectory(); }
  std::optional<std::string> OpenFileDialog(std::string_view title, std::string_view description,
                                            std::string_view patterns) override {
    return inner_.OpenFileDialog(title, description, patterns);
  }
  std::string CompilerHome() override { return inner_.CompilerHome(); }
  OutputStart CreateOutputFile(std::string_view path) override {
    return inner_.CreateOutputFile(path);
  }
  std::optional<FileIdentity> IdentifyFile(std::string_view path) override {
    return inner_.IdentifyFile(path);
  }
  std::string NormalisedPath(std::string_view path) override { return inner_.NormalisedPath(path); }
  std::string DisplayPath(std::string_view path) const override { return inner_.DisplayPath(path); }
  std::string DecodeCodePage(std::string bytes) override {
    return inner_.DecodeCodePage(std::move(bytes));
  }
  bool IsRootedPath(std::string_view path) const override { return inner_.IsRootedPath(path); }
  std::string AbsolutePath(std::string_view path) override { return inner_.AbsolutePath(path); }
  LargePageAdvice PageAdvice() const override { return inner_.PageAdvice(); }

 private:
  RecordingPlatform& inner_;
};

}  // namespace tessalin::fuzz
