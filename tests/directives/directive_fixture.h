#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/report.h"
#include "lexer/token_stream.h"
#include "platform/recording/recording_platform.h"
#include "program/error.h"
#include "program/run.h"
#include "translate/pass.h"
#include "translate/writer.h"

namespace tessalin {

inline constexpr const char* kMaster = "C:\\src\\main.pb";
inline constexpr const char* kMasterOutput = "C:\\out\\main.pb";

// A run over in-memory files, on the recording platform.
class Project {
 public:
  Project() = default;
  Project(const Project&) = delete;  // the run refers to this platform
  Project& operator=(const Project&) = delete;

  RecordingPlatform platform;
  tessalin::Run run{platform};

  Project& File(const std::string& path, const std::string& text) {
    platform.files[path] = text;
    return *this;
  }

  // Translates the master as start-up does, and puts its outputs in place; false when the run
  // ended with an error.
  bool Translate(const std::string& master = kMaster, const std::string& output = kMasterOutput) {
    run.masterPath = master;
    run.firstParameter = master;
    run.masterOutputPath = output;
    try {
      TranslateFile(run, master, true, output);
      ReplaceOutputs(run);
    } catch (const TranslationError& error) {
      lastError_ = error;
      return false;
    }
    return true;
  }

  // Walks `text` as a source of the run without creating any file, and answers what the writer
  // makes of it. An error ends the walk; `Error()` tells which.
  std::string Walk(const std::string& text, const std::string& path = kMaster) {
    FileTranslation file(run, path, false);
    PassState& pass = file.pass;
    pass.tokens = TokenStream::FromFileText(path, text);
    TokenStream& tokens = pass.stream();
    try {
      WalkTokens(file);
    } catch (const TranslationError& error) {
      lastError_ = error;
      return "<aborted>";
    }
    return WriteOutput(tokens, run.generatedCode);
  }

  std::string Output(const std::string& path = kMasterOutput) const {
    const auto found = platform.outputs.find(path);
    return found == platform.outputs.end() ? "<not written>" : found->second;
  }

  // The last box: "FILE:LINE: MESSAGE" for an error in a source, its text otherwise.
  std::string Error() const {
    if (!lastError_) return "";
    if (lastError_->kind != ErrorKind::Source) return BoxOf(*lastError_).text;
    return lastError_->file + ":" + std::to_string(lastError_->line) + ": " + lastError_->message;
  }

 private:
  std::optional<TranslationError> lastError_;
};

}  // namespace tessalin
