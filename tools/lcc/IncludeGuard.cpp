// Finding a header's include guard from its tokens and its list of
// directives, and taking the guard's body out.
#include "lcc/IncludeGuard.h"

#include <vector>

namespace Lcc {

namespace {

bool OnSameLine(const Token& t) { return !(t.Flags & AtLineStart) && t.Kind != TokenKind::EndOfFile; }

bool IsPunctuator(const Token& t, std::string_view text) {
  return t.Kind == TokenKind::Punctuator && OnSameLine(t) && t.Text == text;
}

bool IsName(const Token& t) { return t.Kind == TokenKind::Identifier && OnSameLine(t); }

// NAME and the index after the line when the directive at `at` is
// "#ifndef NAME", "#if !defined(NAME)" or "#if !defined NAME" alone.
IncludeGuard GuardLine(const std::vector<Token>& tokens, size_t at) {
  const size_t n = tokens.size();
  auto ends = [&](size_t i) { return i < n && !OnSameLine(tokens[i]); };
  const Token& word = tokens[at + 1];
  if (word.Text == "ifndef") {
    if (at + 2 < n && IsName(tokens[at + 2]) && ends(at + 3)) {
      return {tokens[at + 2].Text, static_cast<uint32_t>(at + 3), 0};
    }
    return {};
  }
  if (word.Text != "if" || at + 4 >= n || !IsPunctuator(tokens[at + 2], "!") || !IsName(tokens[at + 3]) ||
      tokens[at + 3].Text != "defined") {
    return {};
  }
  if (IsName(tokens[at + 4]) && ends(at + 5)) return {tokens[at + 4].Text, static_cast<uint32_t>(at + 5), 0};
  if (at + 6 < n && IsPunctuator(tokens[at + 4], "(") && IsName(tokens[at + 5]) && IsPunctuator(tokens[at + 6], ")") &&
      ends(at + 7)) {
    return {tokens[at + 5].Text, static_cast<uint32_t>(at + 7), 0};
  }
  return {};
}

}  // namespace

IncludeGuard FindIncludeGuard(const TokenizedFile& file) {
  const std::vector<Token>& tokens = file.Tokens;
  IncludeGuard best, open;  // open: the conditional outside any other open now, while it may serve
  // The conditionals open at this point, outermost first: whether each has had its #else.
  std::vector<bool> sawElse;
  for (const uint32_t at : file.Directives) {
    const ConditionalWord word = ConditionalWordAt(tokens.data(), tokens.size(), at);
    if (word == ConditionalWord::If) {
      if (sawElse.empty()) open = GuardLine(tokens, at);
      sawElse.push_back(false);
    } else if (word == ConditionalWord::Endif) {
      if (sawElse.empty()) continue;  // an #endif without #if, reported at every reading
      sawElse.pop_back();
      if (sawElse.empty() && !open.Name.empty()) {
        open.End = at;
        if (open.End - open.BodyStart > best.End - best.BodyStart) best = open;
        open = {};
      }
    } else if (word == ConditionalWord::Elif || word == ConditionalWord::Else) {
      if (sawElse.empty()) continue;
      // Its own #else or #elif, or one after an #else, which a skip reports.
      if (sawElse.size() == 1 || sawElse.back()) open = {};
      if (word == ConditionalWord::Else) sawElse.back() = true;
    }
  }
  return best;
}

void DropGuardedBody(TokenizedFile& file, const IncludeGuard& guard) {
  const uint32_t dropped = guard.End - guard.BodyStart;
  std::vector<Token> tokens;
  tokens.reserve(file.Tokens.size() - dropped);
  tokens.insert(tokens.end(), file.Tokens.begin(), file.Tokens.begin() + guard.BodyStart);
  tokens.insert(tokens.end(), file.Tokens.begin() + guard.End, file.Tokens.end());
  std::vector<uint32_t> directives;
  for (const uint32_t at : file.Directives) {
    if (at < guard.BodyStart) {
      directives.push_back(at);
    } else if (at >= guard.End) {
      directives.push_back(at - dropped);
    }
  }
  file.Tokens.swap(tokens);
  file.Directives.swap(directives);
}

}  // namespace Lcc
