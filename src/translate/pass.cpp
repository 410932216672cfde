#include "translate/pass.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/encoding.h"
#include "program/error.h"
#include "program/run.h"
#include "support/large_buffer.h"
#include "support/text.h"
#include "translate/writer.h"

namespace tessalin {
namespace {

// Includes nest at most this deep, the master being depth 0: deep enough for any program, and
// far from the end of the stack, which is 1 MB on Windows.
constexpr int kMaxIncludeDepth = 200;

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
  ModuleWord,
};

// The dispatch row that a word names, before the row's further conditions are tested.
constexpr Statement StatementOf(Word word) {
  switch (word) {
    case Word::SizeOf:
      return Statement::SizeOf;
    case Word::OffsetOf:
      return Statement::OffsetOf;
    case Word::Defined:
      return Statement::Defined;
    case Word::Dim:
      return Statement::Dim;
    case Word::Macro:
      return Statement::Macro;
    case Word::Class:
      return Statement::Class;
    case Word::EndClass:
      return Statement::EndClass;
    case Word::Procedure:
      return Statement::Procedure;
    case Word::EndProcedure:
      return Statement::EndProcedure;
    case Word::NewObject:
      return Statement::NewObject;
    case Word::DeleteObject:
      return Statement::DeleteObject;
    case Word::ConstantName:
      return Statement::Constant;
    case Word::IncludePath:
      return Statement::IncludePath;
    case Word::IncludeFile:
    case Word::XIncludeFile:
      return Statement::IncludeFile;
    case Word::DeclareModule:
    case Word::EndDeclareModule:
    case Word::Module:
    case Word::EndModule:
      return Statement::ModuleWord;
    default:
      return Statement::None;
  }
}

// The words at which the walk stops outside class and method bodies: those of a dispatch row or
// of a directive, and "->", which is a plain structure access there.
struct StepWords {
  bool stops[256] = {};
  constexpr StepWords() {
    for (int w = 0; w < 256; ++w) {
      const auto word = static_cast<Word>(w);
      stops[w] =
          StatementOf(word) != Statement::None || IsDirectiveWord(word) || word == Word::Arrow;
    }
  }
  constexpr bool Stops(Word word) const { return stops[static_cast<std::uint8_t>(word)]; }
};
constexpr StepWords kStepWords;

// The words at which the walk stops inside a method body: those above and the object words.
struct MethodStepWords {
  bool stops[256] = {};
  constexpr MethodStepWords() {
    for (int w = 0; w < 256; ++w) {
      const auto word = static_cast<Word>(w);
      stops[w] = kStepWords.Stops(word) || IsObjectWord(word);
    }
  }
  constexpr bool Stops(Word word) const { return stops[static_cast<std::uint8_t>(word)]; }
};
constexpr MethodStepWords kMethodStepWords;

// Runs the statement step that the word of the name at the cursor names, if any.
void Dispatch(FileTranslation& file, Word word) {
  PassState& pass = file.pass;
  TokenStream& tokens = pass.stream();
  switch (StatementOf(word)) {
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
      file.classStart = tokens.GetIndex();
      DeclareClassHeader(pass, file.classes);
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
        if (pass.depth >= kMaxIncludeDepth) ThrowSourceError(tokens, "Includes nested too deeply");
        const IncludeSite site{pass.sourcePath,
                               tokens.Line(),
                               pass.isMaster,
                               pass.depth + 1,
                               pass.isMaster ? tokens.Line() : pass.masterIncludeLine,
                               include->identity};
        TranslateFile(pass.run, include->path, false, include->outputPath, &site);
      }
      break;
    case Statement::ModuleWord:
      TranslateModuleWord(pass, file.classes, word);
      break;
    case Statement::None:
      break;
  }
}

// Outside class and method bodies most tokens need no step: any that is no name and no "->",
// and a name whose word names no dispatch row and no directive, and that no macro replaces. The
// walk passes them by in one loop, which reads a token's text only to offer it to the macros.
template <typename Text>
bool NeedsNoStep(const Run& run, Word word, const Text& text) {
  if (kStepWords.Stops(word)) return false;
  if (word == Word::None || run.macros.Empty()) return true;
  return !run.macros.MayApply(text(), word);
}

// Moves the cursor past the tokens that need no step. Kept out of line: the loop runs for nearly
// every token and keeps its state in registers when it stands alone.
[[gnu::noinline]] void PassTokensWithoutStep(TokenStream& tokens, const Run& run) {
  tokens.PassOver([&run](Word word, const auto& text) { return NeedsNoStep(run, word, text); });
}

// Inside a method body a token needs a step also when it is an object word, or when it is the
// name before a "." (a direct call, «Shape.Draw(x)», starts there). The walk passes by the
// others; it stops at a "." and hands the name before it to the steps first.
[[gnu::noinline]] void PassMethodTokensWithoutStep(TokenStream& tokens, const Run& run) {
  const int start = tokens.GetIndex();
  tokens.PassOver([&run](Word word, const auto& text) {
    if (kMethodStepWords.Stops(word)) return false;
    if (word == Word::None) {
      const std::string_view t = text();
      return t.size() != 1 || t[0] != '.';
    }
    return run.macros.Empty() || !run.macros.MayApply(text(), word);
  });
  if (tokens.GetIndex() > start && tokens.Has(tokens.GetIndex()) && tokens.Text() == ".") {
    tokens.Previous();
  }
}

// The file at `path` as the run's file lists know files.
RunFiles::File FileAt(Run& run, const std::string& path) {
  return {run.platform.NormalisedPath(path), run.platform.IdentifyFile(path)};
}
RunFiles::File FileAt(Run& run, const std::string& path,
                      const std::optional<FileIdentity>& identity) {
  return {run.platform.NormalisedPath(path), identity};
}

// The tokens of the source at `path`; a file that cannot be read ends the run, with the reason,
// and with the include statement when it is an included file.
std::unique_ptr<TokenStream> ReadTokens(Run& run, const std::string& path,
                                        const IncludeSite* site) {
  FileRead read = run.platform.ReadFile(path);
  std::optional<std::string> text;
  if (read.bytes) {
    text = DecodeSourceBytes(std::move(*read.bytes), run.platform);
    if (!text) read.reason = kNotATextFile;
  }
  std::unique_ptr<TokenStream> tokens;
  if (text) {
    // Decoded, a text may outgrow what its file's size promised.
    if (text->size() > TokenStream::kMaxLength) read.reason = kSourceTooLarge;
    tokens = TokenStream::FromFileText(path, std::move(*text), run.platform.PageAdvice(),
                                       run.platform.Pieces());
  }
  if (tokens) return tokens;
  TranslationError error(ErrorKind::StartUp, "Could not find or parse file: ");
  error.path = path;
  error.reason = read.reason.empty() ? std::string(kNotATextFile) : read.reason;
  if (site != nullptr) {
    error.file = site->file;
    error.line = site->line;
    error.inMaster = site->inMaster;
  }
  throw error;
}

// Begins the output of the pass, among the run's outputs. A path that is a symbolic link is
// refused, not written through.
void BeginOutput(PassState& pass) {
  Run& run = pass.run;
  OutputStart start = run.platform.CreateOutputFile(pass.outputPath);
  if (start.problem == OutputProblem::SymbolicLink) {
    ThrowFileError(ErrorKind::StartUp,
                   "Refusing to write through the symbolic link: ", pass.outputPath);
  }
  if (!start.file) {
    ThrowFileError(ErrorKind::StartUp, "Could not create file for parser output: ", pass.outputPath,
                   start.reason);
  }
  if (pass.isMaster && start.file->IsDirect()) run.outputIsDevice = true;
  pass.outputFile = start.file.get();
  run.outputs.push_back(Run::Output{pass.outputPath, std::move(start.file)});
}

// One step of the walk at the stream's cursor.
void TranslateToken(FileTranslation& file) {
  PassState& pass = file.pass;
  TokenStream& tokens = pass.stream();
  Run& run = pass.run;

  const TokenKind kind = tokens.Kind();
  if (kind == TokenKind::Identifier) {
    // Single-word macros, in the order of the table. (They change the text, never the kind.)
    if (!run.macros.Empty() && run.macros.MayApply(tokens.Text(), tokens.WordAt(0)) &&
        tokens.TextAt(1) != "(") {
      if (std::optional<std::string> replaced = run.macros.Apply(tokens.Text())) {
        tokens.SetText(*replaced);
      }
    }
    if (IsDirectiveWord(tokens.WordAt(0))) {
      // Directives that no dispatch row names: compiler-conditional nesting, IncludeBinary.
      // The step may move the cursor: the dispatch reads the word there.
      TranslateDirectiveWord(pass, file.directives);
      if (tokens.Kind() == TokenKind::Identifier) Dispatch(file, tokens.WordAt(0));
    } else {
      Dispatch(file, tokens.WordAt(0));
    }
  } else if (kind == TokenKind::Operator && !pass.inMethod && tokens.WordAt(0) == Word::Arrow) {
    // Outside method bodies "->" is a plain structure access.
    tokens.SetText("\\");
  }

  if (pass.inClass && tokens.Kind() == TokenKind::Identifier)
    DeclareClassMember(pass, file.classes);
  if (pass.inMethod) RewriteMethodToken(pass);
}

}  // namespace

void WalkTokens(FileTranslation& file, StreamWriter* writer) {
  PassState& pass = file.pass;
  TokenStream& tokens = pass.stream();
  // Where the cursor next stops for the writer to catch up and for more tokens to be lexed:
  // before it, what a step at the cursor reads is lexed. Steps that read ahead lex further on,
  // so the walk may never meet the end of what is lexed.
  int writeAt = 0;
  for (;;) {
    if (tokens.GetIndex() >= writeAt) {
      // The steps change nothing before the cursor but in a class body, which the writer leaves
      // alone until its end.
      if (writer != nullptr) {
        writer->WriteBefore(pass.inClass ? file.classStart : tokens.GetIndex());
      }
      // Asking for the token at the cursor lexes what a step there may read.
      if (!tokens.Has(tokens.GetIndex())) return;
      writeAt = tokens.ReadyBelow();
    }
    if (!pass.inClass) {
      if (pass.inMethod) {
        PassMethodTokensWithoutStep(tokens, pass.run);
      } else {
        PassTokensWithoutStep(tokens, pass.run);
      }
      if (tokens.GetIndex() >= writeAt) continue;
    }
    TranslateToken(file);
    tokens.Next();
  }
}

namespace {

// Counts a pass as running, by the identity of the file it reads, for as long as it lasts: an
// include of a file whose pass is running would include the translations in each other.
class RunningPass {
 public:
  RunningPass(IncludeTable& table, const std::optional<FileIdentity>& file)
      : table_(table), file_(file) {
    if (file_) table_.StartPass(*file_);
  }
  RunningPass(const RunningPass&) = delete;
  RunningPass& operator=(const RunningPass&) = delete;
  ~RunningPass() {
    if (file_) table_.EndPass(*file_);
  }

 private:
  IncludeTable& table_;
  std::optional<FileIdentity> file_;
};

void TranslateSource(Run& run, const std::string& sourcePath, bool isMaster,
                     const std::string& outputPath, const IncludeSite* site) {
  FileTranslation file(run, sourcePath, isMaster);
  PassState& pass = file.pass;
  pass.outputPath = outputPath;
  pass.depth = site != nullptr ? site->depth : 0;
  pass.masterIncludeLine = site != nullptr ? site->masterLine : 0;
  // An include step has just looked the file up; the master is looked up here.
  pass.sourceIdentity = site != nullptr ? site->identity : run.platform.IdentifyFile(sourcePath);
  const RunningPass running(run.includedFiles, pass.sourceIdentity);

  // A device takes the master's translation as it comes; the translations of included files
  // would go beside it, into the device's folder.
  if (run.writesOutputs && !isMaster && run.outputIsDevice) {
    TranslationError error(ErrorKind::StartUp,
                           "Refusing to write included files beside a device: ");
    error.path = run.masterOutputPath;
    error.note = "use --check";
    throw error;
  }
  // No file is both a source and an output of the run: a file that is an output is refused
  // before it is read, and counts as a source, so that nothing is written over it.
  if (run.writesOutputs) {
    const RunFiles::File source = FileAt(run, sourcePath, pass.sourceIdentity);
    run.files.AddSource(source);
    if (const std::string* output = run.files.OutputThatIs(source)) {
      ThrowFileError(ErrorKind::StartUp, "Refusing to overwrite the source file: ", *output);
    }
  }
  pass.tokens = ReadTokens(run, sourcePath, site);
  if (isMaster) run.masterSourceSize = pass.stream().SourceSize();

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

  if (run.writesOutputs) {
    const RunFiles::File output = FileAt(run, pass.outputPath);
    if (run.files.IsSource(output)) {
      ThrowFileError(ErrorKind::StartUp,
                     "Refusing to overwrite the source file: ", pass.outputPath);
    }
    run.files.AddOutput(output, pass.outputPath);
    BeginOutput(pass);
  }

  // The output is built as the walk goes, in memory; it is written at once at the end and
  // replaces the output path only when the whole run has succeeded.
  std::optional<StreamWriter> writer;
  if (run.writesOutputs) writer.emplace(pass.stream(), run.platform.PageAdvice());
  WalkTokens(file, writer ? &*writer : nullptr);
  if (pass.inClass) CheckClassEnded(pass, file.classes);
  CheckModuleEnded(pass);

  if (isMaster && !run.classes.Empty()) FinishClasses(pass);
  if (!run.writesOutputs) return;

  // The code generated for the classes goes at the end of the master's output.
  const std::string_view generated = isMaster ? std::string_view(run.generatedCode) : "";
  const OutputText text = writer->Finish(generated);
  std::vector<std::string_view> pieces = text.Pieces();
  if (NeedsUtf8Mark(pieces)) pieces.insert(pieces.begin(), kUtf8Mark);
  const bool written = pass.outputFile->WritePieces(pieces);
  if (!pass.outputFile->Close() || !written) {
    ThrowFileError(ErrorKind::StartUp, "Could not write parser output: ", pass.outputPath,
                   pass.outputFile->Reason());
  }
}

}  // namespace

void ReplaceOutputs(Run& run) {
  // Every source the run read, whenever it read it, is known now: no output may replace one
  // (an include read after an output of its name was begun, say). And a path that became a link
  // or a directory meanwhile is found before any output replaces its path.
  for (const Run::Output& output : run.outputs) {
    if (run.files.IsSource(FileAt(run, output.path))) {
      ThrowFileError(ErrorKind::StartUp, "Refusing to overwrite the source file: ", output.path);
    }
    switch (output.file->CheckPath()) {
      case OutputProblem::None:
        break;
      case OutputProblem::SymbolicLink:
        ThrowFileError(ErrorKind::StartUp,
                       "Refusing to write through the symbolic link: ", output.path);
      case OutputProblem::Failed:
        ThrowFileError(ErrorKind::StartUp, "Could not write parser output: ", output.path,
                       output.file->Reason());
    }
  }
  for (const Run::Output& output : run.outputs) {
    if (!output.file->Replace()) {
      ThrowFileError(ErrorKind::StartUp, "Could not write parser output: ", output.path,
                     output.file->Reason());
    }
  }
}

void TranslateFile(Run& run, const std::string& sourcePath, bool isMaster,
                   const std::string& outputPath, const IncludeSite* site) {
  try {
    TranslateSource(run, sourcePath, isMaster, outputPath, site);
  } catch (TranslationError& error) {
    // The pass in which an error arose tells whether its line is one of the master's, and which
    // line of the master leads to it.
    if (!error.inMaster) error.inMaster = isMaster;
    if (error.editorLine == 0) error.editorLine = site != nullptr ? site->masterLine : error.line;
    throw;
  }
}

}  // namespace tessalin
