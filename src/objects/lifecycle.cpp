// Object creation and destruction: «x = NewObject Shape(1, 2)» calls the class's construction
// procedure; «DeleteObject x» releases the object, frees it and clears the variable.
#include <string>
#include <string_view>

#include "lexer/words.h"
#include "objects/object_steps.h"
#include "program/class_table.h"
#include "program/error.h"
#include "program/run.h"
#include "support/text.h"

namespace tessalin {

void TranslateNewObject(PassState& pass) {
  TokenStream& tokens = pass.stream();
  Run& run = pass.run;
  // «NewObject M::C(…)» names the class with its module.
  const bool named = tokens.WordAt(2) == Word::ModuleOperator;
  const int n = named ? 3 : 1;  // the class name
  const std::string className(tokens.TextAt(n));

  if (IsOopKeyword(className)) {
    ThrowSourceError(tokens, "Its not allowed to use OOP keywords as class names: " + className);
  }
  // The creation stands on the right of an assignment, or is returned (a factory), so the new
  // object is never lost.
  if (tokens.KindAt(1) != TokenKind::Identifier || tokens.KindAt(n) != TokenKind::Identifier ||
      (tokens.TextAt(-1) != "=" && tokens.WordAt(-1) != Word::ProcedureReturn)) {
    ThrowSourceError(tokens, "Syntax error!");
  }

  const ClassRecord* record = run.classes.FindClass(className);
  if (record == nullptr || (named && !EqualsIgnoreCase(record->module, tokens.TextAt(1)))) {
    ThrowSourceError(tokens, "Class not found:" + std::string(named ? tokens.TextAt(1) : "") +
                                 (named ? "::" : "") + className);
  }
  const bool insideItsModule = run.modules.InModuleNamed(record->module);
  if (!record->module.empty() && !record->publicInModule && !insideItsModule) {
    ThrowSourceError(tokens,
                     "The class " + record->name + " is private to the module " + record->module);
  }
  if (record->isAbstract) {
    ThrowSourceError(tokens, "Directly creating an instance from the abstract class '" + className +
                                 "' is Not allowed.");
  }
  if (record->abstractMethod) {
    ThrowSourceError(tokens, "Directly creating an instance from the class " + className +
                                 " which gots the abstract method '" +
                                 record->methods[*record->abstractMethod].name +
                                 "' is Not allowed.");
  }

  // Outside its module the construction procedure is the module's item; inside, the module's
  // own procedure is named without it.
  std::string procedure = "construct" + className;
  if (named && !insideItsModule) {
    procedure = "Construct" + className;
  } else if (named) {
    tokens.SetTextAt(1, "");
    tokens.SetTextAt(2, "");
  }
  // The end of the file right after the class name ends the statement like a line end.
  const bool atEnd = !tokens.Has(tokens.GetIndex() + n + 1);
  if (tokens.TextAt(n + 1) == "(") {
    tokens.SetTextAt(n, procedure);
  } else if (atEnd || tokens.TextAt(n + 1) == ":" || tokens.KindAt(n + 1) == TokenKind::Comment ||
             tokens.KindAt(n + 1) == TokenKind::LineEnd) {
    tokens.SetTextAt(n, procedure + "()");
  } else {
    ThrowSourceError(tokens, "Syntax error!");
  }
  tokens.SetText("");
}

void TranslateDeleteObject(PassState& pass) {
  TokenStream& tokens = pass.stream();
  if (tokens.KindAt(1) != TokenKind::Identifier && tokens.TextAt(1) != "->") {
    ThrowSourceError(tokens, "bSyntax error!");
  }

  // The operand's tokens are taken into this one: `This\x` and a leading "->" name the current
  // object, a later "->" is a plain structure access.
  std::string operand;
  const std::int64_t first = tokens.GetIndex() + 1;
  for (std::int64_t i = first; tokens.Has(i); ++i) {
    if (i > first && (tokens.TextOf(i) == ":" || tokens.KindOf(i) == TokenKind::Comment ||
                      tokens.KindOf(i) == TokenKind::LineEnd)) {
      break;
    }
    const std::string_view text = tokens.TextOf(i);
    const std::string_view next = tokens.TextOf(i + 1);
    if (EqualsLower(text, "this") && (next == "\\" || next == "->")) {
      tokens.SetTextOf(i, "*this");
      tokens.SetTextOf(i + 1, "\\");
    } else if (text == "->") {
      tokens.SetTextOf(i, i == first ? "*this\\" : "\\");
    }
    operand += tokens.TextOf(i);
    tokens.SetTextOf(i, "");
  }

  // FreeStructure frees the object's strings, lists, maps and arrays with it.
  tokens.SetText(operand + "\\Release() : FreeStructure(" + operand + ") : " + operand + " = 0");
}

}  // namespace tessalin
