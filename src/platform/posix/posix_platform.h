#pragma once

#include <cstdio>
#include <string>

#include "platform/platform.h"

namespace tessalin {

// The headless platform: errors are written to stderr, there is no editor to message, no
// dialog and no registry.
class PosixPlatform final : public Platform {
 public:
  explicit PosixPlatform(std::FILE* diagnostics = stderr) : diagnostics_(diagnostics) {}

  bool ShowsMessageBoxes() const override { return false; }
  void ShowMessageBox(std::string_view title, std::string_view text, BoxIcon icon) override;
  void WriteError(std::string_view text) override;
  bool WriteOutput(std::string_view text) override;
  std::intptr_t SendEditorMessage(WindowHandle window, unsigned message, std::intptr_t wParam,
                                  std::intptr_t lParam) override;
  void SetForegroundWindow(WindowHandle window) override;
  std::string GetEnvironmentVariable(std::string_view name) override;
  std::string TemporaryDirectory() override;
  std::optional<std::string> OpenFileDialog(std::string_view title,
                                            std::string_view filterDescription,
                                            std::string_view filterPatterns) override;
  std::string CompilerHome() override;
  FileRead ReadFile(std::string_view path) override;
  std::unique_ptr<OutputFile> CreateOutputFile(std::string_view path) override;
  std::optional<FileIdentity> IdentifyFile(std::string_view path) override;
  std::string NormalisedPath(std::string_view path) override;
  std::string DisplayPath(std::string_view path) const override;
  std::string DecodeCodePage(std::string bytes) override;
  bool IsRootedPath(std::string_view path) const override;
  std::string AbsolutePath(std::string_view path) override;
  char PathSeparator() const override { return '/'; }
  LargePageAdvice PageAdvice() const override;

 private:
  std::FILE* diagnostics_;
  unsigned outputs_ = 0;          // outputs begun, for the names of their files
  std::string process_;           // this process's number, for the same
  std::string workingDirectory_;  // with a "/" at the end, once known
};

}  // namespace tessalin
