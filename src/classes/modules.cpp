// Module blocks: `DeclareModule M` … `EndDeclareModule` (the public part) and `Module M` …
// `EndModule` (the implementation). A class declared in either belongs to the module; its
// construction procedure and its generated release procedure must stand inside `Module M`,
// where every procedure of the module is visible, and they go onto the line of the module's
// `EndModule`, joined into that one line so that no line of the file moves.
#include <string>
#include <string_view>

#include "classes/class_steps.h"
#include "program/class_table.h"
#include "program/error.h"
#include "program/run.h"
#include "support/text.h"

namespace tessalin {
namespace {

[[noreturn]] void FailMissingEnd(const OpenModule& open) {
  const std::string_view end =
      open.block == ModuleBlock::Declare ? "EndDeclareModule" : "EndModule";
  TranslationError error(ErrorKind::Source,
                         std::string(end) + " is missing for the module " + open.name, open.file,
                         open.line);
  error.inMaster = open.inMaster;
  throw error;
}

void OpenBlock(PassState& pass, const ClassState& state, ModuleBlock block) {
  TokenStream& tokens = pass.stream();
  ModuleTable& modules = pass.run.modules;
  if (pass.inClass) {
    ThrowSourceErrorAt(tokens, state.openClassLine,
                       "EndClass is missing for the class " + state.openClass);
  }
  // Blocks do not nest: one still open has lost its end.
  if (modules.InModule()) FailMissingEnd(modules.Current());
  // A name that is none is the compiler's to report.
  if (tokens.KindAt(1) != TokenKind::Identifier) return;
  modules.Open(OpenModule{block, std::string(tokens.TextAt(1)), pass.sourcePath, tokens.Line(),
                          pass.isMaster, pass.depth});
}

// The construction procedures of the module's classes that ended since its last `EndModule`,
// then the release procedures that the program does not implement, in class-table order, in
// front of the `EndModule` at the cursor.
void WriteModuleCode(PassState& pass, const std::string& module) {
  TokenStream& tokens = pass.stream();
  ModuleRecord& record = pass.run.modules.Record(module);
  if (record.pendingCode.empty()) return;
  std::string code = std::move(record.pendingCode);
  record.pendingCode.clear();
  for (ClassRecord& waiting : pass.run.classes.Records()) {
    if (!waiting.codePending || !EqualsIgnoreCase(waiting.module, module)) continue;
    waiting.codePending = false;
    for (const MethodSlot& method : waiting.methods) {
      if (EqualsLower(method.name, "release") && !method.defined) {
        code += ReleaseProcedure(waiting);
      }
    }
  }
  tokens.SetText(JoinedOnOneLine(code) + " : " + std::string(tokens.Text()));
}

// Where a generated line's comment begins: the first ";" outside a string or character
// constant; the end of the line when there is none.
std::size_t CommentStart(std::string_view line) {
  char quote = 0;
  bool escapes = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote != 0) {
      if (escapes && c == '\\') {
        ++i;
      } else if (c == quote) {
        quote = 0;
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
      escapes = c == '"' && i > 0 && line[i - 1] == '~';
    } else if (c == ';') {
      return i;
    }
  }
  return line.size();
}

}  // namespace

void TranslateModuleWord(PassState& pass, const ClassState& state, Word word) {
  TokenStream& tokens = pass.stream();
  if (!tokens.StartsStatementAt(0)) return;
  ModuleTable& modules = pass.run.modules;
  switch (word) {
    case Word::DeclareModule:
      OpenBlock(pass, state, ModuleBlock::Declare);
      return;
    case Word::Module:
      OpenBlock(pass, state, ModuleBlock::Implementation);
      return;
    default:
      break;
  }
  // Only the file that opened a block closes it; an end that closes no block of this file is
  // the compiler's to report.
  const OpenModule& open = modules.Current();
  const ModuleBlock closes =
      word == Word::EndModule ? ModuleBlock::Implementation : ModuleBlock::Declare;
  if (open.block != closes || open.depth != pass.depth) return;
  if (pass.inClass) {
    ThrowSourceErrorAt(tokens, state.openClassLine,
                       "EndClass is missing for the class " + state.openClass);
  }
  if (closes == ModuleBlock::Implementation) WriteModuleCode(pass, open.name);
  modules.Close();
}

void CheckModuleEnded(PassState& pass) {
  const ModuleTable& modules = pass.run.modules;
  if (!modules.InModule() || modules.Current().depth != pass.depth) return;
  FailMissingEnd(modules.Current());
}

std::string JoinedOnOneLine(std::string_view code) {
  std::string joined;
  joined.reserve(code.size());
  while (!code.empty()) {
    std::size_t end = code.find('\n');
    if (end == std::string_view::npos) end = code.size();
    std::string_view line = code.substr(0, end);
    code.remove_prefix(end == code.size() ? end : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = TrimBlanks(line.substr(0, CommentStart(line)));
    if (line.empty()) continue;
    if (!joined.empty()) joined += " : ";
    joined += line;
  }
  return joined;
}

}  // namespace tessalin
