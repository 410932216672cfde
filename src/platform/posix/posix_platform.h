#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_set>

#include "platform/platform.h"

namespace tessalin {

// The temporary files that outputs are being written to, so that they can be removed when the
// process is told to end. Every change to the set and to the files holds back the signals that
// end the process, whose handler alone removes them all: it always finds the set naming exactly
// the files that exist. The run has one thread.
class TemporaryFiles {
 public:
  // Creates the file, which must not exist; its descriptor, or -1 with `error` set.
  int Create(const std::string& path, int& error);
  // Removes the file.
  void Remove(const std::string& path);
  // Renames the file over `target`; false with `error` set when that failed.
  bool RenameOver(const std::string& path, const std::string& target, int& error);
  // Removes every file: for the signal handler, which ends the process next.
  void RemoveAllForGood();
  std::size_t Count();

 private:
  std::unordered_set<std::string> paths_;
};

// The headless platform: errors are written to stderr, there is no editor to message, no
// dialog and no registry.
class PosixPlatform final : public Platform {
 public:
  explicit PosixPlatform(std::FILE* diagnostics = stderr) : diagnostics_(diagnostics) {}
  PosixPlatform(const PosixPlatform&) = delete;
  PosixPlatform& operator=(const PosixPlatform&) = delete;
  ~PosixPlatform() override;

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
  OutputStart CreateOutputFile(std::string_view path) override;
  std::optional<FileIdentity> IdentifyFile(std::string_view path) override;
  std::string NormalisedPath(std::string_view path) override;
  std::string DisplayPath(std::string_view path) const override;
  std::string DecodeCodePage(std::string bytes) override;
  bool IsRootedPath(std::string_view path) const override;
  std::string AbsolutePath(std::string_view path) override;
  char PathSeparator() const override { return '/'; }
  LargePageAdvice PageAdvice() const override;

  // From now on, for as long as this platform lasts, SIGINT, SIGTERM and SIGHUP remove the
  // temporary files of its outputs before they end the process (as they would have without
  // this). For the program, once: the handlers are the process's.
  void RemoveTemporariesOnSignals();
  // The temporary files that exist now.
  std::size_t TemporaryFileCount() { return temporaries_->Count(); }

 private:
  std::shared_ptr<TemporaryFiles> temporaries_ = std::make_shared<TemporaryFiles>();
  std::FILE* diagnostics_;
  unsigned outputs_ = 0;          // outputs begun, for the names of their files
  std::string process_;           // this process's number, for the same
  std::string workingDirectory_;  // with a "/" at the end, once known
};

}  // namespace tessalin
