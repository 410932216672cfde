// tessalin_bench: generates large PureBasic sources into a scratch folder (or builds one from the
// public PureBasic IDE's own sources), translates them with the real code path in a child
// process, and reports the throughput, the processor and wall time and the peak memory of that
// child, with `wc -w` on the same files as a yardstick; with valgrind installed, also the
// instructions both execute.
//
// The translation runs in a child so that its peak resident size (ru_maxrss from wait4) is its
// own: the generator streams its output through a small buffer, so the parent stays small, and
// the child is started with posix_spawn, which does not copy the parent's pages.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup.h"
#include "platform/posix/posix_platform.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// Writing sources.

// Streams text into a file through a fixed buffer and counts lines and bytes.
class SourceWriter {
 public:
  explicit SourceWriter(const fs::path& path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      std::perror(path.c_str());
      std::exit(2);
    }
    buffer_.reserve(kBufferSize);
  }
  SourceWriter(const SourceWriter&) = delete;
  SourceWriter& operator=(const SourceWriter&) = delete;
  ~SourceWriter() { Close(); }

  // One source line; the line end is CR LF, as the IDE writes it.
  void Line(std::string_view text) {
    buffer_.append(text);
    buffer_.append("\r\n");
    ++lines_;
    if (buffer_.size() >= kBufferSize - 4096) Flush();
  }

  // Text that holds `lines` whole lines, each with its own line end.
  void Text(std::string_view text, std::uint64_t lines) {
    buffer_.append(text);
    lines_ += lines;
    if (buffer_.size() >= kBufferSize - 4096) Flush();
  }

  void Close() {
    if (fd_ < 0) return;
    Flush();
    ::close(fd_);
    fd_ = -1;
  }

  std::uint64_t lines() const { return lines_; }
  std::uint64_t bytes() const { return bytes_ + buffer_.size(); }

 private:
  static constexpr std::size_t kBufferSize = 1 << 20;

  void Flush() {
    std::string_view rest(buffer_);
    while (!rest.empty()) {
      const ssize_t written = ::write(fd_, rest.data(), rest.size());
      if (written <= 0) {
        std::perror("write");
        std::exit(2);
      }
      rest.remove_prefix(static_cast<std::size_t>(written));
    }
    bytes_ += buffer_.size();
    buffer_.clear();
  }

  int fd_ = -1;
  std::string buffer_;
  std::uint64_t lines_ = 0;
  std::uint64_t bytes_ = 0;
};

// A small deterministic generator, so that every run benchmarks the same sources.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
  std::uint64_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  int Below(int limit) { return static_cast<int>(Next() % static_cast<std::uint64_t>(limit)); }
  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Next() % N];
  }

 private:
  std::uint64_t state_;
};

std::string Num(std::uint64_t n) {
  return std::to_string(n);
}
std::string Num(int n) {
  return std::to_string(n);
}

constexpr std::string_view kTypes[] = {"l", "i", "w", "b", "q", "d", "f", "s", "a", "u"};
constexpr std::string_view kWords[] = {"width",  "height", "count",  "total", "offset", "index",
                                       "value",  "result", "factor", "delta", "limit",  "speed",
                                       "colour", "flags",  "column", "row",   "weight", "size"};
constexpr std::string_view kComments[] = {
    "; ---------------------------------------------------------------",
    "; Recompute the layout when the window size changed",
    "; TODO: cache the measured text widths",
    "; Keep this in step with the preferences dialog",
    "; The gadget ids below are assigned by the form designer",
    ";- Helpers",
    "; Note: values are stored in pixels, not in dialog units"};
constexpr std::string_view kStrings[] = {
    "\"Hello, world\"", "\"Save changes?\"",  "\"C:\\Program Files\\App\\\"", "\"; not a comment\"",
    "\"Item: \"",       "\"  padded  \"",     "~\"Line one\\nLine two\"",     "\"100%\"",
    "\"a \\ b\"",       "\"Width x Height\"", "\"Error: \" + #CRLF$",         "\"\""};

// The name of one of the unit's local variables, typed or not.
std::string Var(Random& rng) {
  return std::string(rng.Pick(kWords));
}

std::string Expression(Random& rng, const std::string& prefix) {
  switch (rng.Below(9)) {
    case 0:
      return Var(rng) + " + " + Num(rng.Below(1000));
    case 1:
      return Var(rng) + " * " + Var(rng) + " / 2";
    case 2:
      return "(" + Var(rng) + " - 1) % 7";
    case 3:
      return "$" + Num(rng.Below(9)) + "F" + Num(rng.Below(9)) + "A";
    case 4:
      return "%1011 | " + Var(rng);
    case 5:
      return "Len(" + std::string(rng.Pick(kStrings)) + ")";
    case 6:
      return "Int(" + Var(rng) + " * 1.5e-3)";
    case 7:
      return "#" + prefix + "Limit" + Num(rng.Below(4)) + " - " + Var(rng);
    default:
      return "Bool(" + Var(rng) + " > " + Var(rng) + " And " + Var(rng) + " <> 0)";
  }
}

// One statement inside a procedure body, at the given indentation.
void Statement(SourceWriter& out, Random& rng, const std::string& indent,
               const std::string& prefix) {
  switch (rng.Below(12)) {
    case 0:
      out.Line(indent + Var(rng) + " = " + Expression(rng, prefix));
      break;
    case 1:
      out.Line(indent + Var(rng) + " + 1 ; count it");
      break;
    case 2:
      out.Line(indent + "Debug " + std::string(rng.Pick(kStrings)) + " + Str(" + Var(rng) + ")");
      break;
    case 3:
      out.Line(indent + "text$ = " + std::string(rng.Pick(kStrings)) + " + LSet(Str(" + Var(rng) +
               "), 8)");
      break;
    case 4:
      out.Line(indent + "*cursor\\x = " + Var(rng) + " : *cursor\\y = " + Var(rng));
      break;
    case 5:
      out.Line(indent + "PokeL(*buffer + " + Var(rng) + " * SizeOf(Long), " + Var(rng) + ")");
      break;
    case 6:
      out.Line(indent + std::string(rng.Pick(kComments)));
      break;
    case 7:
      out.Line(indent + Var(rng) + " = " + prefix + "Clamp" + Num(rng.Below(3)) + "(" + Var(rng) +
               ", 0, #" + prefix + "Limit" + Num(rng.Below(4)) + ")");
      break;
    case 8:
      out.Line(indent + "values(" + Var(rng) + " % 64) = " + Var(rng) + " << 2");
      break;
    case 9:
      out.Line(indent + "AddElement(items()) : items()\\name = " + std::string(rng.Pick(kStrings)));
      break;
    case 10:
      out.Line(indent + "ratio.d = " + Num(rng.Below(100)) + ".25 * " + Var(rng) + " - .5");
      break;
    default:
      out.Line(indent + "If " + Var(rng) + " >= " + Num(rng.Below(50)) + " : " + Var(rng) +
               " = 0 : EndIf");
      break;
  }
}

void Block(SourceWriter& out, Random& rng, const std::string& indent, const std::string& prefix,
           int depth);

void Statements(SourceWriter& out, Random& rng, const std::string& indent,
                const std::string& prefix, int depth, int count) {
  for (int i = 0; i < count; ++i) {
    if (depth < 2 && rng.Below(5) == 0) {
      Block(out, rng, indent, prefix, depth + 1);
    } else {
      Statement(out, rng, indent, prefix);
    }
  }
}

// A control block: If/ElseIf/Else, Select, For, While, Repeat, ForEach or With.
void Block(SourceWriter& out, Random& rng, const std::string& indent, const std::string& prefix,
           int depth) {
  const std::string inner = indent + "  ";
  switch (rng.Below(7)) {
    case 0:
      out.Line(indent + "If " + Var(rng) + " > " + Num(rng.Below(100)) + " And " + Var(rng) +
               " <> #" + prefix + "Limit" + Num(rng.Below(4)));
      Statements(out, rng, inner, prefix, depth, 2);
      out.Line(indent + "ElseIf " + Var(rng) + " = 0");
      Statements(out, rng, inner, prefix, depth, 1);
      out.Line(indent + "Else");
      Statements(out, rng, inner, prefix, depth, 2);
      out.Line(indent + "EndIf");
      break;
    case 1:
      out.Line(indent + "Select " + Var(rng));
      for (int c = 0; c < 3; ++c) {
        out.Line(inner + "Case " + Num(c) + ", " + Num(c + 10) + " To " + Num(c + 20));
        Statements(out, rng, inner + "  ", prefix, depth, 1);
      }
      out.Line(inner + "Default");
      Statements(out, rng, inner + "  ", prefix, depth, 1);
      out.Line(indent + "EndSelect");
      break;
    case 2:
      out.Line(indent + "For i = 0 To " + Var(rng) + " - 1 Step 2");
      Statements(out, rng, inner, prefix, depth, 3);
      out.Line(indent + "Next i");
      break;
    case 3:
      out.Line(indent + "While " + Var(rng) + " < #" + prefix + "Limit" + Num(rng.Below(4)));
      Statements(out, rng, inner, prefix, depth, 2);
      out.Line(indent + "Wend");
      break;
    case 4:
      out.Line(indent + "Repeat");
      Statements(out, rng, inner, prefix, depth, 2);
      out.Line(indent + "Until " + Var(rng) + " >= " + Num(rng.Below(500)) + " Or Not " + Var(rng));
      break;
    case 5:
      out.Line(indent + "ForEach items()");
      Statements(out, rng, inner, prefix, depth, 2);
      out.Line(indent + "Next");
      break;
    default:
      out.Line(indent + "With *cursor");
      out.Line(inner + "\\x = " + Var(rng) + " : \\y = " + Var(rng));
      Statements(out, rng, inner, prefix, depth, 1);
      out.Line(indent + "EndWith");
      break;
  }
}

// One unit of ordinary PureBasic: a group of declarations and procedures. `prefix` keeps the
// names of one file apart from those of another (constants are run-wide).
void PlainUnit(SourceWriter& out, Random& rng, const std::string& prefix, int unit) {
  const std::string id = prefix + Num(unit);
  switch (rng.Below(10)) {
    case 0: {
      out.Line("Structure " + id + "Item");
      out.Line("  name.s");
      out.Line("  label.s{32}");
      out.Line("  *parent." + id + "Item");
      out.Line("  values.l[8]");
      out.Line("  ratio.d");
      out.Line("  StructureUnion");
      out.Line("    asLong.l");
      out.Line("    asFloat.f");
      out.Line("  EndStructureUnion");
      out.Line("EndStructure");
      break;
    }
    case 1: {
      out.Line("#" + id + "Version = " + Num(rng.Below(100)));
      out.Line("#" + id + "Title = \"Window " + Num(unit) + "\"");
      out.Line("#" + id + "Mask = $FF00 | %1010");
      out.Line("Enumeration " + id + "Gadgets 1");
      for (int i = 0; i < 5; ++i) out.Line("  #" + id + "Gadget" + Num(i));
      out.Line("EndEnumeration");
      out.Line("Debug #" + id + "Title + \" v\" + Str(#" + id + "Version)");
      break;
    }
    case 2: {
      out.Line("Macro " + id + "Max(a, b)");
      out.Line("  (Bool((a) > (b)) * (a) + Bool((a) <= (b)) * (b))");
      out.Line("EndMacro");
      if (rng.Below(4) == 0) {
        // A single-word macro: the translation substitutes its name wherever it is used.
        out.Line("Macro " + id + "Yes");
        out.Line("  #True");
        out.Line("EndMacro");
        out.Line("If " + id + "Yes : Debug \"macro\" : EndIf");
      }
      break;
    }
    case 3: {
      out.Line("DataSection");
      out.Line("  " + id + "Table:");
      out.Line("  Data.l 1, 2, 3, 5, 8, 13, 21, 34");
      out.Line("  Data.s \"alpha\", \"beta\", \"gamma\"");
      out.Line("EndDataSection");
      break;
    }
    case 4: {
      out.Line("CompilerIf #PB_Compiler_OS = #PB_OS_Windows");
      out.Line("  Import \"user32.lib\"");
      out.Line("    " + id + "Beep(type.l) As \"_MessageBeep@4\"");
      out.Line("  EndImport");
      out.Line("CompilerElse");
      out.Line("  Procedure " + id + "Beep(type.l)");
      out.Line("  EndProcedure");
      out.Line("CompilerEndIf");
      break;
    }
    default: {
      const std::string_view type = rng.Pick(kTypes);
      if (rng.Below(3) == 0) out.Line(std::string(rng.Pick(kComments)));
      out.Line("Procedure." + std::string(type) + " " + id +
               "Compute(first.l, second.d = 1.5, *cursor.Point = 0)");
      out.Line("  Protected width.l, height.l, count.l, total.q, offset.i, index.i, i.l");
      out.Line("  Protected value.l, result.l, factor.d, delta.f, limit.l, speed.l, text$");
      out.Line("  Protected colour.l, flags.l, column.l, row.l, weight.l, size.l, *buffer");
      out.Line("  Static calls.l");
      out.Line("  Dim values.l(63)");
      out.Line("  NewList items." + prefix + "Entry()");
      Statements(out, rng, "  ", prefix, 0, 6 + rng.Below(14));
      out.Line("  ProcedureReturn result");
      out.Line("EndProcedure");
      out.Line("");
      break;
    }
  }
}

// What every file of generated plain code starts with: the names its units rely on.
void PlainPrologue(SourceWriter& out, const std::string& prefix) {
  out.Line("; Generated benchmark source: ordinary PureBasic");
  out.Line("EnableExplicit");
  out.Line("Structure " + prefix + "Entry");
  out.Line("  name.s");
  out.Line("EndStructure");
  for (int i = 0; i < 4; ++i) out.Line("#" + prefix + "Limit" + Num(i) + " = " + Num(100 * i + 64));
  for (int i = 0; i < 3; ++i) {
    out.Line("Procedure.l " + prefix + "Clamp" + Num(i) + "(v.l, low.l, high.l)");
    out.Line("  If v < low : ProcedureReturn low : ElseIf v > high : ProcedureReturn high : EndIf");
    out.Line("  ProcedureReturn v");
    out.Line("EndProcedure");
  }
  out.Line("Global Dim " + prefix + "Grid.l(255)");
  out.Line("! nop ; inline assembly passes through");
}

// Writes plain units until the file has `lines` lines, then pads it exactly.
void WritePlainFile(SourceWriter& out, std::uint64_t lines, const std::string& prefix,
                    std::uint64_t seed) {
  Random rng(seed);
  PlainPrologue(out, prefix);
  int unit = 0;
  while (out.lines() + 120 < lines) PlainUnit(out, rng, prefix, unit++);
  while (out.lines() < lines) {
    out.Line(rng.Below(2) == 0
                 ? std::string(rng.Pick(kComments))
                 : prefix + "Grid(" + Num(rng.Below(256)) + ") = " + Num(rng.Below(10000)));
  }
}

// ---------------------------------------------------------------------------------------------
// The class workload.

struct ClassShape {
  int classes = 2000;  // half of them bases, half derived from one base each
  int calls = 200000;  // method calls, half inside method bodies, half in driver procedures
};

struct ClassCounts {
  std::uint64_t classes = 0;
  std::uint64_t methodBodies = 0;
  std::uint64_t calls = 0;
};

// Base classes are «Shape<k>», derived ones «Circle<k> Extends Shape<k>».
ClassCounts WriteClassFile(SourceWriter& out, const ClassShape& shape) {
  ClassCounts counts;
  const int pairs = std::max(1, shape.classes / 2);
  const int bodyCalls = std::max(1, shape.calls / 2 / pairs);  // per Update body
  out.Line("; Generated benchmark source: classes");
  out.Line("EnableExplicit");

  for (int k = 0; k < pairs; ++k) {
    const std::string base = "Shape" + Num(k);
    const std::string derived = "Circle" + Num(k);
    out.Line("Class " + base);
    out.Line("  " + base + "(x.l, y.l)");
    out.Line("  Flex Draw(scale.l)");
    out.Line("  Fixed Area.d()");
    out.Line("  Move(dx.l, dy.l)");
    out.Line("  Name.s()");
    out.Line("  Update(steps.l, *other.Shape" + Num(k) + ")");
    out.Line("  x.l");
    out.Line("  y.l");
    out.Line("  label$");
    out.Line("  *next");
    out.Line("  history.l[4]");
    out.Line("EndClass");
    out.Line("");
    out.Line("Class " + derived + " Extends " + base);
    out.Line("  " + derived + "(r.l)");
    out.Line("  Draw(scale.l)");
    out.Line("  Force Move(dx.l, dy.l)");
    out.Line("  Radius.l()");
    out.Line("  r.l");
    out.Line("  title.s{16}");
    out.Line("EndClass");
    out.Line("");
    counts.classes += 2;
  }

  auto updateBody = [&](int k) {
    for (int c = 0; c < bodyCalls; ++c) {
      switch (c % 5) {
        case 0:
          out.Line("    This\\Move(i, -i)");
          break;
        case 1:
          out.Line("    ->Move(1, steps)");
          break;
        case 2:
          out.Line("    *other->Draw(i) ; through another object");
          break;
        case 3:
          out.Line("    If This\\Area() > 10.0 : ->x = 0 : EndIf");
          break;
        default:
          out.Line("    Debug *this\\Name() + Str(This\\x)");
          break;
      }
      ++counts.calls;
    }
    (void)k;
  };

  for (int k = 0; k < pairs; ++k) {
    const std::string base = "Shape" + Num(k);
    const std::string derived = "Circle" + Num(k);
    out.Line("Procedure " + base + "." + base + "(x.l, y.l)");
    out.Line("  This\\x = x");
    out.Line("  This\\y = y");
    out.Line("  This\\label$ = \"shape " + Num(k) + "\"");
    out.Line("EndProcedure");
    out.Line("");
    out.Line("Procedure " + base + ".Draw(scale.l)");
    out.Line("  Protected i.l");
    out.Line("  For i = 1 To scale");
    out.Line("    This\\x + i : ->y + i");
    out.Line("  Next");
    out.Line("EndProcedure");
    out.Line("");
    out.Line("Procedure.d " + base + ".Area()");
    out.Line("  ProcedureReturn This\\x * This\\y * 1.0");
    out.Line("EndProcedure");
    out.Line("");
    out.Line("Procedure " + base + ".Move(dx.l, dy.l)");
    out.Line("  This\\x + dx : This\\y + dy");
    out.Line("EndProcedure");
    out.Line("");
    out.Line("Procedure.s " + base + ".Name()");
    out.Line("  ProcedureReturn This\\label$ + \" at \" + Str(This\\x) + \",\" + Str(->y)");
    out.Line("EndProcedure");
    out.Line("");
    out.Line("Procedure " + base + ".Update(steps.l, *other.Shape" + Num(k) + ")");
    out.Line("  Protected i.l");
    out.Line("  For i = 1 To steps");
    updateBody(k);
    out.Line("  Next");
    out.Line("EndProcedure");
    out.Line("");
    out.Line("Procedure " + derived + "." + derived + "(r.l)");
    out.Line("  This\\Base(r, r)");
    out.Line("  This\\r = r");
    out.Line("EndProcedure");
    out.Line("");
    out.Line("Procedure " + derived + ".Draw(scale.l)");
    out.Line("  " + base + ".Draw(scale) ; the base implementation, called directly");
    out.Line("  ->r * scale");
    out.Line("  If This\\Area() > 10.0");
    out.Line("    This\\Move(1, 1)");
    out.Line("  EndIf");
    out.Line("EndProcedure");
    out.Line("");
    out.Line("Procedure " + derived + ".Move(dx.l, dy.l)");
    out.Line("  This\\x + dx * This\\r");
    out.Line("EndProcedure");
    out.Line("");
    out.Line("Procedure.l " + derived + ".Radius()");
    out.Line("  ProcedureReturn This\\r");
    out.Line("EndProcedure");
    out.Line("");
    counts.methodBodies += 10;
    counts.calls += 3;  // the direct call, Area() and Move() in Circle.Draw
  }

  // Driver procedures: create objects, call their methods, destroy them.
  const int driverCalls = std::max(0, shape.calls - static_cast<int>(counts.calls));
  const int perDriver = 20;
  const auto target = static_cast<std::uint64_t>(shape.calls);
  const int drivers = (driverCalls + perDriver - 1) / perDriver;
  for (int d = 0; d < drivers; ++d) {
    const int k = d % pairs;
    const std::string base = "Shape" + Num(k);
    const std::string derived = "Circle" + Num(k);
    out.Line("Procedure Drive" + Num(d) + "(n.l)");
    out.Line("  Protected *a." + base + " = NewObject " + base + "(n, 2)");
    out.Line("  Protected *b." + derived + " = NewObject " + derived + "(n)");
    out.Line("  Protected *c." + derived);
    out.Line("  *c = NewObject " + derived + "(7)");
    for (int line = 0, made = 0; made < perDriver && counts.calls < target; ++line) {
      int calls = 1;
      switch (line % 6) {
        case 0:
          out.Line("  *a->Draw(n)");
          break;
        case 1:
          out.Line("  *b->Draw(n + 1) ; derived");
          break;
        case 2:
          out.Line("  *a->Move(1, 1) : *b->Move(2, 2)");
          calls = 2;
          break;
        case 3:
          out.Line("  Debug *b->Radius() + *a->Area()");
          calls = 2;
          break;
        case 4:
          out.Line("  Debug *a->Name()");
          break;
        default:
          out.Line("  *a->Update(n, *c)");
          break;
      }
      made += calls;
      counts.calls += static_cast<std::uint64_t>(calls);
    }
    out.Line("  DeleteObject *a");
    out.Line("  DeleteObject *b : DeleteObject *c");
    out.Line("EndProcedure");
    out.Line("");
  }
  return counts;
}

// ---------------------------------------------------------------------------------------------
// Running children.

struct ChildResult {
  int status = -1;  // exit status, or -1 when the child did not exit normally
  double wallSeconds = 0;
  double userSeconds = 0;
  double systemSeconds = 0;
  long peakKiB = 0;  // ru_maxrss
};

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Runs a program with its standard output and error sent to files (or /dev/null) and measures
// it.
ChildResult RunChild(const std::vector<std::string>& argv, const std::string& stdoutPath,
                     const std::string& stderrPath) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);

  ChildResult result;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    std::fprintf(stderr, "tessalin_bench: cannot start %s: %s\n", args[0], std::strerror(spawned));
    return result;
  }
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) {
      std::perror("wait4");
      return result;
    }
  }
  const auto end = std::chrono::steady_clock::now();
  result.wallSeconds = std::chrono::duration<double>(end - start).count();
  result.userSeconds = Seconds(usage.ru_utime);
  result.systemSeconds = Seconds(usage.ru_stime);
  result.peakKiB = usage.ru_maxrss;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string ReadSmallFile(const fs::path& path) {
  std::string text;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0 && text.size() < 65536) {
      text.append(chunk, got);
    }
    std::fclose(file);
  }
  return text;
}

std::string SelfPath() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string("tessalin_bench") : self.string();
}

// The whole of a file; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const fs::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::string text;
  char chunk[65536];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return text;
}

[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...) {
  char line[400];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  return line;
}

struct Options {
  std::vector<std::string> workloads;
  double scale = 1.0;
  int repeat = 3;
  std::string tessalin;  // an executable to run instead of the benchmark's own child mode
  std::string keep;      // generate here and keep the files
  std::string real;      // the root of a checkout of the PureBasic IDE's public repository
  bool check = false;    // exit 1 when a target is missed
  bool valgrind = true;  // count instructions when valgrind is installed
  // Decided once valgrind has been looked for: instructions are counted, and the half-size
  // twins that judge linearity are measured (with --check too).
  bool countInstructions = false;
  bool twins = false;
};

// The command that translates `master` into `output`.
std::vector<std::string> TranslateCommand(const Options& options, const fs::path& master,
                                          const fs::path& output) {
  if (!options.tessalin.empty()) return {options.tessalin, master.string(), output.string()};
  return {SelfPath(), "--translate", master.string(), output.string()};
}

// The best of the repeats, by wall time and by processor time (user + system) separately: on a
// shared machine the wall time carries the waits for a core, the processor time does not.
struct Timing {
  double wall = 0;
  double cpu = 0;
  void Take(const ChildResult& r, bool first) {
    const double c = r.userSeconds + r.systemSeconds;
    if (first || r.wallSeconds < wall) wall = r.wallSeconds;
    if (first || c < cpu) cpu = c;
  }
};

struct Measurement {
  Timing translate;
  Timing wc;
  long peakKiB = 0;                  // the largest peak of the repeats
  std::uint64_t instructions = 0;    // of one translation under valgrind; 0: not counted
  std::uint64_t wcInstructions = 0;  // of one `wc -w` on the same files
  bool ok = false;
};

// The number after "I refs:" in cachegrind's summary on standard error; 0 when there is none.
std::uint64_t ParseInstructionCount(std::string_view report) {
  for (std::size_t at = report.find("refs:"); at != std::string_view::npos;
       at = report.find("refs:", at + 1)) {
    std::size_t before = at;
    while (before > 0 && report[before - 1] == ' ') --before;
    if (before == 0 || report[before - 1] != 'I') continue;
    std::uint64_t count = 0;
    bool digits = false;
    for (std::size_t i = at + 5; i < report.size() && report[i] != '\n'; ++i) {
      const char c = report[i];
      if (c >= '0' && c <= '9') {
        count = count * 10 + static_cast<std::uint64_t>(c - '0');
        digits = true;
      } else if (c != ',' && c != ' ') {
        break;
      }
    }
    if (digits) return count;
  }
  return 0;
}

// The instructions a command executes, counted by cachegrind without its cache simulation
// (exact, and unaffected by whatever else the machine runs); 0 when the count failed.
std::uint64_t CountInstructions(const std::vector<std::string>& command, const fs::path& log) {
  std::vector<std::string> argv = {"valgrind", "--tool=cachegrind", "--cache-sim=no",
                                   "--cachegrind-out-file=/dev/null"};
  argv.insert(argv.end(), command.begin(), command.end());
  const ChildResult r = RunChild(argv, "/dev/null", log.string());
  const std::uint64_t count = r.status == 0 ? ParseInstructionCount(ReadSmallFile(log)) : 0;
  if (count == 0) {
    std::fprintf(stderr, "tessalin_bench: no instruction count from valgrind for %s (see %s)\n",
                 command[0].c_str(), log.c_str());
  }
  return count;
}

// Translates `master` --repeat times, each run followed by `wc -w` on `wcFiles` (the two
// interleaved, so that a slow spell of the machine touches both), then once each under valgrind
// when instructions are counted.
Measurement Measure(const Options& options, const fs::path& folder, const fs::path& master,
                    const std::vector<std::string>& wcFiles) {
  Measurement m;
  const fs::path output = folder / "out" / master.filename();
  const std::string errors = (folder / "tessalin.stderr").string();
  std::vector<std::string> wc = {"wc", "-w"};
  wc.insert(wc.end(), wcFiles.begin(), wcFiles.end());
  const std::vector<std::string> translate = TranslateCommand(options, master, output);
  for (int r = 0; r < options.repeat; ++r) {
    const ChildResult t = RunChild(translate, "/dev/null", errors);
    if (t.status != 0) {
      std::fprintf(stderr, "tessalin_bench: the translation of %s failed (status %d):\n%s",
                   master.c_str(), t.status, ReadSmallFile(errors).c_str());
      return m;
    }
    m.translate.Take(t, r == 0);
    m.peakKiB = std::max(m.peakKiB, t.peakKiB);
    const ChildResult w = RunChild(wc, "/dev/null", "/dev/null");
    if (w.status != 0) {
      std::fprintf(stderr, "tessalin_bench: wc -w failed\n");
      return m;
    }
    m.wc.Take(w, r == 0);
  }
  if (options.countInstructions) {
    m.instructions = CountInstructions(translate, folder / "valgrind-tessalin.stderr");
    m.wcInstructions = CountInstructions(wc, folder / "valgrind-wc.stderr");
  }
  m.ok = true;
  return m;
}

// ---------------------------------------------------------------------------------------------
// Reporting.

struct Row {
  std::string name;
  std::uint64_t files = 0;
  std::uint64_t lines = 0;
  std::uint64_t bytes = 0;
  std::uint64_t outputs = 0;
  Measurement m;
};

double MiB(double bytes) {
  return bytes / (1024.0 * 1024.0);
}

void PrintHeader() {
  std::printf("%-13s %5s %8s %6s %5s | %7s %7s %10s | %7s %6s | %7s %7s | %6s %6s\n", "workload",
              "files", "lines", "MiB", "outs", "wall s", "cpu s", "lines/s", "peakMiB", "/src",
              "wc wall", "wc cpu", "x wall", "x cpu");
}

void PrintRow(const Row& row) {
  const Measurement& m = row.m;
  const double peakBytes = static_cast<double>(m.peakKiB) * 1024.0;
  std::printf(
      "%-13s %5llu %8llu %6.1f %5llu | %7.3f %7.3f %10.0f | %7.1f %5.2fx | %7.3f %7.3f | %5.2fx "
      "%5.2fx\n",
      row.name.c_str(), static_cast<unsigned long long>(row.files),
      static_cast<unsigned long long>(row.lines), MiB(static_cast<double>(row.bytes)),
      static_cast<unsigned long long>(row.outputs), m.translate.wall, m.translate.cpu,
      static_cast<double>(row.lines) / m.translate.wall, MiB(peakBytes),
      peakBytes / static_cast<double>(row.bytes), m.wc.wall, m.wc.cpu, m.translate.wall / m.wc.wall,
      m.translate.cpu / std::max(m.wc.cpu, 1e-3));
  std::fflush(stdout);
}

// The lines printed under the table, and whether a target was missed.
struct Verdicts {
  std::vector<std::string> notes;
  bool missed = false;

  void Note(std::string line) { notes.push_back(std::move(line)); }
  // `line` ends where the verdict goes.
  void Target(bool met, const std::string& line) {
    missed = missed || !met;
    notes.push_back(line + (met ? "met" : "MISSED"));
  }
};

double CpuRatio(const Row& row) {
  return row.m.translate.cpu / std::max(row.m.wc.cpu, 1e-3);
}

double PeakRatio(const Row& row) {
  return static_cast<double>(row.m.peakKiB) * 1024.0 / static_cast<double>(row.bytes);
}

// The time targets are judged on processor time, which other work on the machine does not
// inflate; the wall-time ratio is printed beside it.
void TimeTarget(Verdicts& verdicts, const Row& row, double limit) {
  const double vsCpu = CpuRatio(row);
  const double vsWall = row.m.translate.wall / row.m.wc.wall;
  verdicts.Target(vsCpu <= limit,
                  Format("%s: %.2fx the processor time of wc -w (%.2fx its wall time); target "
                         "<= %.1fx: ",
                         row.name.c_str(), vsCpu, vsWall, limit));
}

// `below`: the peak must stay under the limit rather than reach it at most.
void MemoryTarget(Verdicts& verdicts, const Row& row, double limit, bool below) {
  const double ratio = PeakRatio(row);
  verdicts.Target(below ? ratio < limit : ratio <= limit,
                  Format("%s: peak memory %.2fx the source; target %s %gx: ", row.name.c_str(),
                         ratio, below ? "<" : "<=", limit));
}

void InstructionNote(Verdicts& verdicts, const Row& row) {
  if (row.m.instructions == 0 || row.m.wcInstructions == 0) return;
  verdicts.Note(
      Format("%s: %.1f M instructions, wc -w %.1f M: %.2fx", row.name.c_str(),
             static_cast<double>(row.m.instructions) / 1e6,
             static_cast<double>(row.m.wcInstructions) / 1e6,
             static_cast<double>(row.m.instructions) / static_cast<double>(row.m.wcInstructions)));
}

// Twice the input may cost at most 2.1 times the instructions when they are counted: the count
// is exact, and a fixed start-up cost only lowers the ratio. Without a count the processor time
// decides, and twice the input in up to 2.5 times the time counts as linear: timer noise and
// cache effects make an exact 2 unlikely.
void LinearityTarget(Verdicts& verdicts, const std::string& name, const Row& big,
                     const Row& small) {
  const double inputRatio = static_cast<double>(big.lines) / static_cast<double>(small.lines);
  if (big.m.instructions != 0 && small.m.instructions != 0) {
    const double ratio =
        static_cast<double>(big.m.instructions) / static_cast<double>(small.m.instructions);
    const double limit = inputRatio * 1.05;
    verdicts.Target(ratio <= limit,
                    Format("%s: %.2fx the input took %.2fx the instructions; linear if at most "
                           "%.2fx: ",
                           name.c_str(), inputRatio, ratio, limit));
    return;
  }
  const double ratio = big.m.translate.cpu / std::max(small.m.translate.cpu, 1e-3);
  const double limit = inputRatio * 1.25;
  verdicts.Target(ratio <= limit,
                  Format("%s: %.2fx the input took %.2fx the processor time; linear if at most "
                         "%.2fx: ",
                         name.c_str(), inputRatio, ratio, limit));
}

// ---------------------------------------------------------------------------------------------
// The workloads.

std::uint64_t CountFiles(const fs::path& folder) {
  std::uint64_t n = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_regular_file()) ++n;
  }
  return n;
}

fs::path FreshFolder(const fs::path& root, const std::string& name) {
  const fs::path folder = root / name;
  fs::remove_all(folder);
  fs::create_directories(folder / "out");
  return folder;
}

std::uint64_t Scaled(const Options& options, double n) {
  return static_cast<std::uint64_t>(std::max(1.0, n * options.scale));
}

// Measures the single master file of a workload, already written into `folder`.
std::optional<Row> MeasureMaster(const Options& options, Row row, const fs::path& folder,
                                 const fs::path& master) {
  row.files = 1;
  row.m = Measure(options, folder, master, {master.string()});
  if (!row.m.ok) return std::nullopt;
  row.outputs = CountFiles(folder / "out");
  return row;
}

std::optional<Row> PlainWorkload(const Options& options, const fs::path& root,
                                 const std::string& name, double size) {
  Row row;
  row.name = name;
  const fs::path folder = FreshFolder(root, name);
  const fs::path master = folder / "plain.pb";
  {
    SourceWriter out(master);
    WritePlainFile(out, Scaled(options, 1000000 * size), "P", 1);
    row.lines = out.lines();
    row.bytes = out.bytes();
  }
  return MeasureMaster(options, std::move(row), folder, master);
}

std::optional<Row> ClassWorkload(const Options& options, const fs::path& root,
                                 const std::string& name, double size, ClassCounts* counts) {
  Row row;
  row.name = name;
  const fs::path folder = FreshFolder(root, name);
  const fs::path master = folder / "classes.pb";
  {
    SourceWriter out(master);
    ClassShape shape;
    shape.classes = static_cast<int>(Scaled(options, 2000 * size));
    shape.calls = static_cast<int>(Scaled(options, 200000 * size));
    *counts = WriteClassFile(out, shape);
    row.lines = out.lines();
    row.bytes = out.bytes();
  }
  return MeasureMaster(options, std::move(row), folder, master);
}

std::optional<Row> IncludeWorkload(const Options& options, const fs::path& root) {
  Row row;
  row.name = "includes";
  const fs::path folder = FreshFolder(root, "includes");
  fs::create_directories(folder / "inc");
  const fs::path master = folder / "master.pb";
  const std::uint64_t files = Scaled(options, 1000);
  const std::uint64_t linesEach = Scaled(options, 1000);
  std::vector<std::string> all = {master.string()};
  {
    SourceWriter out(master);
    out.Line("; Generated benchmark source: a master with many includes");
    out.Line("EnableExplicit");
    out.Line("IncludePath \"inc\"");
    for (std::uint64_t i = 0; i < files; ++i) {
      out.Line("XIncludeFile \"part" + Num(i) + ".pbi\"");
    }
    out.Line("Debug \"all parts included\"");
    row.lines += out.lines();
    row.bytes += out.bytes();
  }
  for (std::uint64_t i = 0; i < files; ++i) {
    const fs::path part = folder / "inc" / ("part" + Num(i) + ".pbi");
    SourceWriter out(part);
    WritePlainFile(out, linesEach, "I" + Num(i) + "x", 1000 + i);
    row.lines += out.lines();
    row.bytes += out.bytes();
    all.push_back(part.string());
  }
  row.files = files + 1;
  row.m = Measure(options, folder, master, all);
  if (!row.m.ok) return std::nullopt;
  row.outputs = CountFiles(folder / "out");
  return row;
}

// ---------------------------------------------------------------------------------------------
// The real workload: the public PureBasic IDE's own sources, one after the other in one master,
// passed over again and again until it is large enough.
//
// Each source goes in as it is, line ends and all, with three exceptions, each the smallest
// change that lets the master translate as plain code:
//  - a line that includes another file becomes a comment ("; " in front): the file it names is
//    not beside the master;
//  - a last line without a line end gets one (of the file's own kind), or the next file's first
//    line would run on from it;
//  - after a file whose blocks the translator counts unevenly come lines that bring the
//    indentation back to where the file began (see MeasureDrift).
// And every pass over the files stands in a `CompilerIf #True` block: the second pass defines
// the IDE's string constants again (and two of its stand-alone tools define constants that the
// IDE defines too), which is an error in code that is always compiled; in a block whose
// condition the translator does not decide, it leaves that to the compiler.
//
// The files are read again for every pass rather than kept: the benchmark's own peak memory is
// the floor under every child's peak it reports, so it holds no more than one file at a time.

struct RealFile {
  std::string path;         // relative to the IDE's folder
  std::uint64_t lines = 0;  // in the master
  bool crlf = false;        // the file's line ends are CR LF (as its first one is)
  long long drift = 0;      // the levels of indentation the file leaves open
};

struct RealSource {
  fs::path folder;  // DIR/PureBasicIDE
  std::vector<RealFile> files;
  std::uint64_t lines = 0;  // of the files, once each
};

std::string_view LineEndOf(const RealFile& file) {
  return file.crlf ? "\r\n" : "\n";
}

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether a line includes another file: its first word (after blanks, and the byte-order mark
// a file's first line may start with) is IncludeFile, XIncludeFile, IncludeBinary or
// IncludePath.
bool IncludesAFile(std::string_view line) {
  if (line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  line.remove_prefix(start);
  std::string word;
  for (std::size_t i = 0; i < line.size() && IsWordChar(line[i]) && word.size() < 16; ++i) {
    word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(line[i]))));
  }
  return word == "includefile" || word == "xincludefile" || word == "includebinary" ||
         word == "includepath";
}

// Writes one file of the IDE as the master holds it.
void WriteRealLines(SourceWriter& out, const RealFile& file, std::string_view data) {
  while (!data.empty()) {
    const std::size_t end = data.find('\n');
    const std::string_view line = data.substr(0, end == std::string_view::npos ? end : end + 1);
    if (IncludesAFile(line)) out.Text("; ", 0);
    out.Text(line, 1);
    if (end == std::string_view::npos) out.Text(LineEndOf(file), 0);
    data.remove_prefix(line.size());
  }
}

// Every PureBasicIDE/**/*.pb and *.pbi of the checkout, in the order of their paths.
std::optional<RealSource> LoadRealSource(const fs::path& checkout) {
  RealSource source;
  source.folder = checkout / "PureBasicIDE";
  std::error_code error;
  if (!fs::is_directory(source.folder, error)) {
    std::fprintf(stderr,
                 "tessalin_bench: --real: %s is no folder: give the root of a checkout of "
                 "fantaisie-software/purebasic\n",
                 source.folder.c_str());
    return std::nullopt;
  }
  std::vector<std::string> paths;
  for (fs::recursive_directory_iterator it(source.folder, error), end; !error && it != end;
       it.increment(error)) {
    const fs::path& path = it->path();
    if (it->is_regular_file() && (path.extension() == ".pb" || path.extension() == ".pbi")) {
      paths.push_back(path.lexically_relative(source.folder).generic_string());
    }
  }
  if (error) {
    std::fprintf(stderr, "tessalin_bench: --real: %s: %s\n", source.folder.c_str(),
                 error.message().c_str());
    return std::nullopt;
  }
  std::sort(paths.begin(), paths.end());
  for (std::string& path : paths) {
    const std::optional<std::string> data = ReadWholeFile(source.folder / path);
    if (!data) {
      std::fprintf(stderr, "tessalin_bench: --real: cannot read %s\n", path.c_str());
      return std::nullopt;
    }
    RealFile file;
    file.path = std::move(path);
    const std::size_t firstEnd = data->find('\n');
    file.crlf = firstEnd != std::string::npos && firstEnd > 0 && (*data)[firstEnd - 1] == '\r';
    file.lines = static_cast<std::uint64_t>(std::count(data->begin(), data->end(), '\n'));
    if (!data->empty() && data->back() != '\n') ++file.lines;
    source.lines += file.lines;
    source.files.push_back(std::move(file));
  }
  if (source.lines == 0) {
    std::fprintf(stderr, "tessalin_bench: --real: no .pb or .pbi lines under %s\n",
                 source.folder.c_str());
    return std::nullopt;
  }
  return source;
}

bool WriteRealFile(SourceWriter& out, const RealSource& source, const RealFile& file) {
  const std::optional<std::string> data = ReadWholeFile(source.folder / file.path);
  if (!data) {
    std::fprintf(stderr, "tessalin_bench: --real: cannot read %s\n", file.path.c_str());
    return false;
  }
  WriteRealLines(out, file, *data);
  return true;
}

// Raises the indentation by one level: the CompilerSelect line and the CompilerCase line each
// open one, and only the CompilerEndSelect line closes one.
constexpr std::string_view kRaiseLevel[] = {"CompilerSelect 0", "CompilerCase 0",
                                            "CompilerEndSelect"};
// Lowers it by one: a line that holds a Select, its first Case and the EndSelect is written a
// level further out than it stands, and the EndSelect takes the level one further.
constexpr std::string_view kLowerLevel[] = {"Select 0 : Case 0 : EndSelect"};

void WriteLines(SourceWriter& out, std::string_view lineEnd,
                std::span<const std::string_view> lines) {
  for (const std::string_view line : lines) {
    out.Text(line, 1);
    out.Text(lineEnd, 0);
  }
}

// The lines after a file that undo its drift.
void WriteBalance(SourceWriter& out, const RealFile& file) {
  for (long long k = 0; k < file.drift; ++k) WriteLines(out, LineEndOf(file), kLowerLevel);
  for (long long k = 0; k > file.drift; --k) WriteLines(out, LineEndOf(file), kRaiseLevel);
}

std::uint64_t BalanceLines(const RealFile& file) {
  return static_cast<std::uint64_t>(file.drift > 0 ? file.drift : -3 * file.drift);
}

// The number of spaces that begin each of the given lines of a file (ascending line indexes,
// counted from 0), read through a small buffer; nothing when the file is shorter.
std::optional<std::vector<std::size_t>> IndentationOf(const fs::path& path,
                                                      const std::vector<std::uint64_t>& wanted) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::vector<std::size_t> found;
  std::uint64_t line = 0;
  std::size_t spaces = 0;
  bool inIndentation = true;
  char chunk[65536];
  std::size_t got = 0;
  while (found.size() < wanted.size() && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    for (std::size_t i = 0; i < got && found.size() < wanted.size(); ++i) {
      if (chunk[i] == '\n') {
        if (line == wanted[found.size()]) found.push_back(spaces);
        ++line;
        spaces = 0;
        inIndentation = true;
      } else if (inIndentation && chunk[i] == ' ') {
        ++spaces;
      } else {
        inIndentation = false;
      }
    }
  }
  std::fclose(file);
  if (found.size() < wanted.size()) return std::nullopt;
  return found;
}

// The translator indents every output file from level 0 and follows the words that open and
// close blocks: a CompilerCase opens a level that only the CompilerEndSelect closes, a Repeat
// that ends in ForEver is never closed, and so a few files of the IDE end some levels deeper
// (or shallower) than they began. Translated each on its own, every file starts afresh; one
// after the other in the one master, each would start where the last one left off, and over a
// hundred passes the indentation, and with it the output, would grow with the square of the
// input. So the drift of each file is measured once, by translating one pass over the files
// with a comment line after each, and undone in the master by lines that raise or lower the
// level.
bool MeasureDrift(const Options& options, const fs::path& root, RealSource& source) {
  // The probe starts this many levels deep, so that no file of the IDE takes it to level 0 or
  // below, where the output no longer shows the level.
  constexpr int kBase = 100;
  constexpr std::string_view kMark = "; end of file";
  const fs::path folder = FreshFolder(root, "real-probe");
  const fs::path probe = folder / "probe.pb";
  std::vector<std::uint64_t>
      marks;  // the line index of the mark before the first file and after each
  {
    SourceWriter out(probe);
    for (int i = 0; i < kBase; ++i) WriteLines(out, "\n", kRaiseLevel);
    const std::string_view start[] = {"CompilerIf #True", kMark};
    WriteLines(out, "\n", start);
    marks.push_back(out.lines() - 1);
    for (const RealFile& file : source.files) {
      if (!WriteRealFile(out, source, file)) return false;
      WriteLines(out, LineEndOf(file), {&kMark, 1});
      marks.push_back(out.lines() - 1);
    }
    const std::string_view end[] = {"CompilerEndIf"};
    WriteLines(out, "\n", end);
  }
  const fs::path output = folder / "out" / "probe.pb";
  const std::string errors = (folder / "tessalin.stderr").string();
  const ChildResult r = RunChild(TranslateCommand(options, probe, output), "/dev/null", errors);
  if (r.status != 0) {
    std::fprintf(stderr, "tessalin_bench: the translation of %s failed (status %d):\n%s",
                 probe.c_str(), r.status, ReadSmallFile(errors).c_str());
    return false;
  }
  // Line N of the output is line N of the source.
  const std::optional<std::vector<std::size_t>> indents = IndentationOf(output, marks);
  if (!indents) {
    std::fprintf(stderr, "tessalin_bench: %s has fewer lines than its source\n", output.c_str());
    return false;
  }
  for (std::size_t i = 0; i < source.files.size(); ++i) {
    if ((*indents)[i + 1] == 0) {
      std::fprintf(stderr,
                   "tessalin_bench: the indentation of the IDE's files fell to level 0 in %s\n",
                   output.c_str());
      return false;
    }
    source.files[i].drift =
        (static_cast<long long>((*indents)[i + 1]) - static_cast<long long>((*indents)[i])) / 2;
  }
  if (options.keep.empty()) fs::remove_all(folder);
  return true;
}

// Passes over the files until the master has at least `lines` lines; the last pass stops after
// the file that reaches it.
bool WriteRealMaster(SourceWriter& out, const RealSource& source, std::uint64_t lines) {
  const std::string_view lineEnd = LineEndOf(source.files.front());
  const std::string_view open[] = {"CompilerIf #True"};
  const std::string_view close[] = {"CompilerEndIf"};
  std::size_t next = 0;
  while (out.lines() < lines) {
    WriteLines(out, lineEnd, open);
    do {
      const RealFile& file = source.files[next];
      if (!WriteRealFile(out, source, file)) return false;
      WriteBalance(out, file);
      next = (next + 1) % source.files.size();
    } while (next != 0 && out.lines() < lines);
    WriteLines(out, lineEnd, close);
  }
  return true;
}

std::optional<Row> RealWorkload(const Options& options, const fs::path& root,
                                const RealSource& source, const std::string& name, double size) {
  Row row;
  row.name = name;
  const fs::path folder = FreshFolder(root, name);
  const fs::path master = folder / "real.pb";
  {
    SourceWriter out(master);
    if (!WriteRealMaster(out, source, Scaled(options, 1000000 * size))) return std::nullopt;
    row.lines = out.lines();
    row.bytes = out.bytes();
  }
  return MeasureMaster(options, std::move(row), folder, master);
}

// ---------------------------------------------------------------------------------------------
// Each workload with its targets.

bool RunPlain(const Options& options, const fs::path& root, Verdicts& verdicts) {
  const std::optional<Row> row = PlainWorkload(options, root, "plain", 1.0);
  if (!row) return false;
  PrintRow(*row);
  TimeTarget(verdicts, *row, 1.5);
  MemoryTarget(verdicts, *row, 3.0, true);
  InstructionNote(verdicts, *row);
  if (!options.twins) return true;
  const std::optional<Row> half = PlainWorkload(options, root, "plain-half", 0.5);
  if (!half) return false;
  PrintRow(*half);
  InstructionNote(verdicts, *half);
  LinearityTarget(verdicts, "plain", *row, *half);
  return true;
}

bool RunClasses(const Options& options, const fs::path& root, Verdicts& verdicts) {
  ClassCounts full{};
  ClassCounts half{};
  const std::optional<Row> big = ClassWorkload(options, root, "classes", 1.0, &full);
  if (!big) return false;
  PrintRow(*big);
  const std::optional<Row> small = ClassWorkload(options, root, "classes-half", 0.5, &half);
  if (!small) return false;
  PrintRow(*small);
  verdicts.Note(Format(
      "classes: %llu classes, %llu method bodies, %llu method calls (half: %llu, "
      "%llu, %llu)",
      static_cast<unsigned long long>(full.classes),
      static_cast<unsigned long long>(full.methodBodies),
      static_cast<unsigned long long>(full.calls), static_cast<unsigned long long>(half.classes),
      static_cast<unsigned long long>(half.methodBodies),
      static_cast<unsigned long long>(half.calls)));
  for (const Row* row : {&*big, &*small}) {
    TimeTarget(verdicts, *row, 1.5);
    MemoryTarget(verdicts, *row, 3.0, false);
    InstructionNote(verdicts, *row);
  }
  LinearityTarget(verdicts, "classes", *big, *small);
  return true;
}

bool RunIncludes(const Options& options, const fs::path& root, Verdicts& verdicts) {
  const std::optional<Row> row = IncludeWorkload(options, root);
  if (!row) return false;
  PrintRow(*row);
  verdicts.Note(Format("includes: %llu output files for %llu source files",
                       static_cast<unsigned long long>(row->outputs),
                       static_cast<unsigned long long>(row->files)));
  verdicts.Note(
      Format("includes: %.2fx the processor time of wc -w (%.2fx its wall time); no "
             "target",
             CpuRatio(*row), row->m.translate.wall / row->m.wc.wall));
  InstructionNote(verdicts, *row);
  return true;
}

bool RunReal(const Options& options, const fs::path& root, Verdicts& verdicts) {
  std::optional<RealSource> source = LoadRealSource(options.real);
  if (!source || !MeasureDrift(options, root, *source)) return false;
  const std::optional<Row> row = RealWorkload(options, root, *source, "real", 1.0);
  if (!row) return false;
  PrintRow(*row);
  std::uint64_t balance = 0;
  for (const RealFile& file : source->files) balance += BalanceLines(file);
  verdicts.Note(Format(
      "real: %llu files of %s, %llu lines, and %llu lines that even out their "
      "indentation, per pass",
      static_cast<unsigned long long>(source->files.size()), source->folder.c_str(),
      static_cast<unsigned long long>(source->lines), static_cast<unsigned long long>(balance)));
  TimeTarget(verdicts, *row, 1.0);
  MemoryTarget(verdicts, *row, 2.0, false);
  InstructionNote(verdicts, *row);
  if (!options.twins) return true;
  const std::optional<Row> half = RealWorkload(options, root, *source, "real-half", 0.5);
  if (!half) return false;
  PrintRow(*half);
  InstructionNote(verdicts, *half);
  LinearityTarget(verdicts, "real", *row, *half);
  return true;
}

int Usage() {
  std::fputs(
      "Usage: tessalin_bench [--workload plain|classes|includes|real|all]... [--scale F]\n"
      "                      [--repeat N] [--real DIR] [--tessalin PATH] [--keep DIR]\n"
      "                      [--check] [--no-valgrind]\n"
      "\n"
      "Generates large sources, translates them in a child process and reports lines per\n"
      "second, wall time and the child's peak resident memory, beside `wc -w` on the same\n"
      "files (the two interleaved, best of N runs each).\n"
      "\n"
      "Workloads: plain (a million lines of generated ordinary code), classes (generated\n"
      "class-heavy code, with a half-size twin), includes (a master including a thousand\n"
      "files) and real (the PureBasic IDE's own .pb and .pbi files, passed over until the\n"
      "master has a million lines; needs --real). `all`, the default, is every workload, real\n"
      "only when --real is given.\n"
      "\n"
      "  --scale F       multiplies every workload's size\n"
      "  --repeat N      keeps the best of N runs (default 3)\n"
      "  --real DIR      DIR is the root of a checkout of fantaisie-software/purebasic\n"
      "  --tessalin PATH runs that executable instead of the benchmark's own translating child\n"
      "  --keep DIR      generates into DIR and leaves the files there\n"
      "  --check         exits with status 1 when a target is missed; also measures the\n"
      "                  half-size twins of plain and real, for the linearity targets\n"
      "  --no-valgrind   counts no instructions (valgrind is slow on the large inputs)\n"
      "\n"
      "When valgrind is installed, each workload's translation and its `wc -w` also run once\n"
      "under cachegrind, and the instruction counts and their ratio are printed; the half-size\n"
      "twins are then measured too, and linearity is judged on instructions.\n"
      "\n"
      "Targets (--check): plain at most 1.5x the processor time of wc -w and a peak under 3x\n"
      "the source; classes and classes-half at most 1.5x and at most 3x; real at most 1.0x and\n"
      "at most 2x; includes has none. Twice the input costs at most 2.1x the instructions\n"
      "(without counts: 2.5x the processor time).\n",
      stderr);
  return 2;
}

// What a reader of the figures needs to know about wc -w: it counts words by the character
// type of the locale, which it takes from the environment the benchmark passes on.
std::string LocaleNote() {
  std::string note;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (!note.empty()) note += ", ";
    note += std::string(name) + "=" + (value != nullptr ? value : "(unset)");
  }
  return note;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // The child: one translation with the real platform layer, nothing else.
  if (arguments.size() == 3 && arguments[0] == "--translate") {
    tessalin::PosixPlatform platform;
    return tessalin::RunTessalin({arguments[1], arguments[2]}, platform);
  }

  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (a == "--workload" && hasValue) {
      options.workloads.push_back(arguments[++i]);
    } else if (a == "--scale" && hasValue) {
      options.scale = std::atof(arguments[++i].c_str());
    } else if (a == "--repeat" && hasValue) {
      options.repeat = std::max(1, std::atoi(arguments[++i].c_str()));
    } else if (a == "--tessalin" && hasValue) {
      options.tessalin = arguments[++i];
    } else if (a == "--keep" && hasValue) {
      options.keep = arguments[++i];
    } else if (a == "--real" && hasValue) {
      options.real = arguments[++i];
    } else if (a == "--check") {
      options.check = true;
    } else if (a == "--no-valgrind") {
      options.valgrind = false;
    } else if (a == "--help") {
      Usage();
      return 0;
    } else {
      return Usage();
    }
  }
  if (options.scale <= 0) return Usage();
  bool skippedReal = false;
  if (options.workloads.empty() || std::find(options.workloads.begin(), options.workloads.end(),
                                             "all") != options.workloads.end()) {
    options.workloads = {"plain", "classes", "includes"};
    if (options.real.empty()) {
      skippedReal = true;
    } else {
      options.workloads.emplace_back("real");
    }
  }
  for (const std::string& w : options.workloads) {
    if (w != "plain" && w != "classes" && w != "includes" && w != "real") return Usage();
    if (w == "real" && options.real.empty()) return Usage();
  }
  if (!options.real.empty() && !fs::is_directory(fs::path(options.real) / "PureBasicIDE")) {
    std::fprintf(stderr,
                 "tessalin_bench: --real %s: no PureBasicIDE folder there; give the root of a "
                 "checkout of fantaisie-software/purebasic\n",
                 options.real.c_str());
    return 2;
  }

  fs::path root;
  if (!options.keep.empty()) {
    root = fs::absolute(options.keep);
    fs::create_directories(root);
  } else {
    std::string pattern = (fs::temp_directory_path() / "tessalin_bench.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      return 2;
    }
    root = pattern;
  }

  // What a child costs before it translates anything: the floor under every peak below.
  const ChildResult idle = RunChild({"true"}, "/dev/null", "/dev/null");
  std::printf("tessalin_bench: %s, best of %d, scale %g; a bare child peaks at %.1f MiB\n",
              options.tessalin.empty() ? "RunTessalin in a child" : options.tessalin.c_str(),
              options.repeat, options.scale, static_cast<double>(idle.peakKiB) / 1024.0);
  std::printf("wc -w runs in the benchmark's environment: %s\n", LocaleNote().c_str());
  if (options.valgrind) {
    options.countInstructions =
        RunChild({"valgrind", "--version"}, "/dev/null", "/dev/null").status == 0;
  }
  std::printf("instructions: %s\n", options.countInstructions
                                        ? "counted once per run with valgrind --tool=cachegrind"
                                    : options.valgrind ? "not counted (valgrind not found)"
                                                       : "not counted (--no-valgrind)");
  options.twins = options.check || options.countInstructions;
  if (skippedReal) std::printf("real: skipped (no --real DIR given)\n");
  PrintHeader();

  bool failed = false;
  Verdicts verdicts;
  for (const std::string& w : options.workloads) {
    bool ok = false;
    if (w == "plain") {
      ok = RunPlain(options, root, verdicts);
    } else if (w == "classes") {
      ok = RunClasses(options, root, verdicts);
    } else if (w == "includes") {
      ok = RunIncludes(options, root, verdicts);
    } else {
      ok = RunReal(options, root, verdicts);
    }
    failed = failed || !ok;
  }
  for (const std::string& note : verdicts.notes) std::printf("%s\n", note.c_str());

  if (options.keep.empty()) {
    std::error_code error;
    fs::remove_all(root, error);
  } else {
    std::printf("sources and outputs kept in %s\n", root.c_str());
  }
  if (failed) return 1;
  return options.check && verdicts.missed ? 1 : 0;
}
