#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/report.h"
#include "lexer/line_lexer.h"
#include "lexer/token_stream.h"
#include "platform/recording/recording_platform.h"
#include "program/error.h"
#include "program/run.h"
#include "translate/pass.h"

namespace tessalin {

// Walks in-memory sources through the pass, one PassState per source, sharing one run (and so
// one class table) as the master and its includes do.
class ClassWalk : public ::testing::Test {
 protected:
  RecordingPlatform platform;
  tessalin::Run run{platform};
  std::unique_ptr<FileTranslation> file;
  PassState* pass = nullptr;  // the pass of `file`

  // Walks `text` as a source of its own; the lines are joined with LF.
  void Walk(const std::string& text) {
    file = std::make_unique<FileTranslation>(run, "main.pb", true);
    pass = &file->pass;
    pass->tokens = StreamOfText("main.pb", text);
    WalkTokens(*file);
  }

  // Walks `text` and answers the message of the error that ended the run ("" when none did),
  // with the line it was reported at.
  std::string WalkError(const std::string& text, int* line = nullptr) {
    try {
      Walk(text);
    } catch (const TranslationError& error) {
      if (line != nullptr) *line = error.line;
      return error.kind == ErrorKind::Source ? error.message : BoxOf(error).text;
    }
    return "";
  }

  // The texts of the tokens of source line `line`, each followed by "|".
  std::string LineTokens(int line) const {
    std::string out;
    const TokenStream& tokens = *pass->tokens;
    for (int i = 0; i < tokens.Count(); ++i) {
      if (tokens.LineOf(i) == line && tokens.KindOf(i) != TokenKind::LineEnd) {
        out += std::string(tokens.TextOf(i)) + "|";
      }
    }
    return out;
  }

  ClassRecord& Record(const std::string& name) {
    ClassRecord* record = run.classes.FindClass(name);
    if (record == nullptr) throw std::runtime_error("no class " + name);
    return *record;
  }
};

}  // namespace tessalin
