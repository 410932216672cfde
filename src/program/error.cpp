/*
 * Builds the errors that end a translation and throws them. The source forms take the file from
 * the token stream; the others leave the line at 0.
 */
#include "program/error.h"

#include <utility>

#include "lexer/token_stream.h"

namespace tessalin {

void ThrowSourceError(const TokenStream& tokens, std::string message) {
  throw TranslationError(ErrorKind::Source, std::move(message), tokens.SourceFile(), tokens.Line());
}

void ThrowSourceErrorAt(const TokenStream& tokens, int line, std::string message) {
  throw TranslationError(ErrorKind::Source, std::move(message), tokens.SourceFile(), line);
}

void ThrowError(ErrorKind kind, std::string message) {
  throw TranslationError(kind, std::move(message));
}

void ThrowFileError(ErrorKind kind, std::string message, std::string path, std::string reason) {
  // Path and reason are not constructor parameters, so they are filled in before the throw.
  TranslationError error(kind, std::move(message));
  error.path = std::move(path);
  error.reason = std::move(reason);
  throw error;
}

}  // namespace tessalin
