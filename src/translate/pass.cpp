#include "translate/pass.h"

#include <algorithm>
#include <cstdint>

#include "platform/encoding.h"
#include "program/error.h"
#include "program/run.h"
#include "support/large_buffer.h"
#include "support/text.h"
#include "translate/writer.h"

namespace tessalin {
namespace {

enum class Statement {
  None,
  SizeOf,
  OffsetOf,
  Defined,
  Dim,
  Macro,
  Class,
  EndClass,
  Procedure,
  EndProcedure,
  NewObject,
  DeleteObject,
  Constant,
  IncludePath,
  IncludeFile,
};

// The words that name dispatch rows (besides a "#" constant), compared without case.
struct StatementWord {
  std::string_view word;
  Statement statement;
};
constexpr StatementWord kStatementWords[] = {
    {"dim", Statement::Dim},
    {"macro", Statement::Macro},
    {"class", Statement::Class},
    {"sizeof", Statement::SizeOf},
    {"defined", Statement::Defined},
    {"offsetof", Statement::OffsetOf},
    {"endclass", Statement::EndClass},
    {"procedure", Statement::Procedure},
    {"newobject", Statement::NewObject},
    {"endprocedure", Statement::EndProcedure},
    {"deleteobject", Statement::DeleteObject},
    {"includepath", Statement::IncludePath},
    {"includefile", Statement::IncludeFile},
    {"xincludefile", Statement::IncludeFile},
};

// Nearly every name of a file names no dispatch row and no watched directive: a table tells
// them apart by their first byte and their length before any comparison.
class StepWordFilter {
 public:
  constexpr StepWordFilter() {
    for (const StatementWord& entry : kStatementWords) Add(entry.word[0], entry.word.size());
    // The directive words: every first letter and length that MayBeDirectiveWord lets through.
    char word[64] = {};
    for (char first = 'a'; first <= 'z'; ++first) {
      for (std::size_t length = 1; length < 64; ++length) {
        word[0] = first;
        if (MayBeDirectiveWord(std::string_view(word, length))) Add(first, length);
      }
    }
    rows_[static_cast<unsigned char>('#')] = ~std::uint64_t{0};
  }
  // False for a name that is surely none of them.
  bool MayName(std::string_view text) const {
    if (text.empty()) return false;
    return ((rows_[static_cast<unsigned char>(text[0])] >> (text.size() & 63U)) & 1U) != 0;
  }

 private:
  // A row for every first byte: a word's first letter in both cases.
  constexpr void Add(char first, std::size_t length) {
    const std::uint64_t bit = std::uint64_t{1} << (length & 63U);
    rows_[static_cast<unsigned char>(AsciiLower(first))] |= bit;
    rows_[static_cast<unsigned char>(AsciiUpper(first))] |= bit;
  }
  std::uint64_t rows_[256] = {};
};
constexpr StepWordFilter kStepWords;

// Which dispatch row a token's text names, before the rows' further conditions are tested.
Statement StatementOf(std::string_view text) {
  if (!kStepWords.MayName(text)) return Statement::None;
  if (text[0] == '#') return Statement::Constant;
  for (const StatementWord& entry : kStatementWords) {
    if (entry.word.size() == text.size() && EqualsLower(text, entry.word)) return entry.statement;
  }
  return Statement::None;
}

// Runs the statement step that the identifier `text` at the cursor names, if any.
void Dispatch(FileTranslation& file, std::string_view text) {
  PassState& pass = file.pass;
  TokenStream& tokens = pass.stream();
  switch (StatementOf(text)) {
    case Statement::SizeOf:
      TranslateSizeOf(pass, file.directives);
      break;
    case Statement::OffsetOf:
      TranslateOffsetOf(pass);
      break;
    case Statement::Defined:
      TranslateDefined(pass);
      break;
    case Statement::Dim:
      if (tokens.KindAt(1) == TokenKind::Identifier) TranslateDim(pass);
      break;
    case Statement::Macro:
      TranslateMacro(pass, file.directives);
      break;
    case Statement::Class:
      DeclareClassHeader(pass);
      break;
    case Statement::EndClass:
      GenerateClassEnd(pass, file.classes);
      break;
    case Statement::Procedure:
      TranslateMethodHeader(pass, file.methods);
      break;
    case Statement::EndProcedure:
      if (pass.inMethod) EndMethod(pass);
      break;
    case Statement::NewObject:
      TranslateNewObject(pass);
      break;
    case Statement::DeleteObject:
      TranslateDeleteObject(pass);
      break;
    case Statement::Constant:
      TranslateConstant(pass, file.directives);
      break;
    case Statement::IncludePath:
      TranslateIncludePath(pass, file.directives);
      break;
    case Statement::IncludeFile:
      // The included file is translated completely, its output written, before the walk goes
      // on: what it declares is known to the rest of this file.
      if (std::optional<IncludeRequest> include = TranslateIncludeFile(pass, file.directives)) {
        TranslateFile(pass.run, include->path, false, include->outputPath);
      }
      break;
    case Statement::None:
      break;
  }
}

// Outside class and method bodies most tokens need no step: any but a name or "->", and a name
// that names no dispatch row, no directive and no macro. The walk passes them by in one loop.
bool NeedsNoStep(const Run& run, TokenKind kind, std::string_view text) {
  if (kind == TokenKind::Identifier) {
    return !kStepWords.MayName(text) && !run.macros.MayApply(text);
  }
  if (kind == TokenKind::Operator) return text != "->";
  return true;
}

// Moves the cursor past the tokens that need no step. Kept out of line: the loop runs for nearly
// every token and keeps its state in registers when it stands alone.
[[gnu::noinline]] void PassTokensWithoutStep(TokenStream& tokens, const Run& run) {
  tokens.PassOver(
      [&run](TokenKind kind, std::string_view text) { return NeedsNoStep(run, kind, text); });
}

// The advice that the stream and the writer offer their large buffers to.
TokenStream::LargeBufferAdvice LargePagesOf(Platform& platform) {
  return [&platform](void* data, std::size_t size) { platform.AdviseLargePages(data, size); };
}

std::unique_ptr<TokenStream> BuildTokenStream(Run& run, const std::string& path) {
  std::optional<std::string> bytes = run.platform.ReadFile(path);
  if (!bytes) return nullptr;
  std::optional<std::string> text = DecodeSourceBytes(std::move(*bytes), run.platform);
  if (!text) return nullptr;
  return TokenStream::FromFileText(path, std::move(*text), LargePagesOf(run.platform));
}

bool IsSourceOfRun(const Run& run, const std::optional<FileIdentity>& identity) {
  if (!identity) return false;
  for (const FileIdentity& source : run.sourceFiles) {
    if (source == *identity) return true;
  }
  return false;
}

// One step of the walk at the stream's cursor.
void TranslateToken(FileTranslation& file) {
  PassState& pass = file.pass;
  TokenStream& tokens = pass.stream();
  Run& run = pass.run;

  const TokenKind kind = tokens.Kind();
  if (kind == TokenKind::Identifier) {
    std::string_view text = tokens.Text();
    // Single-word macros, in the order of the table. (They change the text, never the kind.)
    if (!run.macros.Empty() && run.macros.MayApply(text) && tokens.TextAt(1) != "(") {
      if (std::optional<std::string> replaced = run.macros.Apply(text)) {
        tokens.SetText(*replaced);
        text = tokens.Text();
      }
    }
    if (MayBeDirectiveWord(text)) {
      // Directives that no dispatch row names: compiler-conditional nesting, IncludeBinary.
      // The step may move the cursor: the dispatch reads the word there.
      TranslateDirectiveWord(pass, file.directives);
      if (tokens.Kind() == TokenKind::Identifier) Dispatch(file, tokens.Text());
    } else {
      Dispatch(file, text);
    }
  } else if (kind == TokenKind::Operator && !pass.inMethod && tokens.Text() == "->") {
    // Outside method bodies "->" is a plain structure access.
    tokens.SetText("\\");
  }

  if (pass.inClass && tokens.Kind() == TokenKind::Identifier)
    DeclareClassMember(pass, file.classes);
  if (pass.inMethod) RewriteMethodToken(pass);
}

}  // namespace

void WalkTokens(FileTranslation& file) {
  PassState& pass = file.pass;
  TokenStream& tokens = pass.stream();
  while (tokens.GetIndex() < tokens.Count()) {
    if (!pass.inClass && !pass.inMethod) {
      PassTokensWithoutStep(tokens, pass.run);
      if (tokens.GetIndex() >= tokens.Count()) break;
    }
    TranslateToken(file);
    tokens.Next();
  }
}

void TranslateFile(Run& run, const std::string& sourcePath, bool isMaster,
                   const std::string& outputPath) {
  FileTranslation file(run, sourcePath, isMaster);
  PassState& pass = file.pass;
  pass.outputPath = outputPath;

  pass.tokens = BuildTokenStream(run, sourcePath);
  if (!pass.tokens) {
    ThrowError(ErrorKind::StartUp, "Could not find or parse file: " + sourcePath);
  }
  if (std::optional<FileIdentity> identity = run.platform.IdentifyFile(sourcePath)) {
    run.sourceFiles.push_back(*identity);
  }

  if (isMaster && !pass.outputPath.empty()) {
    run.outputDirectory = std::string(DirectoryPart(pass.outputPath));
  } else if (!isMaster && !pass.outputPath.empty() && !run.outputDirectory.empty()) {
    // the include step chose the output path
  } else if (!run.outputDirectory.empty()) {
    pass.outputPath = run.outputDirectory + std::string(FileNamePart(sourcePath));
  } else {
    ThrowError(ErrorKind::StartUpNoIcon,
               "This parser can't run on an inlcude file directly, please choose a master "
               "file.");
  }
  run.includedFiles.TakeOutputName(FileNamePart(pass.outputPath));

  if (IsSourceOfRun(run, run.platform.IdentifyFile(pass.outputPath))) {
    ThrowError(ErrorKind::StartUp, "Refusing to overwrite the source file: " + pass.outputPath);
  }
  pass.outputFile = run.platform.CreateOutputFile(pass.outputPath);
  if (!pass.outputFile) {
    ThrowError(ErrorKind::StartUp, "Could not create file for parser output: " + pass.outputPath);
  }

  WalkTokens(file);
  TokenStream& tokens = pass.stream();

  if (isMaster && !run.classes.Empty()) FinishClasses(pass);

  // The whole output is built in memory and written at once.
  const OutputText text =
      WriteLastOutputText(tokens, pass.constructorCode, LargePagesOf(run.platform));
  std::vector<std::string_view> pieces = text.Pieces();
  if (NeedsUtf8Mark(pieces)) pieces.insert(pieces.begin(), kUtf8Mark);
  bool written = pass.outputFile->WritePieces(pieces);
  written = pass.outputFile->Close() && written;
  if (!written) {
    ThrowError(ErrorKind::StartUp, "Could not write parser output: " + pass.outputPath);
  }
}

}  // namespace tessalin
