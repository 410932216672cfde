#include <vector>

#include "directives/condition.h"
#include "directives/directive_steps.h"
#include "directives/include_binary.h"
#include "program/run.h"

namespace tessalin {
namespace {

bool InStream(const TokenStream& tokens, int offset) {
  return tokens.Has(static_cast<std::int64_t>(tokens.GetIndex()) + offset);
}

bool EndsStatement(const TokenStream& tokens, int offset) {
  return tokens.KindAt(offset) == TokenKind::LineEnd || tokens.TextAt(offset) == ":";
}

// A token after which a condition goes on on the next line.
bool ContinuesOnNextLine(const ConditionToken& token) {
  if (token.kind == TokenKind::Operator) {
    return token.text == "+" || token.text == "," || token.text == "|";
  }
  return token.kind == TokenKind::Identifier &&
         (token.word == Word::And || token.word == Word::Or || token.word == Word::Xor);
}

// The rest of the statement after the keyword at the cursor, comments left out: up to a line
// end, ":" or the end of the stream, a line that ends in an operator that needs more going on.
std::vector<ConditionToken> RestOfStatement(const TokenStream& tokens) {
  std::vector<ConditionToken> rest;
  for (int offset = 1; InStream(tokens, offset); ++offset) {
    const TokenKind kind = tokens.KindAt(offset);
    if (kind == TokenKind::Comment) continue;
    if (kind == TokenKind::LineEnd) {
      if (!rest.empty() && ContinuesOnNextLine(rest.back())) continue;
      break;
    }
    if (tokens.TextAt(offset) == ":") break;
    rest.push_back(ConditionToken{kind, tokens.WordAt(offset), tokens.TextAt(offset)});
  }
  return rest;
}

// A block word at the start of a statement: opens, turns or closes a branch.
void TranslateBlockWord(PassState& pass, DirectiveState& state, Word word) {
  const TokenStream& tokens = pass.stream();
  const TargetSystem target = pass.run.target;
  CompilerBlocks& blocks = state.compilerBlocks;
  switch (word) {
    case Word::CompilerIf:
      blocks.OpenIf(blocks.Current() == Branch::Inactive
                        ? Truth::Unknown
                        : EvaluateCondition(RestOfStatement(tokens), target));
      break;
    case Word::CompilerElseIf:
      blocks.EnterBranch(blocks.NextConditionCounts()
                             ? EvaluateCondition(RestOfStatement(tokens), target)
                             : Truth::Unknown);
      break;
    case Word::CompilerSelect:
      blocks.OpenSelect(blocks.Current() == Branch::Inactive
                            ? SelectSubject()
                            : ReadSelectSubject(RestOfStatement(tokens), target));
      break;
    case Word::CompilerCase:
      blocks.EnterBranch(blocks.NextConditionCounts()
                             ? EvaluateCase(blocks.Subject(), RestOfStatement(tokens), target)
                             : Truth::Unknown);
      break;
    case Word::CompilerElse:
    case Word::CompilerDefault:
      blocks.EnterBranch(Truth::Unknown, true);
      break;
    case Word::CompilerEndIf:
    case Word::CompilerEndSelect:
      // A closer without its opener is the compiler's to report; it closes nothing here.
      blocks.Close();
      break;
    default:
      break;
  }
}

}  // namespace

bool LeaveInactiveStatement(PassState& pass, DirectiveState& state) {
  if (state.compilerBlocks.Current() != Branch::Inactive) return false;
  TokenStream& tokens = pass.stream();
  int last = 0;
  while (InStream(tokens, last + 1) && !EndsStatement(tokens, last + 1)) ++last;
  tokens.SetIndex(tokens.GetIndex() + last);
  state.leftAsItStands = tokens.GetIndex();
  return true;
}

void TranslateDirectiveWord(PassState& pass, DirectiveState& state) {
  const TokenStream& tokens = pass.stream();
  if (tokens.Kind() != TokenKind::Identifier) return;
  const Word word = tokens.WordAt(0);
  if (word == Word::IncludeBinary) {
    if (!LeaveInactiveStatement(pass, state)) TranslateIncludeBinary(pass, state);
    return;
  }
  if (tokens.StartsStatementAt(0)) {
    TranslateBlockWord(pass, state, word);
    pass.inCompilerBlock = state.compilerBlocks.Depth() > 0;
  }
}

}  // namespace tessalin
