#include "translate/pass.h"

#include "app/errors.h"
#include "app/run.h"
#include "directives/directive_words.h"
#include "lexer/text.h"
#include "platform/encoding.h"
#include "translate/steps.h"
#include "translate/writer.h"

namespace tessalin {
namespace {

constexpr std::string_view kErrorTitle = "Tessalin error";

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

// Which dispatch row a token's text names, before the rows' further conditions are tested. The
// rows' words are told apart by length and first letter before any comparison, as nearly every
// token of a file names no row.
Statement StatementOf(std::string_view text) {
  if (text.empty()) return Statement::None;
  if (text[0] == '#') return Statement::Constant;
  const char first = AsciiLower(text[0]);
  switch (text.size()) {
    case 3:
      return first == 'd' && EqualsLower(text, "dim") ? Statement::Dim : Statement::None;
    case 5:
      if (first == 'm' && EqualsLower(text, "macro")) return Statement::Macro;
      if (first == 'c' && EqualsLower(text, "class")) return Statement::Class;
      return Statement::None;
    case 6:
      return first == 's' && EqualsLower(text, "sizeof") ? Statement::SizeOf : Statement::None;
    case 7:
      return first == 'd' && EqualsLower(text, "defined") ? Statement::Defined : Statement::None;
    case 8:
      if (first == 'o' && EqualsLower(text, "offsetof")) return Statement::OffsetOf;
      if (first == 'e' && EqualsLower(text, "endclass")) return Statement::EndClass;
      return Statement::None;
    case 9:
      if (first == 'p' && EqualsLower(text, "procedure")) return Statement::Procedure;
      if (first == 'n' && EqualsLower(text, "newobject")) return Statement::NewObject;
      return Statement::None;
    case 11:
      if (first != 'i') return Statement::None;
      if (EqualsLower(text, "includepath")) return Statement::IncludePath;
      if (EqualsLower(text, "includefile")) return Statement::IncludeFile;
      return Statement::None;
    case 12:
      if (first == 'e' && EqualsLower(text, "endprocedure")) return Statement::EndProcedure;
      if (first == 'd' && EqualsLower(text, "deleteobject")) return Statement::DeleteObject;
      if (first == 'x' && EqualsLower(text, "xincludefile")) return Statement::IncludeFile;
      return Statement::None;
    default:
      return Statement::None;
  }
}

// Runs the statement step that the identifier `text` at the cursor names, if any.
void Dispatch(PassState& pass, std::string_view text) {
  TokenStream& tokens = pass.stream();
  switch (StatementOf(text)) {
    case Statement::SizeOf:
      TranslateSizeOf(pass);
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
      TranslateMacro(pass);
      break;
    case Statement::Class:
      DeclareClassHeader(pass);
      break;
    case Statement::EndClass:
      GenerateClassEnd(pass);
      break;
    case Statement::Procedure:
      TranslateMethodHeader(pass);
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
      TranslateConstant(pass);
      break;
    case Statement::IncludePath:
      TranslateIncludePath(pass);
      break;
    case Statement::IncludeFile:
      TranslateIncludeFile(pass);
      break;
    case Statement::None:
      break;
  }
}

// Outside class and method bodies most tokens need no step: any but a name or "->", and a name
// that names no dispatch row, no directive and no macro. The walk passes them by in one loop.
bool NeedsNoStep(const Run& run, TokenKind kind, std::string_view text) {
  if (kind == TokenKind::Identifier) {
    return StatementOf(text) == Statement::None && !MayBeDirectiveWord(text) &&
           (run.macros.Empty() || !run.macros.MayApply(text));
  }
  if (kind == TokenKind::Operator) return text != "->";
  return true;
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

}  // namespace

void TranslateToken(PassState& pass) {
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
      WatchDirectiveWord(pass);
      if (tokens.Kind() == TokenKind::Identifier) Dispatch(pass, tokens.Text());
    } else {
      Dispatch(pass, text);
    }
  } else if (kind == TokenKind::Operator && !pass.inMethod && tokens.Text() == "->") {
    // Outside method bodies "->" is a plain structure access.
    tokens.SetText("\\");
  }

  if (pass.inClass && tokens.Kind() == TokenKind::Identifier) DeclareClassMember(pass);
  if (pass.inMethod) RewriteMethodToken(pass);
}

void TranslateFile(Run& run, const std::string& sourcePath, bool isMaster,
                   const std::string& outputPath) {
  PassState pass(run, sourcePath, isMaster);
  pass.outputPath = outputPath;

  pass.tokens = BuildTokenStream(run, sourcePath);
  if (!pass.tokens) {
    ShowBoxAndAbort(run, kErrorTitle, "Could not find or parse file: " + sourcePath,
                    BoxIcon::Error);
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
    ShowBoxAndAbort(run, kErrorTitle,
                    "This parser can't run on an inlcude file directly, please choose a master "
                    "file.",
                    BoxIcon::None);
  }
  run.includedFiles.TakeOutputName(FileNamePart(pass.outputPath));

  if (IsSourceOfRun(run, run.platform.IdentifyFile(pass.outputPath))) {
    ShowBoxAndAbort(run, kErrorTitle, "Refusing to overwrite the source file: " + pass.outputPath,
                    BoxIcon::Error);
  }
  pass.outputFile = run.platform.CreateOutputFile(pass.outputPath);
  if (!pass.outputFile) {
    ShowBoxAndAbort(run, kErrorTitle, "Could not create file for parser output: " + pass.outputPath,
                    BoxIcon::Error);
  }

  TokenStream& tokens = pass.stream();
  const auto needsNoStep = [&run](TokenKind kind, std::string_view text) {
    return NeedsNoStep(run, kind, text);
  };
  while (tokens.GetIndex() < tokens.Count()) {
    if (!pass.inClass && !pass.inMethod) {
      tokens.SkipWhile(needsNoStep);
      if (tokens.GetIndex() >= tokens.Count()) break;
    }
    TranslateToken(pass);
    tokens.Next();
  }

  if (isMaster && !run.classes.Empty()) FinishClasses(pass);

  // The whole output is built in memory and written at once.
  const OutputText text =
      WriteOutputText(tokens, pass.constructorCode, LargePagesOf(run.platform));
  const std::string_view output = text.View();
  bool written = true;
  if (NeedsUtf8Mark(output)) written = pass.outputFile->Write(kUtf8Mark);
  written = pass.outputFile->Write(output) && written;
  written = pass.outputFile->Close() && written;
  if (!written) {
    ShowBoxAndAbort(run, kErrorTitle, "Could not write parser output: " + pass.outputPath,
                    BoxIcon::Error);
  }
}

}  // namespace tessalin
