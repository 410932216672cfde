#include "app/startup.h"

#include <exception>
#include <optional>
#include <string_view>

#include "app/report.h"
#include "program/error.h"
#include "program/run.h"
#include "support/text.h"
#include "translate/pass.h"

namespace tessalin {

namespace {

constexpr std::string_view kTargetOption = "--target";

// The system a --target names, any letter case.
std::optional<TargetSystem> TargetNamed(std::string_view name) {
  if (EqualsLower(name, "windows")) return TargetSystem::Windows;
  if (EqualsLower(name, "linux")) return TargetSystem::Linux;
  if (EqualsLower(name, "macos")) return TargetSystem::MacOS;
  return std::nullopt;
}

// Reads the value of --target (the next argument, or the text after "--target=") into `line`.
void ReadTarget(CommandLine& line, const std::optional<std::string_view>& value) {
  if (!value || value->empty()) {
    line.error = "--target needs windows, linux or macos";
  } else if (const std::optional<TargetSystem> target = TargetNamed(*value)) {
    line.target = *target;
  } else {
    line.error = "unknown target: " + std::string(*value) + " (windows, linux or macos)";
  }
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, bool allowConsole) {
  CommandLine line;
  bool optionsOpen = true;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsOpen && StartsWith(argument, "--")) {
      if (argument == kTargetOption) {
        // The system is the next argument, whatever it looks like.
        ReadTarget(line, i + 1 < arguments.size() ? std::optional<std::string_view>(arguments[++i])
                                                  : std::nullopt);
      } else if (StartsWith(argument, std::string(kTargetOption) + "=")) {
        ReadTarget(line, std::string_view(argument).substr(kTargetOption.size() + 1));
      } else if (argument == "--help") {
        line.help = true;
      } else if (argument == "--version") {
        line.version = true;
      } else if (argument == "--console" && allowConsole) {
        line.console = true;
      } else if (argument == "--") {
        optionsOpen = false;
      } else {
        line.error = "unknown option: " + argument;
      }
      continue;
    }
    optionsOpen = false;
    line.positional.push_back(argument);
  }
  if (line.error.empty() && line.positional.size() > 3) {
    line.error = "too many parameters";
  }
  return line;
}

std::string UsageText(bool windows) {
  std::string text =
      "Usage: tessalin [OPTIONS] MASTER OUTPUT [HANDLE]\n"
      "\n"
      "Translates the PureBasic source MASTER, and every file it includes, from the class\n"
      "language into plain PureBasic. The translation of MASTER is written to OUTPUT; every\n"
      "included file is translated into the directory of OUTPUT under its own name.\n"
      "HANDLE is the window handle of the IDE's editor (default: PB_TOOL_Scintilla).\n"
      "\n"
      "Options:\n"
      "  --help       show this text\n"
      "  --version    show the version\n"
      "  --target SYSTEM\n"
      "               translate for SYSTEM: windows, linux or macos (default: the system\n"
      "               Tessalin runs on)\n";
  if (windows) {
    text += "  --console    print diagnostics on stderr instead of showing message boxes\n";
    text +=
        "\nWithout MASTER, a file is chosen in a dialog and translated into the temporary "
        "directory.\n";
  }
  text += "\nExit status: 0 on success, 1 after an error, 2 for a usage error.\n";
  return text;
}

std::string VersionText() {
  return std::string("tessalin ") + TESSALIN_VERSION + "\n";
}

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

int RunTessalin(const std::vector<std::string>& positional, Platform& platform,
                TargetSystem target) {
  Run run(platform);
  run.target = target;
  auto parameter = [&](std::size_t i) {
    return i < positional.size() ? positional[i] : std::string();
  };
  run.masterPath = parameter(0);
  run.firstParameter = run.masterPath;
  run.masterOutputPath = parameter(1);
  const std::string handle = parameter(2);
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

  // The one place where an error is caught: the steps throw it where they find it, and the
  // passes on the way up close their files as they unwind.
  try {
    TranslateFile(run, run.masterPath, true, run.masterOutputPath);
  } catch (const TranslationError& error) {
    ReportError(platform, run.editorWindow, error);
    return 1;
  } catch (const std::exception& failure) {
    ReportError(platform, run.editorWindow, TranslationError(ErrorKind::Internal, failure.what()));
    return 1;
  }
  return 0;
}

}  // namespace tessalin
