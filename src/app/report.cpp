#include "app/report.h"

#include <cstdint>

namespace tessalin {
namespace {

constexpr const char* kTessalinTitle = "Tessalin error";

std::string WithPlainLineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  return out;
}

std::string ShownText(const TranslationError& error) {
  if (error.kind == ErrorKind::Internal) return "Internal error: " + error.message;
  return error.message;
}

}  // namespace

ErrorBox BoxOf(const TranslationError& error) {
  switch (error.kind) {
    case ErrorKind::Source:
      return {"OOP error in file: " + error.file,
              "Line : " + std::to_string(error.line) + "\r\n" + error.message, BoxIcon::Error};
    case ErrorKind::StartUpNoIcon:
      return {kTessalinTitle, error.message, BoxIcon::None};
    case ErrorKind::FinalCheck:
      return {"PureBasic", error.message, BoxIcon::Error};
    case ErrorKind::StartUp:
    case ErrorKind::Internal:
      break;
  }
  return {kTessalinTitle, ShownText(error), BoxIcon::Error};
}

std::string DiagnosticOf(const TranslationError& error) {
  std::string line;
  if (error.kind == ErrorKind::Source) {
    line = error.file + ":" + std::to_string(error.line) +
           ": error: " + WithPlainLineFeeds(error.message);
  } else {
    line = "tessalin: error: " + WithPlainLineFeeds(ShownText(error));
  }
  line.push_back('\n');
  return line;
}

void ReportError(Platform& platform, WindowHandle editor, const TranslationError& error) {
  if (editor != 0 && error.kind == ErrorKind::Source) {
    const std::intptr_t line = error.line - 1;  // Scintilla counts lines from 0
    platform.SendEditorMessage(editor, kSciGotoLine, line, 0);
    const std::intptr_t end = platform.SendEditorMessage(editor, kSciGetLineEndPosition, line, 0);
    platform.SendEditorMessage(editor, kSciSetAnchor, end, 0);
  }
  if (platform.ShowsMessageBoxes()) {
    const ErrorBox box = BoxOf(error);
    platform.ShowMessageBox(box.title, box.text, box.icon);
  } else {
    platform.WriteError(DiagnosticOf(error));
  }
  if (editor != 0) platform.SetForegroundWindow(editor);
}

}  // namespace tessalin
