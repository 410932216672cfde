#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tessalin {

// Conversions between our UTF-8 and the UTF-16 of the wide Win32 API. Invalid input becomes
// U+FFFD.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

enum class StandardStream { Output, Error };

// Writes UTF-8 text to the process's standard output or error. A GUI program started from a
// console has no standard handles of its own, so it attaches to the parent's console when it
// has to. False when there is nowhere to write to.
bool WriteStandardStream(StandardStream stream, std::string_view text);

// The real Windows program: message boxes, the IDE's Scintilla editor, the open-file dialog,
// the registry, and files opened with wide paths. With `console` set (the --console option of
// batch builds), errors are printed on standard error instead of shown in boxes, and no dialog
// is ever shown.
class WindowsPlatform final : public Platform {
 public:
  explicit WindowsPlatform(bool console) : console_(console) {}

  bool ShowsMessageBoxes() const override { return !console_; }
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
  std::string DecodeCodePage(std::string bytes) override;
  bool IsRootedPath(std::string_view path) const override;
  std::string AbsolutePath(std::string_view path) override;

 private:
  bool console_;
  unsigned outputs_ = 0;           // outputs begun, for the names of their files
  bool handlerInstalled_ = false;  // whether a console control removes the temporary files
};

}  // namespace tessalin
