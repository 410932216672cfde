/*
 * Ends a run on an error by exception: ReportError and ShowBoxAndAbort show their box first, then
 * both leave through AbortRun, which throws RunAborted, so no call here returns to its caller.
 */
#include "app/errors.h"

#include "lexer/token_stream.h"
#include "program/run.h"

namespace tessalin {

void ReportError(Run& run, const TokenStream& tokens, std::string_view message) {
  const int line = tokens.Line();
  if (run.editorWindow != 0) {
    run.platform.SendEditorMessage(run.editorWindow, kSciGotoLine, line - 1, 0);
    const std::intptr_t end =
        run.platform.SendEditorMessage(run.editorWindow, kSciGetLineEndPosition, line - 1, 0);
    run.platform.SendEditorMessage(run.editorWindow, kSciSetAnchor, end, 0);
  }
  MessageBox box;
  box.title = "OOP error in file: " + tokens.SourceFile();
  box.text = "Line : " + std::to_string(line) + "\r\n" + std::string(message);
  box.icon = BoxIcon::Error;
  box.inSource = true;
  box.file = tokens.SourceFile();
  box.line = line;
  box.message = std::string(message);
  run.platform.ShowMessageBox(box);
  AbortRun(run);
}

void ShowBoxAndAbort(Run& run, std::string_view title, std::string_view text, BoxIcon icon) {
  MessageBox box;
  box.title = std::string(title);
  box.text = std::string(text);
  box.icon = icon;
  run.platform.ShowMessageBox(box);
  AbortRun(run);
}

void AbortRun(Run& run) {
  if (run.editorWindow != 0) run.platform.SetForegroundWindow(run.editorWindow);
  throw RunAborted{1};
}

}  // namespace tessalin
