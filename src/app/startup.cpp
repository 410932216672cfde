#include "app/startup.h"

#include <exception>
#include <memory>
#include <optional>

#include "app/report.h"
#include "program/error.h"
#include "program/run.h"
#include "support/text.h"
#include "translate/pass.h"

namespace tessalin {

std::int64_t ParseNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::uint64_t base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i < text.size() && text[i] == '%') {
    base = 2;
    ++i;
  }
  std::uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    std::uint64_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint64_t>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint64_t>(c - 'a') + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint64_t>(c - 'A') + 10;
    } else {
      break;
    }
    if (digit >= base) break;
    value = value * base + digit;  // wraps like the 64-bit arithmetic of the language
  }
  const auto signedValue = static_cast<std::int64_t>(value);
  return negative ? -signedValue : signedValue;
}

namespace {

// After a failed run the master's output holds the error as a compiler error, so that the
// compiler, which the IDE starts after its tools whatever they answer, stops there instead of
// building an empty program. Never over a source of the run; a failure to write it is not
// reported (the error itself already is).
void LeaveErrorInOutput(Run& run, const TranslationError& error) {
  if (run.masterOutputPath.empty()) return;
  Platform& platform = run.platform;
  const RunFiles::File output{platform.NormalisedPath(run.masterOutputPath),
                              platform.IdentifyFile(run.masterOutputPath)};
  if (run.files.IsSource(output)) return;
  const OutputStart start = platform.CreateOutputFile(run.masterOutputPath);
  if (start.file == nullptr) return;
  if (start.file->Write(FailedOutputOf(error, platform))) start.file->Commit();
}

// The include statements of the outputs name the output folder in a PureBasic string, which
// can hold neither a double quote nor a line end.
void CheckOutputFolder(const std::string& outputPath) {
  std::string_view folder = DirectoryPart(outputPath);
  if (folder.find_first_of("\"\r\n") == std::string_view::npos) return;
  if (folder.size() > 1) folder.remove_suffix(1);  // the separator after it
  ThrowFileError(ErrorKind::StartUp,
                 "The output folder cannot be named in PureBasic: ", std::string(folder));
}

}  // namespace

int RunTessalin(const std::vector<std::string>& positional, Platform& platform,
                const RunOptions& options) {
  Run run(platform);
  run.writesOutputs = !options.check;
  run.target = options.target;
  auto parameter = [&](std::size_t i) {
    return i < positional.size() ? positional[i] : std::string();
  };
  run.masterPath = parameter(0);
  run.firstParameter = run.masterPath;
  run.masterOutputPath = options.check ? std::string() : parameter(1);
  const std::string handle = options.check ? std::string() : parameter(2);
  run.editorWindow = static_cast<WindowHandle>(
      ParseNumber(handle.empty() ? platform.GetEnvironmentVariable("PB_TOOL_Scintilla") : handle));

  if (run.masterPath.empty()) {
    run.masterPath =
        platform.OpenFileDialog("Choose file to parse", "PureBasic file (*.pb)", "*.pb;*pbi")
            .value_or(std::string());
    run.masterOutputPath =
        platform.TemporaryDirectory() + std::string(FileNamePart(run.masterPath));
  }
  if (run.masterPath.empty()) return 0;
  // The include statements of the outputs name the translated files by the output directory:
  // absolute, they are found from wherever the output is compiled. A check writes nothing: its
  // outputs would go beside the master.
  if (options.check) run.masterOutputPath = run.masterPath;
  if (!run.masterOutputPath.empty()) {
    run.masterOutputPath = platform.AbsolutePath(run.masterOutputPath);
  }

  // The one place where an error is caught: the steps throw it where they find it, and the
  // passes on the way up close their files as they unwind.
  std::optional<TranslationError> failure;
  try {
    if (!options.check && !run.masterOutputPath.empty()) CheckOutputFolder(run.masterOutputPath);
    TranslateFile(run, run.masterPath, true, run.masterOutputPath);
    if (run.writesOutputs) ReplaceOutputs(run);
  } catch (const TranslationError& error) {
    failure = error;
  } catch (const std::exception& fault) {
    failure = TranslationError(ErrorKind::Internal, fault.what());
  }
  if (!failure) return 0;
  // Outputs that did not replace their paths are dropped, their temporary files with them.
  run.outputs.clear();
  if (!options.check) LeaveErrorInOutput(run, *failure);
  // In a project the IDE names the target's main file, whichever tab its editor shows.
  const bool selectLine = platform.GetEnvironmentVariable("PB_TOOL_Project").empty();
  ReportError(platform, run.editorWindow, *failure, selectLine);
  return 1;
}

}  // namespace tessalin
