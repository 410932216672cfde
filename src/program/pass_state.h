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

  // Where earlier scans of this file have already been, so that a later scan over the same
  // tokens need not walk them again: a file full of unclosed macros or of SizeOf( without ")"
  // stays linear.
  // A macro scan that starts at this index or later reaches the end of the stream without
  // finding EndMacro, This, "->" or a class keyword; -1 while no scan has run to the end.
  int macroScanClearFrom = -1;
  // The index at which the last SizeOf scan stopped; -1 before the first one.
  int sizeOfScanStop = -1;

  TokenStream& stream() { return *tokens; }
};

}  // namespace tessalin
