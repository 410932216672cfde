// After the master's walk every class and every method implementation of the program has been
// seen: each class whose `Release` has no implementation gets an empty one (its declaration and
// its virtual-table entry were written at `EndClass`), and every other declared method must be
// implemented, or, when abstract, overridden by a derived class.
#include <string>
#include <string_view>

#include "classes/class_steps.h"
#include "program/class_table.h"
#include "program/error.h"
#include "program/run.h"
#include "support/text.h"

namespace tessalin {
namespace {

// The final checks concern the program as a whole: their box names no file. The diagnostic
// names where the method was declared.
[[noreturn]] void FailCheck(const ClassRecord& record, const MethodSlot& method,
                            std::string message) {
  TranslationError error(ErrorKind::FinalCheck, std::move(message), record.file, method.line);
  error.inMaster = record.inMaster;
  error.editorLine = record.inMaster ? method.line : record.masterIncludeLine;
  throw error;
}

// A class of a module whose code never found an `EndModule` of that module after it.
void CheckModuleCodeWritten(ClassTable& classes) {
  for (const ClassRecord& record : classes.Records()) {
    if (!record.codePending) continue;
    TranslationError error(ErrorKind::Source,
                           "The module " + record.module + " of the class " + record.name +
                               " has no Module block after it",
                           record.file, record.endLine);
    error.inMaster = record.inMaster;
    throw error;
  }
}

}  // namespace

std::string ReleaseProcedure(const ClassRecord& record) {
  std::string code = "\r\n";
  code += "Procedure " + record.name + "_Release(*this)\r\n";
  if (!record.baseName.empty()) {
    code += "  CompilerIf Defined(" + record.baseName +
            "_Release, #PB_Procedure) : " + record.baseName + "_Release(*this) : CompilerEndIf\r\n";
  }
  code += "EndProcedure \r\n\r\n";
  return code;
}

void FinishClasses(PassState& pass) {
  ClassTable& classes = pass.run.classes;
  CheckModuleCodeWritten(classes);
  for (const ClassRecord& record : classes.Records()) {
    for (const MethodSlot& method : record.methods) {
      if (EqualsLower(method.name, "release") && !method.defined) {
        // A module's class got its release procedure at the module's EndModule.
        if (record.module.empty()) GeneratedCode(pass.run, 1024) += ReleaseProcedure(record);
      } else if (method.declared && !method.defined) {
        if (record.isAbstract || method.abstract) {
          if (method.overrideLink.empty()) {
            FailCheck(record, method,
                      "The declared abstract method " + method.name + "() of class " + record.name +
                          " must be overloaded or defined.");
          }
        } else {
          FailCheck(record, method,
                    "The declared method " + method.name + "() of class " + record.name +
                        " has not been properly defined.");
        }
      }
    }
  }
  classes.MoveCursorToLast();
}

}  // namespace tessalin
