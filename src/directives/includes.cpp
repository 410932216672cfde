#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "directives/directive_steps.h"
#include "directives/include_binary.h"
#include "program/run.h"
#include "support/text.h"

namespace tessalin {
namespace {

enum class PathStatement { IncludePath, IncludeFile };

// A path that the include statements use as it stands; every other one is taken relative to
// the including file or to its IncludePath.
bool IsAbsolutePath(const Platform& platform, std::string_view path) {
  return Contains(path, ":/") || Contains(path, ":\\") || platform.IsRootedPath(path);
}

bool EndsWithSeparator(std::string_view path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

std::string WithoutQuotes(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    if (c != '"') result += c;
  }
  return result;
}

// A token the path expression has used up: empty, so that the writer leaves it out, and a
// String, so that the rest of the walk does not take it for a name.
void Consume(TokenStream& tokens, int offset) {
  tokens.SetTextAt(offset, "");
  tokens.SetKindAt(offset, TokenKind::String);
}

bool InStream(const TokenStream& tokens, int offset) {
  return tokens.Has(static_cast<std::int64_t>(tokens.GetIndex()) + offset);
}

// Reads the path pieces after the keyword at the cursor and joins them. This is a scan over
// tokens, not an expression parser: literals, compiler constants, recorded string constants
// and "+" are used up; anything else stays in the statement and adds nothing.
// `gaveText`, when given, tells whether any piece gave text (the separators that an IncludePath
// adds do not count).
std::string EvaluatePathExpression(PassState& pass, PathStatement statement,
                                   bool* gaveText = nullptr) {
  TokenStream& tokens = pass.stream();
  Run& run = pass.run;
  const bool forIncludePath = statement == PathStatement::IncludePath;
  std::string path;
  std::size_t given = 0;
  int offset = 1;
  for (; InStream(tokens, offset); ++offset) {
    const TokenKind kind = tokens.KindAt(offset);
    const std::string_view text = tokens.TextAt(offset);
    if (kind == TokenKind::LineEnd || text == ":" || text == ")") break;
    const std::size_t before = path.size();
    if (kind == TokenKind::String) {
      path += WithoutQuotes(text);
      Consume(tokens, offset);
    } else if (std::string value; kind == TokenKind::Identifier &&
                                  !(value = CompilerConstantValue(pass, text)).empty()) {
      path += value;
      Consume(tokens, offset);
    } else if (kind == TokenKind::Operator && text == "+") {
      Consume(tokens, offset);
    } else if (StartsWith(text, "#") && (!forIncludePath || kind == TokenKind::Identifier)) {
      if (const std::string* recorded = run.constants.ValueOf(text)) {
        path += WithoutQuotes(*recorded);
        Consume(tokens, offset);
      }
    }
    given += path.size() - before;
    // A directory always ends with a separator, also between the pieces it is built from.
    if (forIncludePath && !EndsWithSeparator(path)) path += '\\';
  }
  if (InStream(tokens, offset) && tokens.TextAt(offset) == ")") Consume(tokens, offset);
  if (gaveText != nullptr) *gaveText = given != 0;
  return path;
}

}  // namespace

std::string CompilerConstantValue(const PassState& pass, std::string_view text) {
  if (!MayBeCompilerConstant(text)) return {};
  Run& run = pass.run;
  if (EqualsLower(text, "#pb_compiler_home")) return run.platform.CompilerHome();
  // The compiler names the file it reads; the translation of an include is read from the output
  // directory, so the names are those of the source, in which the constant stands.
  if (EqualsLower(text, "#pb_compiler_file")) {
    return pass.isMaster ? run.firstParameter : pass.sourcePath;
  }
  if (EqualsLower(text, "#pb_compiler_filename")) return std::string(FileNamePart(pass.sourcePath));
  if (EqualsLower(text, "#pb_compiler_filepath")) {
    const std::string absolute = run.platform.AbsolutePath(pass.sourcePath);
    std::string directory(DirectoryPart(absolute));
    if (!directory.empty()) directory.pop_back();  // its separator, which the system's replaces
    directory += run.platform.PathSeparator();
    return directory;
  }
  return {};
}

void TranslateIncludePath(PassState& pass, DirectiveState& state) {
  if (LeaveInactiveStatement(pass, state)) return;
  state.includePath.clear();
  bool gaveText = false;
  state.includePath = EvaluatePathExpression(pass, PathStatement::IncludePath, &gaveText);
  if (!gaveText) {
    // A path of nothing: the includes after it resolve beside the current file again.
    state.includePath.clear();
  } else if (!IsAbsolutePath(pass.run.platform, state.includePath)) {
    state.includePath.insert(0, DirectoryPart(pass.sourcePath));
  }
  // Every translated file lies in the output directory, so that is where the compiler looks.
  // A bare IncludePath has no operand to replace: the line end or the comment after it stays
  // (an IDE option trailer among them).
  TokenStream& tokens = pass.stream();
  if (tokens.KindAt(1) != TokenKind::LineEnd && tokens.KindAt(1) != TokenKind::Comment) {
    tokens.SetTextAt(1, Quoted(pass.run.outputDirectory));
  }
}

std::optional<IncludeRequest> TranslateIncludeFile(PassState& pass, DirectiveState& state) {
  if (LeaveInactiveStatement(pass, state)) return std::nullopt;
  TokenStream& tokens = pass.stream();
  Run& run = pass.run;
  std::string path = EvaluatePathExpression(pass, PathStatement::IncludeFile);
  const std::string fileName(FileNamePart(path));
  if (!IsAbsolutePath(run.platform, path)) {
    path.insert(0, state.includePath.empty() ? DirectoryPart(pass.sourcePath)
                                             : std::string_view(state.includePath));
  }

  // A file already translated is that file, whatever name reaches it (a link, a second name):
  // identity first, then name. The language includes an IncludeFile every time, so a repeated
  // one names the translation of the file, unless a pass of the file is still running (it
  // includes itself, through however many others); the rest are included once.
  IncludeTable& included = run.includedFiles;
  const std::optional<FileIdentity> identity = run.platform.IdentifyFile(path);
  if (const std::string* translation = identity ? included.TranslationOf(*identity) : nullptr) {
    if (tokens.WordAt(0) == Word::IncludeFile && !included.Running(*identity)) {
      tokens.SetTextAt(1, Quoted(*translation));
    } else {
      tokens.SetTextAt(1, Quoted(run.outputDirectory + fileName));
      tokens.SetText("; " + std::string(tokens.Text()));
    }
    return std::nullopt;
  }
  // Another file that bears a name already included (or an output's name) is translated too,
  // under a name of its own. A name that leads to no file is read, and fails, like any other.
  std::string outputName = fileName;
  bool renamed = false;
  const bool listed = !included.List(fileName);
  if (listed || included.OutputNameTaken(fileName)) {
    outputName = included.FreeOutputName(fileName);
    renamed = true;
  }
  const std::string outputPath = run.outputDirectory + outputName;
  tokens.SetTextAt(1, Quoted(outputPath));
  if (identity) included.NoteTranslation(*identity, outputPath);

  return IncludeRequest{std::move(path), renamed ? outputPath : std::string(), identity};
}

void TranslateIncludeBinary(PassState& pass, const DirectiveState& state) {
  TokenStream& tokens = pass.stream();
  const std::string_view literal = tokens.TextAt(1);
  if (tokens.KindAt(1) != TokenKind::String || literal.size() < 2 || literal.front() != '"' ||
      literal.back() != '"') {
    return;
  }
  // Only a statement that is this one literal: an expression is left to the compiler.
  if (InStream(tokens, 2) && tokens.KindAt(2) != TokenKind::LineEnd &&
      tokens.KindAt(2) != TokenKind::Comment && tokens.TextAt(2) != ":") {
    return;
  }
  const std::string_view path = literal.substr(1, literal.size() - 2);
  if (IsAbsolutePath(pass.run.platform, path)) return;
  // The compiler reads the translation from the output directory, where a path relative to
  // the source would lead nowhere.
  std::string resolved(state.includePath.empty() ? DirectoryPart(pass.sourcePath)
                                                 : std::string_view(state.includePath));
  resolved += path;
  if (!IsAbsolutePath(pass.run.platform, resolved))
    resolved = pass.run.platform.AbsolutePath(resolved);
  tokens.SetTextAt(1, Quoted(resolved));
}

}  // namespace tessalin
