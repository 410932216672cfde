#pragma once

#include <optional>
#include <string>
#include <utility>

namespace tessalin {

class TokenStream;

// Which of the system's boxes an error is shown in, and whether it selects a line of a source.
enum class ErrorKind {
  Source,         // found in a source file: titled with the file, the line selected in the editor
  StartUp,        // a failure to read, place or write a file ("Tessalin error")
  StartUpNoIcon,  // the same box without an icon: the master cannot be translated at all
  FinalCheck,     // the checks of the classes after the master's walk ("PureBasic")
  Internal,       // a fault of Tessalin's own
};

// An error ends the run: the step that finds it throws it, and only the entry point catches it
// and reports it. Nothing is shown, printed or sent to the editor before then.
struct TranslationError {
  TranslationError() = default;
  TranslationError(ErrorKind errorKind, std::string text, std::string sourceFile = {},
                   int sourceLine = 0)
      : kind(errorKind), message(std::move(text)), file(std::move(sourceFile)), line(sourceLine) {}

  ErrorKind kind = ErrorKind::Internal;
  // The text; for an error about a file, the text before the file's path.
  std::string message;
  // The file the error is about, "" for none: shown after `message`, as the platform shows
  // paths.
  std::string path;
  // Why that file could not be read or written: the system's text for it, for the diagnostic
  // line.
  std::string reason;
  // A word of advice after the file, in parentheses, in every report.
  std::string note;
  // Where the error stands: the source file as the translation named it, and a 1-based line;
  // 0 for an error that stands nowhere.
  std::string file;
  int line = 0;
  // Whether `line` is a line of the master file: decided by the pass in which the error arose
  // (or, for the final checks, by where the method was declared).
  std::optional<bool> inMaster;
  // The line of the master that the editor selects for the error, 0 for none. The IDE hands its
  // tool the editor of the tab that shows the master: an error in the master selects its own
  // line, an error in an included file the master's include statement through which that file
  // was reached.
  int editorLine = 0;
};

// An error in the file of `tokens`, at the line of the token under its cursor.
[[noreturn]] void ThrowSourceError(const TokenStream& tokens, std::string message);
// An error in the file of `tokens`, at another line of it.
[[noreturn]] void ThrowSourceErrorAt(const TokenStream& tokens, int line, std::string message);
// An error that names no line.
[[noreturn]] void ThrowError(ErrorKind kind, std::string message);
// An error about the file at `path`, which stands after `message`; `reason` says why, when the
// system told.
[[noreturn]] void ThrowFileError(ErrorKind kind, std::string message, std::string path,
                                 std::string reason = {});

}  // namespace tessalin
