/*
 * Checks how a TranslationError that has already been caught becomes a message box, editor calls
 * and a diagnostic text. ThrowSourceError takes file and line from the cursor of the stream;
 * ReportError then plays the error out on the platform for a given window and returns normally.
 * BoxOf and DiagnosticOf yield the box and the text as values, so they can be checked without
 * looking at events. The kind of the error decides the title, the icon and any prefix of the box.
 */
#include "app/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexer/line_lexer.h"
#include "lexer/token_stream.h"
#include "platform/recording/recording_platform.h"

namespace tessalin {
namespace {

using Events = std::vector<std::string>;

// Twelve lines; the cursor goes to the first token of line 12.
std::unique_ptr<TokenStream> TwelveLines() {
  std::string text;
  for (int line = 1; line <= 11; ++line) text += "x" + std::to_string(line) + " = 1\n";
  text += "Class This";
  auto tokens = StreamOfText("src/main.pb", text);
  EXPECT_TRUE(tokens->SetIndex(tokens->Count() - 2));
  EXPECT_EQ(tokens->Line(), 12);
  return tokens;
}

// The error that a step finds at the cursor of `tokens`, as the master's pass hands it up.
TranslationError SourceErrorAt(const TokenStream& tokens, const std::string& message) {
  try {
    ThrowSourceError(tokens, message);
  } catch (TranslationError& error) {
    // The line to select in the editor is kept apart from the line named in the message, because
    // an error may lie in an included file. Here the stream plays the master itself, so both are
    // the same.
    error.editorLine = error.line;
    return error;
  }
  ADD_FAILURE() << "ThrowSourceError returned";
  // Reached only after the recorded failure; the empty error just lets the caller go on to its own
  // checks.
  return {};
}

TEST(ReportError, SelectsTheLineShowsTheBoxAndBringsTheEditorForward) {
  RecordingPlatform platform;
  platform.lineEndPosition = 4321;
  auto tokens = TwelveLines();
  const TranslationError error = SourceErrorAt(*tokens, "Syntax error!");
  ReportError(platform, 6699, error, true);
  EXPECT_EQ(platform.events,
            (Events{
                "send 6699 2024 11 0",
                "send 6699 2136 11 0",
                "send 6699 2026 4321 0",
                "box OOP error in file: src/main.pb|Line : 12\r\nSyntax error!|error",
                "foreground 6699",
            }));
  // What a headless platform prints for it.
  EXPECT_EQ(DiagnosticOf(error, platform), "src/main.pb:12: error: Syntax error!\n");
}

TEST(ReportError, WithoutAnEditorOnlyTheBoxIsShown) {
  RecordingPlatform platform;
  platform.lineEndPosition = 4321;
  auto tokens = TwelveLines();
  ReportError(platform, 0, SourceErrorAt(*tokens, "Class not found:Foo"), true);
  // Window 0 suppresses the three sends and the foreground call, even though the error has a line
  // that could be selected.
  EXPECT_EQ(platform.events,
            (Events{"box OOP error in file: src/main.pb|Line : 12\r\nClass not found:Foo|error"}));
}

TEST(ReportError, LineOfTheCursorAndMultiLineMessages) {
  RecordingPlatform platform;
  auto tokens = StreamOfText("inc\\a.pbi", "a\nb");
  ASSERT_TRUE(tokens->SetIndex(1));  // the line end of line 1
  const TranslationError error = SourceErrorAt(*tokens, "first\r\nsecond");
  ReportError(platform, 5, error, true);
  EXPECT_EQ(platform.events,
            (Events{
                "send 5 2024 0 0",
                "send 5 2136 0 0",
                "send 5 2026 0 0",
                "box OOP error in file: inc\\a.pbi|Line : 1\r\nfirst\r\nsecond|error",
                "foreground 5",
            }));
  // The box keeps the \r\n inside the message, but the diagnostic turns it into a plain \n and
  // adds one at the end.
  EXPECT_EQ(DiagnosticOf(error, platform), "inc\\a.pbi:1: error: first\nsecond\n");
}

TEST(ReportError, OwnBoxThenForeground) {
  for (const WindowHandle window : {WindowHandle{0}, WindowHandle{9}}) {
    RecordingPlatform platform;
    // This error is built from kind and message alone and so names no line. Even with window 9
    // nothing is selected, and the diagnostic starts with the program's name instead of a file.
    const TranslationError error{ErrorKind::FinalCheck, "Method X() of Class Y is missing"};
    ReportError(platform, window, error, true);
    Events expected = {"box PureBasic|Method X() of Class Y is missing|error"};
    if (window != 0) expected.push_back("foreground 9");
    EXPECT_EQ(platform.events, expected);
    EXPECT_EQ(DiagnosticOf(error, platform), "tessalin: error: Method X() of Class Y is missing\n");
  }
}

TEST(ReportError, AHeadlessPlatformWritesTheDiagnosticInsteadOfTheBox) {
  RecordingPlatform platform;
  platform.headless = true;
  auto tokens = TwelveLines();
  ReportError(platform, 7, SourceErrorAt(*tokens, "a\r\nb"), true);
  // Only the box is replaced: the sends and the foreground call still happen, and the stderr text
  // takes the box's place in the order. The third send carries 0 because lineEndPosition is not
  // set.
  EXPECT_EQ(platform.events, (Events{
                                 "send 7 2024 11 0",
                                 "send 7 2136 11 0",
                                 "send 7 2026 0 0",
                                 "stderr src/main.pb:12: error: a\nb\n",
                                 "foreground 7",
                             }));
}

TEST(ReportError, BoxesOfTheErrorsThatNameNoLine) {
  struct Case {
    TranslationError error;
    std::string box;
    std::string diagnostic;
  };
  // StartUp and StartUpNoIcon differ only in the icon. Internal puts its prefix into the text
  // itself, so it shows up in both the box and the diagnostic.
  const Case cases[] = {
      {{ErrorKind::StartUp, "Could not find or parse file: a.pb"},
       "Tessalin error|Could not find or parse file: a.pb|error",
       "tessalin: error: Could not find or parse file: a.pb\n"},
      {{ErrorKind::StartUpNoIcon, "This parser can't run"},
       "Tessalin error|This parser can't run|none",
       "tessalin: error: This parser can't run\n"},
      {{ErrorKind::Internal, "too long"},
       "Tessalin error|Internal error: too long|error",
       "tessalin: error: Internal error: too long\n"},
  };
  // One const platform serves all cases, since forming the diagnostic must not record anything on
  // it.
  const RecordingPlatform platform;
  for (const Case& c : cases) {
    const ErrorBox box = BoxOf(c.error);
    // Folds title, text and icon into the notation of the recorded events. An icon other than
    // Error reads as "none".
    EXPECT_EQ(box.title + "|" + box.text + "|" + (box.icon == BoxIcon::Error ? "error" : "none"),
              c.box);
    EXPECT_EQ(DiagnosticOf(c.error, platform), c.diagnostic);
  }
}

}  // namespace
}  // namespace tessalin
