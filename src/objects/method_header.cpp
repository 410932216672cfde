// Method implementations: «Procedure Shape.Draw(x, y)» becomes an ordinary procedure that takes
// the object as its first parameter, and opens the method state in which every body token goes
// through RewriteMethodToken.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lexer/words.h"
#include "objects/object_steps.h"
#include "program/class_table.h"
#include "program/error.h"
#include "program/run.h"
#include "support/text.h"

namespace tessalin {
namespace {

bool IsOperator(const TokenStream& tokens, int offset, std::string_view text) {
  return tokens.KindAt(offset) == TokenKind::Operator && tokens.TextAt(offset) == text;
}

bool IsSeparator(const TokenStream& tokens, int offset) {
  return IsOperator(tokens, offset, ".") || IsOperator(tokens, offset, "\\");
}

// Sets the header form: 2 when a return type stands between `Procedure` and the class name
// («Procedure.l Shape.Area(»), 0 without one («Procedure Shape.Draw(»). Nothing changes for any
// other statement.
bool RecogniseHeader(PassState& pass, MethodState& state) {
  const TokenStream& tokens = pass.stream();
  if (IsSeparator(tokens, 4) && IsOperator(tokens, 6, "(")) {
    state.headerOffset = 2;
  } else if (IsSeparator(tokens, 2) && IsOperator(tokens, 4, "(")) {
    state.headerOffset = 0;
  } else {
    return false;
  }
  pass.inMethod = true;
  return true;
}

[[noreturn]] void BaseNotFound(PassState& pass) {
  ThrowSourceError(pass.stream(),
                   "Can't catch the element of the inherited class " + pass.currentBase);
}

// The first command of a derived constructor calls the base constructor itself when it reads
// «This\Base(», «*this->Shape(», «->Base(» and the like; the base is then not called twice.
bool StartsWithBaseCall(PassState& pass, std::int64_t p) {
  const TokenStream& tokens = pass.stream();
  auto namesBase = [&](std::int64_t index) {
    const std::string_view text = tokens.TextOf(index);
    return EqualsLower(text, "base") || EqualsIgnoreCase(text, pass.currentBase);
  };
  const std::string_view first = tokens.TextOf(p);
  const std::string_view second = tokens.TextOf(p + 1);
  if ((EqualsLower(first, "this") || EqualsLower(first, "*this")) &&
      (second == "\\" || second == "->") && namesBase(p + 2)) {
    return true;
  }
  if (first == "->" && namesBase(p + 1)) return true;
  return tokens.KindOf(p) != TokenKind::Operator && Contains(first, "*this\\Base()");
}

// Return types as PureBasic compares a procedure with its declaration: no type is an integer.
bool SameReturnType(std::string_view declared, std::string_view written) {
  auto normal = [](std::string_view type) { return type.empty() ? std::string_view("i") : type; };
  return EqualsIgnoreCase(normal(declared), normal(written));
}

}  // namespace

void TranslateMethodHeader(PassState& pass, MethodState& state) {
  const bool inCompilerBlock = pass.inCompilerBlock;
  TokenStream& tokens = pass.stream();
  Run& run = pass.run;
  ClassTable& classes = run.classes;

  const int line = tokens.Line();
  pass.currentBase.clear();

  // An ordinary procedure is left alone, unless a method body is still open (its EndProcedure
  // missing): then the statement is taken as a method header with the last form recognised, and
  // normally ends the run below.
  const bool bodyOpen = pass.inMethod;
  if (!RecogniseHeader(pass, state) && !bodyOpen) return;

  const int c = 1 + state.headerOffset;
  const std::string classText(tokens.TextAt(c));
  const std::string methodText(tokens.TextAt(c + 2));

  if (IsOopKeyword(classText)) {
    ThrowSourceError(tokens,
                     "620 A class can't have the same name as an OOP keyword: " + classText);
  }
  if (IsOopKeyword(methodText)) {
    ThrowSourceError(tokens, "A method can't have the same name as an OOP keyword: " + methodText);
  }

  // The construction and release procedures are called without looking at a result.
  if (state.headerOffset == 2 &&
      (EqualsIgnoreCase(methodText, classText) || EqualsLower(methodText, "release"))) {
    ThrowSourceError(tokens, "Constructors and destructors can't return a value : " +
                                 RemoveBlanks(tokens.StatementText()));
  }

  // The method's class stays current until the next class or method moves the cursor.
  ClassRecord* methodClass = classes.FindClass(classText);
  if (methodClass == nullptr) {
    ThrowSourceError(tokens, "Class not found:" + classText);
  }
  // A module's procedures see the module's declarations, and its construction procedure sees
  // only the module's procedures: a method of its class is one of them.
  if (const ModuleTable& modules = run.modules;
      !methodClass->module.empty() && (modules.Current().block != ModuleBlock::Implementation ||
                                       !modules.InModuleNamed(methodClass->module))) {
    ThrowSourceError(tokens, "The method '" + classText + "." + methodText +
                                 "()' must be implemented in the module " + methodClass->module);
  }
  classes.MoveCursorTo(*methodClass);
  ClassRecord& record = *methodClass;
  pass.currentBase = record.baseName;

  if (!pass.currentBase.empty()) {
    ClassRecord* base = classes.FindClass(pass.currentBase);
    if (base == nullptr) BaseNotFound(pass);
    classes.SetBaseCursor(*base);
  }

  const std::vector<std::size_t>& slots = record.MethodsNamed(methodText);
  if (slots.empty()) {
    ThrowSourceError(tokens,
                     "Method " + methodText + "() has Not been declared in Class " + record.name);
  }
  // Two implementations would be two procedures of one name, unless they stand in different
  // branches of a compiler block, where each may be the one compiled.
  if (!inCompilerBlock && std::any_of(slots.begin(), slots.end(), [&record](std::size_t slot) {
        return record.methods[slot].implementedOutsideBlocks;
      })) {
    ThrowSourceError(tokens,
                     "The method '" + classText + "." + methodText + "()' is already implemented");
  }
  // Every slot of that name counts as implemented; the last one's parameters are compared.
  for (const std::size_t slot : slots) {
    record.methods[slot].defined = true;
    if (!inCompilerBlock) record.methods[slot].implementedOutsideBlocks = true;
  }
  const std::string declaredParams = record.methods[slots.back()].params;

  // The object arrives as the first parameter, typed with the class's structure.
  tokens.SetTextAt(
      c + 3, tokens.TextAt(c + 4) == ")" ? "(*this.s" + classText : "(*this.s" + classText + ",");

  // The parameters as written, up to the first ")" on the header's line.
  const std::int64_t headerIndex = tokens.GetIndex();
  std::string params;
  std::int64_t stop = headerIndex + c + 4;
  std::optional<std::int64_t> closing;
  for (; tokens.Has(stop) && tokens.LineOf(stop) <= line; ++stop) {
    if (tokens.KindOf(stop) == TokenKind::Operator && tokens.TextOf(stop) == ")") {
      closing = stop;
      tokens.SetTextOf(stop, ") : Protected *thisM." + classText + " = *this");
      break;
    }
    params += tokens.TextOf(stop);
  }

  if (!EqualsIgnoreCase(RemoveSpaces(declaredParams), RemoveSpaces(params))) {
    ThrowSourceError(tokens, "The arguments of the method '" + methodText + "(" + params +
                                 ")' do not match with their declaration in the class " +
                                 record.name + " above.");
  }
  // The interface reads the result as the declared type: another type would be read wrong.
  // Declarations per system (in compiler blocks) may differ; the implementation matches one.
  const std::string_view writtenType = state.headerOffset == 2 ? tokens.TextAt(2) : "";
  const bool typeDeclared = std::any_of(slots.begin(), slots.end(), [&](std::size_t slot) {
    return SameReturnType(record.methods[slot].returnType, writtenType);
  });
  if (!typeDeclared) {
    ThrowSourceError(tokens, "The return type of the method '" + classText + "." + methodText +
                                 "()' does not match its declaration in the class " + record.name +
                                 " above.");
  }

  // The body's first command: the first token after the header that is not a line end, a
  // comment or ":", so that a comment or a blank line does not hide a call of the base.
  std::int64_t p = closing ? *closing + 1 : stop;
  while (tokens.Has(p) && (tokens.KindOf(p) == TokenKind::LineEnd ||
                           tokens.KindOf(p) == TokenKind::Comment || tokens.TextOf(p) == ":")) {
    ++p;
  }

  const ClassRecord* baseRecord = pass.currentBase.empty() ? nullptr : classes.Base();
  const bool isConstructor = EqualsIgnoreCase(classText, methodText);
  if (baseRecord != nullptr && baseRecord->hasConstructor && isConstructor) {
    if (!StartsWithBaseCall(pass, p)) {
      const ClassRecord* base = classes.FindClass(pass.currentBase);
      if (base == nullptr) BaseNotFound(pass);
      if (base->constructorParamIndex != -1) {
        ThrowSourceError(tokens,
                         "The first command of the constructor '" + classText + "." + methodText +
                             "' is forced to call the constructor of\r\nthe inherited Class " +
                             base->name + " using its parameters: 'This\\BASE(" +
                             base->constructorParams + ")'");
      }
      // The base constructor runs first, as the derived interface's method named like the base.
      if (closing) {
        tokens.SetTextOf(*closing, std::string(tokens.TextOf(*closing)) + " : *thisM\\" +
                                       pass.currentBase + "()");
      }
    }
  } else if (baseRecord != nullptr && baseRecord->hasRelease &&
             EqualsIgnoreCase(tokens.TextAt(1), record.name) &&
             EqualsLower(tokens.TextAt(3), "release")) {
    // The base's release procedure (its own or the generated one) runs before the body. It goes
    // behind the header, where it cannot keep the first body token from being translated.
    if (closing) {
      tokens.SetTextOf(*closing, std::string(tokens.TextOf(*closing)) + " : CompilerIf Defined(" +
                                     pass.currentBase + "_Release, #PB_Procedure) : " +
                                     pass.currentBase + "_Release(*this) : CompilerEndIf");
    }
  }

  tokens.SetTextAt(c, classText + "_" + methodText);
  tokens.SetTextAt(c + 1, "");
  tokens.SetTextAt(c + 2, "");
}

void EndMethod(PassState& pass) {
  pass.inMethod = false;
  pass.currentBase.clear();
}

}  // namespace tessalin
