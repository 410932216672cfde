/*
 * Checks that reporting an error makes its platform calls in the right order and then ends the run
 * with an exception. Each test builds a RecordingPlatform, which logs calls as text events, and a
 * Run tied to it that carries the editor window. ReportError takes file and line from the cursor
 * of the token stream, so the cursor has to be placed first; ShowBoxAndAbort gets its title and
 * text directly. The events are compared as one list, which pins their order as well as their
 * content.
 */
#include "app/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexer/token_stream.h"
#include "platform/recording/recording_platform.h"
#include "program/run.h"

namespace tessalin {
namespace {

using Events = std::vector<std::string>;

// Twelve lines; the cursor goes to the first token of line 12.
std::unique_ptr<TokenStream> TwelveLines() {
  std::string text;
  for (int line = 1; line <= 11; ++line) text += "x" + std::to_string(line) + " = 1\n";
  text += "Class This";
  auto tokens = TokenStream::FromText("src/main.pb", text);
  // The last line holds two tokens, so counting back from the end reaches it however many tokens
  // the lines above yield.
  EXPECT_TRUE(tokens->SetIndex(tokens->Count() - 2));
  EXPECT_EQ(tokens->Line(), 12);
  return tokens;
}

// Turns the RunAborted that ends ReportError into its exit status. A normal return is recorded as
// a failure, and -1 cannot pass for the expected 1.
int ExitStatusOf(Run& run, const TokenStream& tokens, std::string_view message) {
  try {
    ReportError(run, tokens, message);
  } catch (const RunAborted& aborted) {
    return aborted.exitStatus;
  }
  ADD_FAILURE() << "ReportError returned";
  return -1;
}

TEST(ReportError, SelectsTheLineShowsTheBoxAndBringsTheEditorForward) {
  RecordingPlatform platform;
  platform.lineEndPosition = 4321;
  tessalin::Run run(platform);
  run.editorWindow = 6699;
  auto tokens = TwelveLines();
  EXPECT_EQ(ExitStatusOf(run, *tokens, "Syntax error!"), 1);
  EXPECT_EQ(platform.events,
            (Events{
                "send 6699 2024 11 0",
                "send 6699 2136 11 0",
                "send 6699 2026 4321 0",
                "box OOP error in file: src/main.pb|Line : 12\r\nSyntax error!|error",
                "foreground 6699",
            }));
  // What a headless platform prints for it.
  ASSERT_EQ(platform.boxes.size(), 1U);
  EXPECT_EQ(FormatDiagnostic(platform.boxes[0]), "src/main.pb:12: error: Syntax error!\n");
}

TEST(ReportError, WithoutAnEditorOnlyTheBoxIsShown) {
  RecordingPlatform platform;
  platform.lineEndPosition = 4321;
  // editorWindow keeps its default here, so neither the sends nor the foreground call may appear,
  // although lineEndPosition is set.
  tessalin::Run run(platform);
  auto tokens = TwelveLines();
  EXPECT_EQ(ExitStatusOf(run, *tokens, "Class not found:Foo"), 1);
  EXPECT_EQ(platform.events,
            (Events{"box OOP error in file: src/main.pb|Line : 12\r\nClass not found:Foo|error"}));
}

TEST(ReportError, LineOfTheCursorAndMultiLineMessages) {
  RecordingPlatform platform;
  tessalin::Run run(platform);
  run.editorWindow = 5;
  auto tokens = TokenStream::FromText("inc\\a.pbi", "a\nb");
  ASSERT_TRUE(tokens->SetIndex(1));  // the line end of line 1
  EXPECT_EQ(ExitStatusOf(run, *tokens, "first\r\nsecond"), 1);
  // The line end belongs to the line it closes, so the box says 1 and the sends say 0.
  EXPECT_EQ(platform.events,
            (Events{
                "send 5 2024 0 0",
                "send 5 2136 0 0",
                "send 5 2026 0 0",
                "box OOP error in file: inc\\a.pbi|Line : 1\r\nfirst\r\nsecond|error",
                "foreground 5",
            }));
  EXPECT_EQ(FormatDiagnostic(platform.boxes[0]), "inc\\a.pbi:1: error: first\nsecond\n");
}

TEST(ShowBoxAndAbort, OwnBoxThenForeground) {
  // Handle 0 means no editor, so the foreground call is expected for 9 alone.
  for (const WindowHandle window : {WindowHandle{0}, WindowHandle{9}}) {
    RecordingPlatform platform;
    tessalin::Run run(platform);
    run.editorWindow = window;
    EXPECT_THROW(
        ShowBoxAndAbort(run, "PureBasic", "Method X() of Class Y is missing", BoxIcon::Error),
        RunAborted);
    Events expected = {"box PureBasic|Method X() of Class Y is missing|error"};
    if (window != 0) expected.push_back("foreground 9");
    EXPECT_EQ(platform.events, expected);
    EXPECT_EQ(FormatDiagnostic(platform.boxes[0]),
              "tessalin: error: Method X() of Class Y is missing\n");
  }
}

}  // namespace
}  // namespace tessalin
