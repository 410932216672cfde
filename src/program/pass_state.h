#pragma once

#include <memory>
#include <optional>
#include <string>

#include "lexer/token_stream.h"
#include "platform/platform.h"

namespace tessalin {

struct Run;

// The state of one file's translation that the steps of several rooms share. Every pass starts
// with a fresh one; nothing here carries over into an included file or back. What only one
// room's steps keep lives in that room's own state.
struct PassState {
  PassState(Run& context, std::string source, bool master)
      : run(context), sourcePath(std::move(source)), isMaster(master) {}

  Run& run;
  std::string sourcePath;
  std::optional<FileIdentity> sourceIdentity;  // none when the file does not exist
  bool isMaster;
  std::string outputPath;
  std::unique_ptr<TokenStream> tokens;
  OutputFile* outputFile = nullptr;  // the run's, among its outputs
  int depth = 0;                     // how deep the file is included: 0 for the master
  // The line of the master's include statement through which an included file was reached (the
  // first step of the chain); 0 for the master.
  int masterIncludeLine = 0;

  bool inClass = false;   // between a Class header and its EndClass
  bool inMethod = false;  // between a method's header and its EndProcedure
  // Inside a CompilerIf or CompilerSelect block of the file, where one of several branches may
  // be the one compiled.
  bool inCompilerBlock = false;
  // The base of the class being declared, or of the class whose method is being implemented.
  std::string currentBase;

  TokenStream& stream() { return *tokens; }
};

}  // namespace tessalin
