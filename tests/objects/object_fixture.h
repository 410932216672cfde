#pragma once

// A pass over an in-memory source with a class table filled by hand, for the method and object
// steps: the class declarations are not read here, so each test states the classes it needs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lexer/line_lexer.h"
#include "lexer/token_stream.h"
#include "platform/recording/recording_platform.h"
#include "program/class_table.h"
#include "program/error.h"
#include "program/run.h"
#include "translate/pass.h"
#include "translate/writer.h"

namespace tessalin::objects_test {

struct MethodSpec {
  MethodSpec(std::string name_, std::string params_, std::string returnType_ = "")
      : name(std::move(name_)), params(std::move(params_)), returnType(std::move(returnType_)) {}
  std::string name;
  std::string params;
  std::string returnType;  // as the declaration writes it; empty when none is written
};

class ObjectPass : public ::testing::Test {
 protected:
  ObjectPass() : run(platform), file(run, "src/main.pb", true), pass(file.pass) {}

  // Adds a class with its methods (declared, not defined) after the table's cursor.
  ClassRecord& AddClass(const std::string& name, const std::vector<MethodSpec>& methods = {},
                        const std::string& base = "") {
    ClassRecord& record = run.classes.AddClassRecord();
    run.classes.SetName(record, name);
    record.baseName = base;
    for (const MethodSpec& declared : methods) {
      MethodSlot slot;
      slot.name = declared.name;
      slot.returnType = declared.returnType;
      slot.params = declared.params;
      slot.declared = true;
      record.AddMethod(slot);
      if (declared.name == name) record.hasConstructor = true;
      if (declared.name == "Release") record.hasRelease = true;
    }
    return record;
  }

  // Each source is a program of its own over the classes stated: none of its methods has been
  // implemented yet.
  void Load(const std::string& source) {
    for (ClassRecord& record : run.classes.Records()) {
      for (MethodSlot& method : record.methods) method.implementedOutsideBlocks = false;
    }
    pass.tokens = StreamOfText("src/main.pb", source);
    pass.inMethod = false;
    pass.currentBase.clear();
  }

  // Walks the whole stream as the pass does.
  void Walk() {
    pass.stream().First();
    WalkTokens(file);
  }

  // Translates `source` and returns the writer's output (without constructor code).
  std::string Translate(const std::string& source) {
    Load(source);
    Walk();
    return WriteOutput(pass.stream(), "");
  }

  // Translates `source`, expecting the run to end; returns the message of the error shown.
  std::string ErrorOf(const std::string& source) {
    try {
      Translate(source);
    } catch (const TranslationError& error) {
      errorLine_ = error.line;
      return error.message;
    }
    return "(no error)";
  }

  int ErrorLine() const { return errorLine_; }

  // Every token text of the stream, empty ones included.
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    const TokenStream& tokens = pass.stream();
    for (int i = 0; i < tokens.Count(); ++i) texts.emplace_back(tokens.TextOf(i));
    return texts;
  }

  RecordingPlatform platform;
  tessalin::Run run;
  FileTranslation file;
  PassState& pass;  // the pass of `file`

 private:
  int errorLine_ = -1;
};

}  // namespace tessalin::objects_test
