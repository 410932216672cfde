// tessalin_bench: generates large PureBasic sources into a scratch folder, translates them with
// the real code path in a child process, and reports the throughput, the wall time and the peak
// memory of that child, with `wc -w` on the same files as a yardstick.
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
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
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

struct Options {
  std::vector<std::string> workloads;
  double scale = 1.0;
  int repeat = 3;
  std::string tessalin;  // an executable to run instead of the benchmark's own child mode
  std::string keep;      // generate here and keep the files
  bool check = false;    // exit 1 when a target is missed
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
  long peakKiB = 0;  // the largest peak of the repeats
  bool ok = false;
};

Measurement Measure(const Options& options, const fs::path& folder, const fs::path& master,
                    const std::vector<std::string>& wcFiles) {
  Measurement m;
  const fs::path output = folder / "out" / master.filename();
  const std::string errors = (folder / "tessalin.stderr").string();
  std::vector<std::string> wc = {"wc", "-w"};
  wc.insert(wc.end(), wcFiles.begin(), wcFiles.end());
  for (int r = 0; r < options.repeat; ++r) {
    const ChildResult t = RunChild(TranslateCommand(options, master, output), "/dev/null", errors);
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

std::optional<Row> PlainWorkload(const Options& options, const fs::path& root) {
  Row row;
  row.name = "plain";
  const fs::path folder = FreshFolder(root, "plain");
  const fs::path master = folder / "plain.pb";
  {
    SourceWriter out(master);
    WritePlainFile(out, Scaled(options, 1000000), "P", 1);
    row.lines = out.lines();
    row.bytes = out.bytes();
  }
  row.files = 1;
  row.m = Measure(options, folder, master, {master.string()});
  if (!row.m.ok) return std::nullopt;
  row.outputs = CountFiles(folder / "out");
  return row;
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
  row.files = 1;
  row.m = Measure(options, folder, master, {master.string()});
  if (!row.m.ok) return std::nullopt;
  row.outputs = CountFiles(folder / "out");
  return row;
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

int Usage() {
  std::fputs(
      "Usage: tessalin_bench [--workload plain|classes|includes|all]... [--scale F]\n"
      "                      [--repeat N] [--tessalin PATH] [--keep DIR] [--check]\n"
      "\n"
      "Generates large sources, translates them in a child process and reports lines per\n"
      "second, wall time and the child's peak resident memory, beside `wc -w` on the same\n"
      "files. --scale multiplies every workload's size; --repeat keeps the best of N runs;\n"
      "--tessalin runs that executable instead of the benchmark's own translating child;\n"
      "--keep generates into DIR and leaves the files there; --check exits with status 1 when\n"
      "a target is missed.\n",
      stderr);
  return 2;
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
    } else if (a == "--check") {
      options.check = true;
    } else {
      return Usage();
    }
  }
  if (options.scale <= 0) return Usage();
  if (options.workloads.empty() || std::find(options.workloads.begin(), options.workloads.end(),
                                             "all") != options.workloads.end()) {
    options.workloads = {"plain", "classes", "includes"};
  }
  for (const std::string& w : options.workloads) {
    if (w != "plain" && w != "classes" && w != "includes") return Usage();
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
  PrintHeader();

  bool failed = false;
  bool missed = false;
  std::vector<std::string> notes;
  for (const std::string& w : options.workloads) {
    if (w == "plain") {
      const std::optional<Row> row = PlainWorkload(options, root);
      if (!row) {
        failed = true;
        continue;
      }
      PrintRow(*row);
      const double vsWall = row->m.translate.wall / row->m.wc.wall;
      const double vsCpu = row->m.translate.cpu / std::max(row->m.wc.cpu, 1e-3);
      const double peakRatio =
          static_cast<double>(row->m.peakKiB) * 1024.0 / static_cast<double>(row->bytes);
      // The time target is judged on processor time, which other work on the machine does not
      // inflate; the wall-time ratio is printed beside it.
      const bool timeOk = vsCpu <= 1.5;
      const bool memoryOk = peakRatio < 3.0;
      missed = missed || !timeOk || !memoryOk;
      char line[200];
      std::snprintf(line, sizeof line,
                    "plain: %.2fx the processor time of wc -w (%.2fx its wall time); target <= "
                    "1.5x: %s",
                    vsCpu, vsWall, timeOk ? "met" : "MISSED");
      notes.emplace_back(line);
      std::snprintf(line, sizeof line, "plain: peak memory %.2fx the source; target < 3x: %s",
                    peakRatio, memoryOk ? "met" : "MISSED");
      notes.emplace_back(line);
    } else if (w == "classes") {
      ClassCounts full{};
      ClassCounts half{};
      const std::optional<Row> big = ClassWorkload(options, root, "classes", 1.0, &full);
      if (!big) {
        failed = true;
        continue;
      }
      PrintRow(*big);
      const std::optional<Row> small = ClassWorkload(options, root, "classes-half", 0.5, &half);
      if (!small) {
        failed = true;
        continue;
      }
      PrintRow(*small);
      char line[240];
      std::snprintf(line, sizeof line,
                    "classes: %llu classes, %llu method bodies, %llu method calls (half: %llu, "
                    "%llu, %llu)",
                    static_cast<unsigned long long>(full.classes),
                    static_cast<unsigned long long>(full.methodBodies),
                    static_cast<unsigned long long>(full.calls),
                    static_cast<unsigned long long>(half.classes),
                    static_cast<unsigned long long>(half.methodBodies),
                    static_cast<unsigned long long>(half.calls));
      notes.emplace_back(line);
      const double timeRatio = big->m.translate.cpu / small->m.translate.cpu;
      const double inputRatio = static_cast<double>(big->lines) / static_cast<double>(small->lines);
      // Twice the input in up to 2.5 times the time counts as linear; timer noise and cache
      // effects make an exact 2 unlikely.
      const bool linear = timeRatio <= inputRatio * 1.25;
      missed = missed || !linear;
      std::snprintf(line, sizeof line,
                    "classes: %.2fx the input took %.2fx the processor time (linear if about the "
                    "same): %s",
                    inputRatio, timeRatio, linear ? "linear" : "NOT LINEAR");
      notes.emplace_back(line);
    } else {
      const std::optional<Row> row = IncludeWorkload(options, root);
      if (!row) {
        failed = true;
        continue;
      }
      PrintRow(*row);
      char line[200];
      std::snprintf(line, sizeof line, "includes: %llu output files for %llu source files",
                    static_cast<unsigned long long>(row->outputs),
                    static_cast<unsigned long long>(row->files));
      notes.emplace_back(line);
    }
  }
  for (const std::string& note : notes) std::printf("%s\n", note.c_str());

  if (options.keep.empty()) {
    std::error_code error;
    fs::remove_all(root, error);
  } else {
    std::printf("sources and outputs kept in %s\n", root.c_str());
  }
  if (failed) return 1;
  return options.check && missed ? 1 : 0;
}
