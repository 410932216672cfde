#pragma once

#include <string>
#include <utility>

namespace tessalin {

class TokenStream;

// Which of the system's boxes an error is shown in, and whether it names a line of a source.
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
  std::string message;
  std::string file;  // a Source error's file, as the translation named it
  int line = 0;      // and its 1-based line
};

// An error in the file of `tokens`, at the line of the token under its cursor.
[[noreturn]] void ThrowSourceError(const TokenStream& tokens, std::string message);
// An error that names no line.
[[noreturn]] void ThrowError(ErrorKind kind, std::string message);

}  // namespace tessalin
