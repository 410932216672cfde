#include "app/report.h"

#include <cstdint>

#include "support/text.h"

namespace tessalin {
namespace {

constexpr const char* kTessalinTitle = "Tessalin error";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Every CR LF of `text` replaced by `lineEnd`.
std::string WithLineEnds(std::string_view text, std::string_view lineEnd) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out.append(lineEnd);
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// The error's text as boxes show it: the message, then the file it is about, as formed.
std::string BoxText(const TranslationError& error) {
  std::string text = error.message + error.path;
  if (!error.note.empty()) text += " (" + error.note + ")";
  return error.kind == ErrorKind::Internal ? "Internal error: " + text : text;
}

bool IsLocated(const TranslationError& error) {
  return error.kind == ErrorKind::Source || error.line > 0;
}

// Where a located error stands, as the diagnostic names it: `FILE:LINE: `.
std::string LocationOf(const TranslationError& error, const Platform& platform) {
  return platform.DisplayPath(error.file) + ":" + std::to_string(error.line) + ": ";
}

// The text of the diagnostic, after its location and `error: `.
std::string DiagnosticText(const TranslationError& error, const Platform& platform) {
  std::string text = error.message + platform.DisplayPath(error.path);
  if (error.kind == ErrorKind::Internal) text.insert(0, "Internal error: ");
  if (!error.reason.empty()) text += " (" + error.reason + ")";
  if (!error.note.empty()) text += " (" + error.note + ")";
  return text;
}

}  // namespace

ErrorBox BoxOf(const TranslationError& error) {
  switch (error.kind) {
    case ErrorKind::Source:
      return {"OOP error in file: " + error.file,
              "Line : " + std::to_string(error.line) + "\r\n" + BoxText(error), BoxIcon::Error};
    case ErrorKind::StartUpNoIcon:
      return {kTessalinTitle, BoxText(error), BoxIcon::None};
    case ErrorKind::FinalCheck:
      return {"PureBasic", BoxText(error), BoxIcon::Error};
    case ErrorKind::StartUp:
    case ErrorKind::Internal:
      break;
  }
  return {kTessalinTitle, BoxText(error), BoxIcon::Error};
}

std::string DiagnosticOf(const TranslationError& error, const Platform& platform) {
  const std::string where = IsLocated(error) ? LocationOf(error, platform) : "tessalin: ";
  return where + "error: " + WithLineEnds(DiagnosticText(error, platform), "\n") + "\n";
}

std::string FailedOutputOf(const TranslationError& error, const Platform& platform) {
  const std::string where = IsLocated(error) ? LocationOf(error, platform) : std::string();
  std::string message = where + WithLineEnds(DiagnosticText(error, platform), " ");
  // A message may hold a line end that is no CR LF (a parameter text that ran to the end of its
  // line takes the line end's "\n"): any line end would split the statement.
  for (char& c : message) {
    if (c == '"') c = '\'';
    if (c == '\r' || c == '\n') c = ' ';
  }
  const int line = IsLocated(error) && error.inMaster.value_or(false) ? error.line : 1;
  std::string output = IsAscii(message) ? std::string() : std::string(kUtf8Mark);
  for (int i = 1; i < line; ++i) output += "\r\n";
  output += "CompilerError \"" + message + "\"\r\n";
  return output;
}

void ReportError(Platform& platform, WindowHandle editor, const TranslationError& error,
                 bool selectLine) {
  const bool selects = error.kind == ErrorKind::Source || error.kind == ErrorKind::FinalCheck;
  if (editor != 0 && selectLine && selects && error.editorLine > 0) {
    const std::intptr_t line = error.editorLine - 1;  // Scintilla counts lines from 0
    platform.SendEditorMessage(editor, kSciGotoLine, line, 0);
    const std::intptr_t end = platform.SendEditorMessage(editor, kSciGetLineEndPosition, line, 0);
    platform.SendEditorMessage(editor, kSciSetAnchor, end, 0);
  }
  if (platform.ShowsMessageBoxes()) {
    const ErrorBox box = BoxOf(error);
    platform.ShowMessageBox(box.title, box.text, box.icon);
  } else {
    platform.WriteError(DiagnosticOf(error, platform));
  }
  if (editor != 0) platform.SetForegroundWindow(editor);
}

}  // namespace tessalin
