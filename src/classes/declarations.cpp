// Class declarations: the `Class` header and the statements of a class body. The header becomes
// an `Interface` header, method declarations stay as the interface's methods, and the first
// attribute closes the interface and opens the class's structure. Everything is recorded in the
// run's class table under its cursor.
#include <string>
#include <string_view>

#include "classes/class_steps.h"
#include "lexer/words.h"
#include "program/class_table.h"
#include "program/error.h"
#include "program/run.h"
#include "support/text.h"

namespace tessalin {
namespace {

constexpr std::string_view kNoMultipleInheritance = "\r\nSorry no multiple inheritance supported";

[[noreturn]] void Fail(PassState& pass, std::string_view message) {
  ThrowSourceError(pass.stream(), std::string(message));
}

void CheckNotOopKeyword(PassState& pass, std::string_view name, std::string_view message) {
  if (IsOopKeyword(name)) Fail(pass, std::string(message) + std::string(name));
}

bool IsLineEndOrComment(TokenKind kind) {
  return kind == TokenKind::LineEnd || kind == TokenKind::Comment;
}

// The tokens of a declaration's parameter list from `offset` ahead, joined without separators, up
// to the closing parenthesis, the first token of a line after `line`, or the end of the stream.
std::string CollectParams(const PassState& pass, int offset, int line) {
  const TokenStream& tokens = *pass.tokens;
  std::string params;
  for (std::int64_t i = tokens.GetIndex() + static_cast<std::int64_t>(offset); tokens.Has(i); ++i) {
    if (tokens.LineOf(i) > line) break;
    const std::string_view text = tokens.TextOf(i);
    if (tokens.KindOf(i) == TokenKind::Operator && text == ")") break;
    params += text;
  }
  return params;
}

// The first attribute of a class ends its interface part: the attribute's own token carries the
// closing of the interface, the structure header and, when the programmer declared none, the
// `Release` method that every class's interface needs.
void OpenStructure(PassState& pass, ClassState& state, ClassRecord& record,
                   std::string_view pointerField) {
  TokenStream& tokens = pass.stream();
  state.structureOpen = true;
  const bool hasBase = !record.baseName.empty();
  std::string text = "EndInterface : Structure s" + record.name;
  if (hasBase) {
    text += " Extends s" + record.baseName + " : ";
  } else {
    text += pointerField;
  }
  text += tokens.Text();
  if (!record.hasRelease) {
    text.insert(0, hasBase ? "overloaded_Release() : " : "Release() : ");
    record.AddReleaseSlot();
  }
  tokens.SetText(text);
}

void AddAttribute(ClassRecord& record, std::string_view name, std::string_view type,
                  bool container = false) {
  record.AddAttribute(AttributeSlot{std::string(name), std::string(type), container});
}

bool IsContainerKeyword(std::string_view text) {
  switch (text.size()) {
    case 3:
      return EqualsLower(text, "map");
    case 4:
      return EqualsLower(text, "list");
    case 5:
      return EqualsLower(text, "array");
    default:
      return false;
  }
}

// «List NAME.TYPE()», «Map NAME.TYPE()», «Array NAME.TYPE(DIMENSIONS)» (the type may be left
// out): a structure field that holds a container. The keyword at the cursor opens the structure
// like a typed attribute's name; the rest of the statement passes through as written, its names
// declaring nothing. False when the statement has another form.
bool DeclareContainer(PassState& pass, ClassState& state, ClassRecord& record) {
  TokenStream& tokens = pass.stream();
  if (tokens.KindAt(1) != TokenKind::Identifier) return false;
  int paren = 2;
  std::string_view type;
  if (tokens.TextAt(2) == "." && tokens.KindAt(3) == TokenKind::Identifier) {
    type = tokens.TextAt(3);
    paren = 4;
  }
  if (tokens.KindAt(paren) != TokenKind::Operator || tokens.TextAt(paren) != "(") return false;

  std::string_view name = tokens.TextAt(1);
  CheckNotOopKeyword(pass, name, "Its not allowed to use OOP keywords as attribute names: ");
  if (StartsWith(name, "*")) name.remove_prefix(1);
  AddAttribute(record, name, type, true);

  // The statement ends with the parenthesis that closes the dimensions, or at its line's end.
  std::int64_t end = tokens.GetIndex() + paren;
  for (int depth = 0; tokens.Has(end); ++end) {
    const std::string_view text = tokens.TextOf(end);
    const TokenKind kind = tokens.KindOf(end);
    if (kind == TokenKind::LineEnd || kind == TokenKind::Comment || (depth == 0 && text == ":")) {
      --end;
      break;
    }
    if (kind != TokenKind::Operator) continue;
    if (text == "(") ++depth;
    if (text == ")" && --depth == 0) break;
  }
  state.containerEnd = end;
  if (!state.structureOpen) OpenStructure(pass, state, record, " : *vt.l : ");
  return true;
}

bool IsModifier(std::string_view word) {
  return EqualsLower(word, "flex") || EqualsLower(word, "force") || EqualsLower(word, "fixed") ||
         EqualsLower(word, "abstract");
}

// The mistakes a method declaration at the cursor, named `name`, can make in its class, which the
// compiler would otherwise find in the translated copy.
void CheckMethodDeclaration(PassState& pass, const ClassState& state, std::string_view name) {
  const TokenStream& tokens = pass.stream();
  if (tokens.KindAt(-1) == TokenKind::Identifier && tokens.StartsStatementAt(-1) &&
      !IsModifier(tokens.TextAt(-1))) {
    Fail(pass, "Unknown method modifier: " + std::string(tokens.TextAt(-1)) +
                   " (Flex, Force, Fixed or Abstract)");
  }
  if (state.structureOpen) {
    Fail(pass, "The methods of a class come before its attributes: " + std::string(name) + "()");
  }
}

// Records the method declared at the cursor. A second declaration of a name is a mistake, unless
// either stands in a compiler block, where each may be the branch compiled.
void AddDeclaredMethod(PassState& pass, ClassRecord& record, std::string_view name,
                       std::string_view returnType, int paramsOffset, int line,
                       bool inCompilerBlock) {
  MethodSlot slot;
  slot.name = std::string(name);
  slot.returnType = std::string(returnType);
  slot.params = CollectParams(pass, paramsOffset, line);
  slot.declared = true;
  slot.declaredInBlock = inCompilerBlock;
  slot.line = line;
  const std::vector<std::size_t>& named = record.AddMethodNamed(std::move(slot));
  if (inCompilerBlock || named.size() < 2) return;
  for (std::size_t k = 0; k + 1 < named.size(); ++k) {
    if (!record.methods[named[k]].declaredInBlock) {
      Fail(pass, "The method '" + std::string(name) + "()' is already declared in the class " +
                     record.name);
    }
  }
}

void MarkAbstract(ClassRecord& record, std::size_t slot) {
  MethodSlot& method = record.methods[slot];
  method.flexible = true;
  method.abstract = true;
  record.abstractMethod = slot;
}

// `Force`: the method must override a method of the base class that is not fixed.
void CheckForce(PassState& pass, std::string_view methodName) {
  ClassTable& classes = pass.run.classes;
  bool found = false;
  if (!pass.currentBase.empty()) {
    if (ClassRecord* base = classes.FindClass(pass.currentBase)) {
      const std::vector<std::size_t>& named = base->MethodsNamed(methodName);
      if (!named.empty()) {
        const MethodSlot& slot = base->methods[named.front()];
        if (slot.fixed) {
          Fail(pass, "The method '" + slot.name + "()' is fixed in class'" + base->name +
                         "' and can't be overloaded.");
        }
        found = true;
      }
    }
  }
  if (!found) {
    const ClassRecord& record = *classes.Current();
    const std::string name(methodName);
    Fail(pass, "For overriding the method '" + name + "()' the Class '" + record.name +
                   "' must inherit a baseclass inlcuding a method '" + name + "()' .");
  }
}

// `Fixed` in a derived class may not stand on a method the base does not let derived classes
// override.
void CheckFixed(PassState& pass, std::string_view methodName) {
  if (pass.currentBase.empty()) return;
  ClassTable& classes = pass.run.classes;
  if (ClassRecord* base = classes.FindClass(pass.currentBase)) {
    for (const std::size_t index : base->MethodsNamed(methodName)) {
      const MethodSlot& slot = base->methods[index];
      if (!slot.flexible) {
        Fail(pass, "As '" + slot.name + "()' is fixed, it can't be overloaded by '" + slot.name +
                       "()' of class '" + base->name + "'.");
      }
    }
  }
}

void ApplyModifier(PassState& pass, std::size_t slot) {
  TokenStream& tokens = pass.stream();
  ClassRecord& record = *pass.run.classes.Current();
  const std::string_view modifier =
      tokens.KindAt(-1) == TokenKind::Identifier ? tokens.TextAt(-1) : std::string_view();
  if (EqualsLower(modifier, "flex")) {
    if (!pass.currentBase.empty()) Fail(pass, "Virtual methods in a masterclass are not allowed.");
    tokens.SetTextAt(-1, "");
    record.methods[slot].flexible = true;
    if (record.isAbstract) record.methods[slot].abstract = true;
  } else if (EqualsLower(modifier, "force")) {
    CheckForce(pass, tokens.Text());
    tokens.SetTextAt(-1, "");
    pass.run.classes.Current()->methods[slot].forced = true;
  } else if (EqualsLower(modifier, "fixed")) {
    record.methods[slot].fixed = true;
    tokens.SetTextAt(-1, "");
    CheckFixed(pass, tokens.Text());
  } else if (EqualsLower(modifier, "abstract")) {
    if (!pass.currentBase.empty()) Fail(pass, "Abstract methods in a masterclass are not allowed.");
    tokens.SetTextAt(-1, "");
    MarkAbstract(record, slot);
  } else if (record.isAbstract) {
    MarkAbstract(record, slot);
  }
}

// A method of a derived class that bears exactly the name of a base method overrides it: both
// slots are linked, and the interface declares it under a name of its own, since the inherited
// interface already holds the base's.
void LinkOverride(PassState& pass, std::size_t slot) {
  TokenStream& tokens = pass.stream();
  ClassTable& classes = pass.run.classes;
  ClassRecord& record = *classes.Current();
  if (record.baseName.empty()) return;
  ClassRecord* base = classes.FindClass(record.baseName);
  if (base == nullptr || base->name != record.baseName) return;
  const std::string_view methodName = tokens.Text();
  for (const std::size_t index : base->MethodsNamed(methodName)) {
    MethodSlot& baseSlot = base->methods[index];
    if (baseSlot.name != methodName) continue;
    baseSlot.overrideLink = record.name;
    record.methods[slot].overrideLink = record.baseName;
    tokens.SetText("overloaded_" + std::string(methodName));
    return;
  }
}

// Runs once a method has been recorded from the token at the cursor.
void FinishMethodDeclaration(PassState& pass) {
  TokenStream& tokens = pass.stream();
  ClassRecord& record = *pass.run.classes.Current();
  const std::size_t slot = record.methodCount() - 1;
  if (EqualsIgnoreCase(tokens.Text(), record.name)) {
    record.constructorParamIndex = tokens.TextAt(2) == ")" ? -1 : tokens.GetIndex() + 2;
  }
  ApplyModifier(pass, slot);
  LinkOverride(pass, slot);
}

void DeclareExtends(PassState& pass, ClassRecord& record) {
  TokenStream& tokens = pass.stream();
  ClassTable& classes = pass.run.classes;
  // «Extends M::B» names the module of the base as well.
  const bool named =
      tokens.WordAt(2) == Word::ModuleOperator && tokens.KindAt(3) == TokenKind::Identifier;
  const std::string base(tokens.TextAt(named ? 3 : 1));
  CheckNotOopKeyword(pass, base, "Its not allowed to use OOP keywords as class names: ");
  if (!record.baseName.empty()) {
    Fail(pass, "Class already inherits: " + record.baseName + std::string(kNoMultipleInheritance));
  }
  const ClassRecord* found = classes.FindClass(base);
  if (found == nullptr) Fail(pass, "Class not found: " + base);
  // The interface and the structure of the class extend the base's, which are visible only
  // where both classes are declared: in the same module, or both in the main code.
  if (!EqualsIgnoreCase(found->module, record.module) ||
      (named && !EqualsIgnoreCase(tokens.TextAt(1), record.module))) {
    Fail(pass, "A base class must be declared in the same module: " + base);
  }
  if (named) {
    // Inside its own module the base is named without the module, private or not.
    tokens.SetTextAt(1, "");
    tokens.SetTextAt(2, "");
  }
  if (!found->baseName.empty()) {
    Fail(pass, "The inherited Class '" + found->name + "' already inherits: " + found->baseName +
                   std::string(kNoMultipleInheritance));
  }
  record.baseName = base;
  pass.currentBase = base;
}

}  // namespace

void DeclareClassHeader(PassState& pass, ClassState& state) {
  TokenStream& tokens = pass.stream();
  ClassTable& classes = pass.run.classes;
  int nameOffset = 1;
  if (tokens.KindAt(1) == TokenKind::Identifier && EqualsLower(tokens.TextAt(1), "abstract")) {
    if (EqualsLower(tokens.TextAt(3), "extends")) {
      Fail(pass, "A master class which inherits a baseclass can't be declared as abstract!");
    }
    nameOffset = 2;
    tokens.SetTextAt(1, "");
  }
  const std::string name(tokens.TextAt(nameOffset));
  CheckNotOopKeyword(pass, name, "A class can't have the same name as an OOP keyword: ");
  if (tokens.KindAt(nameOffset) != TokenKind::Identifier) Fail(pass, "Syntax Error!");
  if (classes.FindClass(name) != nullptr) Fail(pass, "Class already defined:" + name);
  // A class ends before the next one begins: a header inside a class body means its EndClass
  // was forgotten.
  if (pass.inClass) {
    ThrowSourceErrorAt(tokens, state.openClassLine,
                       "EndClass is missing for the class " + state.openClass);
  }

  pass.inClass = true;
  state.openClass = name;
  state.openClassLine = tokens.Line();
  pass.currentBase.clear();
  ClassRecord& record = classes.AddClassRecord();
  classes.SetName(record, name);
  record.isAbstract = nameOffset == 2;
  record.constructorParamIndex = -1;
  record.file = pass.sourcePath;
  record.inMaster = pass.isMaster;
  record.masterIncludeLine = pass.masterIncludeLine;
  if (const ModuleTable& modules = pass.run.modules; modules.InModule()) {
    record.module = modules.Current().name;
    record.publicInModule = modules.Current().block == ModuleBlock::Declare;
  }
  tokens.SetText("Interface");
}

void DeclareClassMember(PassState& pass, ClassState& state) {
  const bool inCompilerBlock = pass.inCompilerBlock;
  TokenStream& tokens = pass.stream();
  ClassRecord* current = pass.run.classes.Current();
  if (current == nullptr) return;
  if (tokens.GetIndex() <= state.containerEnd) return;
  ClassRecord& record = *current;
  const int line = tokens.Line();
  const std::string_view text = tokens.Text();

  if (EqualsLower(text, "extends") && tokens.KindAt(1) == TokenKind::Identifier) {
    DeclareExtends(pass, record);
    return;
  }
  if (EqualsLower(text, "procedure")) {
    Fail(pass, "Method declaration within a class structure is not allowed");
  }

  const std::string_view next = tokens.TextAt(1);
  const bool startsStatement = tokens.StartsStatementAt(0);
  // Members declared per system sit in compiler blocks; their words are no attributes.
  if (startsStatement && IsCompilerBlockWord(tokens.WordAt(0))) return;
  if (startsStatement && IsContainerKeyword(text) && DeclareContainer(pass, state, record)) return;
  if ((IsLineEndOrComment(tokens.KindAt(1)) || next == ":" || next == "[") && startsStatement) {
    const bool pointer = StartsWith(text, "*");
    if (!pointer && !EndsWith(text, "$")) {
      Fail(pass, "An attribute of a class must be type specified: " + std::string(text));
    }
    CheckNotOopKeyword(pass, text, "Its not allowed to use OOP keywords as attribute names: ");
    AddAttribute(record, text, pointer ? "*" : "s");
    if (!state.structureOpen) OpenStructure(pass, state, record, " : *vt : ");
    return;
  }

  if (tokens.KindAt(1) == TokenKind::Operator && next == "." &&
      tokens.KindAt(2) == TokenKind::Identifier) {
    if (EqualsIgnoreCase(text, record.name) || EqualsLower(text, "release")) {
      Fail(pass, "Constructors and destructors can't come with an individual return type : " +
                     RemoveSpaces(tokens.StatementText()));
    }
    const std::string_view type = tokens.TextAt(2);
    const std::string_view third = tokens.TextAt(3);
    const bool thirdOnLine = tokens.LineAt(3) == line;
    if ((IsLineEndOrComment(tokens.KindAt(3)) || third == ":" || third == "[" || third == "{") &&
        thirdOnLine) {
      CheckNotOopKeyword(pass, text, "Its not allowed to use OOP keywords as attribute names: ");
      AddAttribute(record, text, type);
      if (!state.structureOpen) OpenStructure(pass, state, record, " : *vt.l : ");
    } else if (tokens.KindAt(3) == TokenKind::Operator && third == "(" && thirdOnLine) {
      CheckNotOopKeyword(pass, text, "A method can't have the same name as an OOP keyword: ");
      CheckMethodDeclaration(pass, state, text);
      AddDeclaredMethod(pass, record, text, type, 4, line, inCompilerBlock);
      FinishMethodDeclaration(pass);
    }
    return;
  }

  if (next == "(" && tokens.LineAt(1) == line && tokens.TextAt(-1) != ".") {
    CheckNotOopKeyword(pass, text, "A method can't have the same name as an OOP keyword: ");
    CheckMethodDeclaration(pass, state, text);
    AddDeclaredMethod(pass, record, text, "", 2, line, inCompilerBlock);
    if (EqualsIgnoreCase(text, record.name)) {
      record.hasConstructor = true;
    } else if (EqualsLower(text, "release")) {
      record.hasRelease = true;
    }
    FinishMethodDeclaration(pass);
  }
}

void CheckClassEnded(PassState& pass, const ClassState& state) {
  if (pass.inClass) {
    ThrowSourceErrorAt(pass.stream(), state.openClassLine,
                       "EndClass is missing for the class " + state.openClass);
  }
}

}  // namespace tessalin
