// The code generated at `EndClass`: the rest of the interface and structure and the declarations
// go into the `EndClass` token itself, the class's construction procedure into the pass's
// constructor code, which the writer appends to the file's output.
#include <string>
#include <string_view>

#include "classes/class_steps.h"
#include "program/class_table.h"
#include "program/error.h"
#include "program/run.h"
#include "support/text.h"

namespace tessalin {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The constructor's parameter text, read back from the declaration up to its closing parenthesis
// or the end of its line.
std::string ReadConstructorParams(const TokenStream& tokens, const ClassRecord& record) {
  std::string params;
  if (record.constructorParamIndex < 0) return params;
  for (std::int64_t i = record.constructorParamIndex; tokens.Has(i); ++i) {
    const std::string_view text = tokens.TextOf(i);
    if (text == ")" || tokens.KindOf(i) == TokenKind::LineEnd) break;
    params += text;
  }
  return params;
}

// Appends one line made of the pieces, without a temporary string for the whole: a class-heavy
// program has many virtual-table entries.
template <typename... Pieces>
void AppendLine(std::string& code, const Pieces&... pieces) {
  ((code += pieces), ...);
  code += kLineEnd;
}

// One virtual-table entry: the slot of interface method `method` gets the address of the
// procedure `owner`_`implemented`, when the program defines that procedure at all.
void AppendEntry(std::string& code, std::string_view className, std::string_view method,
                 std::string_view owner, std::string_view implemented) {
  AppendLine(code, "    CompilerIf Defined(", owner, "_", implemented, ", #PB_Procedure)");
  AppendLine(code, "      PokeI(_VT_", className, " + OffsetOf(", className, "\\", method, "()), @",
             owner, "_", implemented, "())");
  AppendLine(code, "    CompilerEndIf");
}

void AppendOwnEntry(std::string& code, const ClassRecord& record, const MethodSlot& method) {
  AppendEntry(code, record.name, method.name, record.name, method.name);
}

// The entries of a derived class: first what it inherits, then its own methods. Where both
// name the same interface slot, the later entry wins when the construction procedure runs.
void AppendDerivedEntries(std::string& code, const ClassRecord& record, const ClassRecord& base) {
  for (const MethodSlot& baseMethod : base.methods) {
    if (baseMethod.flexible && !EqualsLower(baseMethod.name, "release") &&
        baseMethod.overrideLink == record.name) {
      continue;  // this class overrides it; its own entry follows
    }
    bool forcedHere = false;
    for (const std::size_t index : record.MethodsNamed(baseMethod.name)) {
      if (record.methods[index].forced) forcedHere = true;
    }
    if (forcedHere) continue;
    AppendEntry(code, record.name, baseMethod.name, base.name, baseMethod.name);
  }
  for (const MethodSlot& method : record.methods) {
    if (method.overrideLink.empty() || EqualsLower(method.name, "release") || method.forced) {
      AppendOwnEntry(code, record, method);
      continue;
    }
    // An override takes the slot only from a base method that lets itself be overridden.
    for (const std::size_t index : base.MethodsNamed(method.name)) {
      if (base.methods[index].flexible) AppendOwnEntry(code, record, method);
    }
  }
}

}  // namespace

void GenerateClassEnd(PassState& pass, ClassState& state) {
  TokenStream& tokens = pass.stream();
  if (!pass.inClass) ThrowSourceError(tokens, "EndClass without Class");
  ClassTable& classes = pass.run.classes;
  state.structureOpen = false;
  pass.inClass = false;
  ClassRecord* current = classes.Current();
  if (current == nullptr) return;
  ClassRecord& record = *current;
  const std::string& name = record.name;
  const std::string& baseName = record.baseName;

  std::string endText;
  if (record.attributes.empty()) {
    // No attribute closed the interface: the whole closing goes here.
    endText =
        "EndInterface : Structure s" + name +
        (baseName.empty() ? " : *vt : EndStructure" : " Extends s" + baseName + " : EndStructure");
    if (!record.hasRelease) {
      endText.insert(0, baseName.empty() ? "Release() : " : "overloaded_Release() : ");
      record.AddReleaseSlot();
    }
  } else {
    endText = "EndStructure";
  }

  record.constructorParams = ReadConstructorParams(tokens, record);
  const std::string& params = record.constructorParams;
  endText += " : Declare Construct" + name + "(" + params + ") : Declare " + name +
             "_Release(*this): Global _VT_" + name;
  tokens.SetText(endText);

  // The procedure's lines, and an entry of about this size for every method. A module's class
  // gets its procedure inside the module, at the module's next EndModule.
  record.endLine = tokens.Line();
  record.codePending = !record.module.empty();
  std::string& code = record.module.empty()
                          ? GeneratedCode(pass.run, 1024 + 256 * record.methods.size())
                          : pass.run.modules.Record(record.module).pendingCode;
  AppendLine(code, "Procedure Construct" + name + "(" + params + ")");
  // AllocateStructure initialises the lists, maps and arrays of the structure, and
  // FreeStructure (at DeleteObject) frees them and its strings, which FreeMemory would leak.
  AppendLine(code, "  Protected *this.s" + name + " = AllocateStructure(s" + name + ")");
  AppendLine(code, "  Protected *thisM." + name + " = *this");
  AppendLine(code, "  If Not *this : ProcedureReturn #False : EndIf");
  AppendLine(code, "  If Not _VT_" + name + " And SizeOf(" + name + ")");
  AppendLine(code,
             "    _VT_" + name + " = AllocateMemory(SizeOf(" + name + ")) ; Global virtual table");

  if (baseName.empty()) {
    for (const MethodSlot& method : record.methods) AppendOwnEntry(code, record, method);
  } else {
    ClassRecord* base = classes.FindClass(baseName);
    if (base != nullptr) classes.SetBaseCursor(*base);
    if (base != nullptr) {
      if (base->hasConstructor && !record.hasConstructor) {
        ThrowSourceError(tokens, "As the inherited class " + base->name +
                                     " gots a constructor also " + name + " needs a constructor");
      }
      AppendDerivedEntries(code, record, *base);
    }
  }

  AppendLine(code, "  EndIf");
  AppendLine(code, "  *this\\vt = _VT_" + name);
  AppendLine(code, "  CompilerIf Defined(" + name + "_" + name + ", #PB_Procedure) = #True");
  if (params.empty()) {
    AppendLine(code, "    " + name + "_" + name + "(*this)");
  } else {
    AppendLine(code, "    " + name + "_" + name + "(*this, " + ParamListToArgList(params) + ")");
  }
  AppendLine(code, "  CompilerEndIf");
  AppendLine(code, "  ProcedureReturn *this");
  AppendLine(code, "EndProcedure");
  code += kLineEnd;

  pass.currentBase.clear();
}

std::string ParamListToArgList(std::string_view params) {
  // Types and default values are blanked: a "." or "=" starts them, a "," or ")" ends them,
  // except inside a quoted default value, where neither ends anything.
  std::string blanked(params);
  bool inDefault = false;
  bool inQuotes = false;
  bool escapes = false;
  for (std::size_t i = 0; i < blanked.size(); ++i) {
    const char c = blanked[i];
    if (inQuotes) {
      if (escapes && c == '\\') {
        blanked[i] = ' ';
        if (i + 1 < blanked.size()) blanked[++i] = ' ';
        continue;
      }
      if (c == '"') inQuotes = false;
    } else if (c == '.' || c == '=') {
      inDefault = true;
    } else if (inDefault && c == '"') {
      inQuotes = true;
      escapes = i > 0 && params[i - 1] == '~';
    } else if (c == ',' || c == ')') {
      inDefault = false;
    }
    if (inDefault) blanked[i] = ' ';
  }

  std::string args;
  args.reserve(blanked.size() + blanked.size() / 2);
  for (const char c : blanked) {
    if (c == ' ') continue;
    args += c;
    if (c == ',') args += ' ';
  }
  return args;
}

}  // namespace tessalin
