#pragma once

#include <memory>
#include <string>

#include "lexer/token_stream.h"
#include "platform/platform.h"

namespace tessalin {

struct Run;

// The state of one file's translation, shared by the steps that handle its statements. Every
// pass starts with a fresh one; nothing here carries over into an included file or back.
struct PassState {
  PassState(Run& context, std::string source, bool master)
      : run(context), sourcePath(std::move(source)), isMaster(master) {}

  Run& run;
  std::string sourcePath;
  bool isMaster;
  std::string outputPath;
  std::unique_ptr<TokenStream> tokens;
  std::unique_ptr<OutputFile> outputFile;

  bool inClass = false;
  bool inMethod = false;
  bool structureOpen = false;
  bool methodJustDeclared = false;
  std::string currentBase;
  std::string constructorCode;
  std::string includePath;
  int statementLine = 0;
  int headerOffset = 0;

  // Open CompilerIf/CompilerSelect blocks of this file, for telling a conditional second
  // definition of a string constant from a real one.
  int compilerBlockDepth = 0;

  TokenStream& stream() { return *tokens; }
};

}  // namespace tessalin
