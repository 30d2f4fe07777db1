/*
 * Splits the text into tokens, then reads them by recursive descent, one method per level of
 * precedence, from the equivalence down to a single place or number. Nodes gather in the parser's
 * own vector, children before parents, and are copied into the Formula once the whole text has
 * been read. The methods share the token position and the one error kept for the user; an empty
 * Node means failure and is handed up at once. Place and transition names become net indices
 * during the parse.
 */
#include "analysis/temporal/FormulaText.h"

#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zandorim {

namespace {

// Quoted is kept apart from Name so that a quoted word is not read as a keyword or an operator.
struct Token {
  enum Kind : uint8_t { End, Name, Quoted, Number, Symbol } Type = End;
  std::string Text;
  size_t Column = 0;  // from 1
};

// The cast matters: isalnum is undefined for a negative char, which a byte above 127 can be.
bool NameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.'; }

// The words of the text; an unknown character or an open quote is a token the parser refuses.
std::vector<Token> Tokens(std::string_view text) {
  // The first match wins, so a symbol stands before its own prefixes: "<=" before "<", or "p1 <=
  // 2" would be read as "<" and then "=".
  static const char* const symbols[] = {"<->", "->", "<=", ">=", "!=", "==", "&&", "||", "<", ">", "=",
                                        "!",   "&",  "|",  "+",  "-",  "(",  ")",  "[",  "]", ","};
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const size_t column = i + 1;
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '"') {
      const size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) {
        // No End token follows here. That is enough, because no rule accepts this symbol and so
        // position_ cannot move past it.
        tokens.push_back({Token::Symbol, "\"", column});
        return tokens;
      }
      tokens.push_back({Token::Quoted, std::string(text.substr(i + 1, close - i - 1)), column});
      i = close + 1;
    } else if (NameCharacter(c)) {
      size_t end = i;
      while (end < text.size() && NameCharacter(text[end])) ++end;
      const std::string word(text.substr(i, end - i));
      // Only a word of digits throughout is a number: "12" is one, "12a" and "1.5" are names.
      const bool digits = word.find_first_not_of("0123456789") == std::string::npos;
      tokens.push_back({digits ? Token::Number : Token::Name, word, column});
      i = end;
    } else {
      // A character that starts no known symbol stays a symbol of its own, which no rule accepts,
      // so the error points at its column.
      std::string symbol(1, c);
      for (const char* s : symbols)
        if (text.substr(i).starts_with(s)) {
          symbol = s;
          break;
        }
      tokens.push_back({Token::Symbol, symbol, column});
      i += symbol.size();
    }
  }
  // The parser reads At() without a bounds check and relies on this last token, which no rule
  // consumes. Its column is one past the text: 9 for a text of 8 characters.
  tokens.push_back({Token::End, "", text.size() + 1});
  return tokens;
}

const std::map<std::string, FormulaKind, std::less<>> kComparisons = {
    {"<", FormulaKind::IntegerLess},     {"<=", FormulaKind::IntegerLessOrEqual},
    {"=", FormulaKind::IntegerEqual},    {"==", FormulaKind::IntegerEqual},
    {"!=", FormulaKind::IntegerNotEqual}, {">", FormulaKind::IntegerGreater},
    {">=", FormulaKind::IntegerGreaterOrEqual}};

// The prefix operators: one word for a quantifier with its operator (AG), or either alone.
const std::map<std::string, std::vector<FormulaKind>, std::less<>> kPrefixes = {
    {"A", {FormulaKind::AllPaths}},   {"E", {FormulaKind::ExistsPath}},  {"X", {FormulaKind::Next}},
    {"F", {FormulaKind::Finally}},    {"G", {FormulaKind::Globally}},
    {"AX", {FormulaKind::AllPaths, FormulaKind::Next}},  {"AF", {FormulaKind::AllPaths, FormulaKind::Finally}},
    {"AG", {FormulaKind::AllPaths, FormulaKind::Globally}}, {"EX", {FormulaKind::ExistsPath, FormulaKind::Next}},
    {"EF", {FormulaKind::ExistsPath, FormulaKind::Finally}}, {"EG", {FormulaKind::ExistsPath, FormulaKind::Globally}},
    {"not", {FormulaKind::Not}}};

bool IsKeyword(const std::string& word) {
  return kPrefixes.contains(word) || word == "U" || word == "and" || word == "or" || word == "true" ||
         word == "false" || word == "deadlock" || word == "fireable";
}

// Recursive descent over the tokens into a tree of its own, copied into the Formula at the end
// so that a failed try (a parenthesis read first as a formula, then as a sum) leaves nothing.
class FormulaParser {
 public:
  // Names count from 1, so index 0 is skipped. The loops run downwards so that the lowest index
  // wins for a repeated name: with the same name at 2 and 5, 5 is stored first and 2 replaces it.
  FormulaParser(std::string_view text, const NetNames& names) : tokens_(Tokens(text)), names_(names) {
    for (size_t k = names.Places.size(); k-- > 1;) places_[names.Places[k]] = int(k);
    for (size_t t = names.Transitions.size(); t-- > 1;) transitions_[names.Transitions[t]] = int(t);
  }

  Result<Formula> Parse() {
    const Node root = Formula_();
    if (root && At().Type == Token::End) {
      Formula formula;
      Emit(*root, formula);
      return formula;
    }
    // A root with tokens left over is an error too, as in "1 <= p1 <= 3", where the second "<=" is
    // left. After this error_ is set in either case, since an empty root comes from a Fail.
    if (root) Expect("an operator or the end");
    return Failed(ResultCode::Damaged, error_->Message);
  }

 private:
  struct Error {
    size_t Column;
    std::string Message;
  };
  using Node = std::optional<uint32_t>;

  const Token& At() const { return tokens_[position_]; }
  // Names are compared as well as symbols because "and", "U" and "true" are words; quoted tokens
  // do not match.
  bool Is(std::string_view symbol) const {
    return (At().Type == Token::Symbol || At().Type == Token::Name) && At().Text == symbol;
  }
  bool ComparisonNext() const { return At().Type == Token::Symbol && kComparisons.contains(At().Text); }
  bool Take(std::string_view symbol) {
    if (!Is(symbol)) return false;
    ++position_;
    return true;
  }
  // Returns the index of the new node. Children must have been added before, so their indices are
  // smaller than their parent's.
  uint32_t Add(FormulaKind kind, std::vector<uint32_t> children = {}, std::vector<int> items = {}, int64_t value = 0) {
    nodes_.push_back({kind, value, std::move(items), std::move(children)});
    return uint32_t(nodes_.size() - 1);
  }

  // The error farthest into the text is the one shown: it is where the text stops making sense.
  Node Fail(size_t column, std::string message) {
    // At the same column the first message stays. For "(p1" both readings of the parenthesis fail
    // at column 4, and the one asking for a comparison is shown.
    if (!final_ && (!error_ || column > error_->Column))
      error_ = Error{column, "column " + std::to_string(column) + ": " + std::move(message)};
    return std::nullopt;
  }
  Node Expect(const std::string& what) {
    const Token& t = At();
    const std::string found = t.Type == Token::End ? "the end" : "\"" + t.Text + "\"";
    return Fail(t.Column, what + " was expected, found " + found);
  }
  // A name failure is final: a backtracking try must not hide it behind a vaguer one.
  Node FailName(size_t column, std::string message) {
    // The reset lets the name failure replace an error already recorded farther on; once final_ is
    // set, Fail changes nothing.
    error_.reset();
    Fail(column, std::move(message));
    final_ = true;
    return std::nullopt;
  }

  Node Formula_() { return Equivalence(); }

  // The loop groups to the left: a <-> b <-> c is (a <-> b) <-> c.
  Node Equivalence() {
    Node left = Implication();
    while (left && Take("<->")) {
      const Node right = Implication();
      if (!right) return std::nullopt;
      left = Add(FormulaKind::Equivalent, {*left, *right});
    }
    return left;
  }

  // The right side is read by the same method, so a -> b -> c is a -> (b -> c).
  Node Implication() {
    const Node left = Disjunction();
    if (!left || !Take("->")) return left;
    const Node right = Implication();
    if (!right) return std::nullopt;
    return Add(FormulaKind::Implies, {*left, *right});
  }

  Node Disjunction() { return Chain(FormulaKind::Or, {"|", "||", "or"}, &FormulaParser::Conjunction); }
  Node Conjunction() { return Chain(FormulaKind::And, {"&", "&&", "and"}, &FormulaParser::Until); }

  // Makes one flat node of a whole chain: "a & b and c" is a single And with three children, its
  // words mixed freely. A lone operand is returned as it is, without a node around it.
  Node Chain(FormulaKind kind, std::initializer_list<std::string_view> words, Node (FormulaParser::*operand)()) {
    const Node first = (this->*operand)();
    if (!first) return std::nullopt;
    std::vector<uint32_t> operands{*first};
    const auto takeAny = [&] {
      for (const std::string_view w : words)
        if (Take(w)) return true;
      return false;
    };
    while (takeAny()) {
      const Node next = (this->*operand)();
      if (!next) return std::nullopt;
      operands.push_back(*next);
    }
    return operands.size() == 1 ? first : Node(Add(kind, std::move(operands)));
  }

  Node Until() {
    const Node left = Unary();
    // Directly inside a bracket the U is left in place for Bracket to take. Elsewhere the
    // recursion on the right makes a U b U c into a U (b U c).
    if (!left || untilOfBracket_ || !Take("U")) return left;
    const Node right = Until();
    if (!right) return std::nullopt;
    return Add(FormulaKind::Until, {*left, *right});
  }

  Node Unary() {
    if (Take("!")) {
      const Node operand = Unary();
      return operand ? Node(Add(FormulaKind::Not, {*operand})) : std::nullopt;
    }
    if (At().Type == Token::Name)
      if (const auto prefix = kPrefixes.find(At().Text); prefix != kPrefixes.end()) {
        ++position_;
        Node operand = Unary();
        if (!operand) return std::nullopt;
        // The kinds are listed from the outside in and nodes are built from the inside out, hence
        // the reverse walk: for AG the Globally node goes around the operand first, then AllPaths
        // around that.
        for (auto kind = prefix->second.rbegin(); kind != prefix->second.rend(); ++kind) operand = Add(*kind, {*operand});
        return operand;
      }
    return Primary();
  }

  Node Primary() {
    if (Take("true")) return Add(FormulaKind::True);
    if (Take("false")) return Add(FormulaKind::False);
    if (Take("deadlock")) return Add(FormulaKind::Deadlock);
    if (Take("fireable")) return Fireable();
    if (Take("[")) return Bracket();
    if (Is("(")) {
      // "(p1 + p2) <= 1" opens like a formula in parentheses: a formula is tried first, a
      // comparison of sums after it.
      const size_t start = position_++;
      // Inside parentheses a U belongs to the formula there, even within a bracket: in "[(a U b) U
      // c]" Until takes the first U and Bracket the second.
      const bool outer = std::exchange(untilOfBracket_, false);
      const Node inner = Formula_();
      untilOfBracket_ = outer;
      if (inner) {
        if (!Take(")")) Expect("\")\"");
        else if (!ComparisonNext()) return inner;
      }
      // In "(p1 + p2) <= 1" the first try fails at column 9, where it wants a comparison; the
      // position goes back to the "(" and Comparison reads a sum. Nodes of the failed try stay in
      // nodes_, but no parent refers to them. An unknown name would fail again, so it ends the
      // parse here.
      if (final_) return std::nullopt;
      position_ = start;
    }
    return Comparison();
  }

  // [f U g], the way CTL writes an until: the U is the bracket's main operator, so that
  // E [p | q U r] is E ((p | q) U r); without a U the bracket only groups.
  Node Bracket() {
    const bool outer = std::exchange(untilOfBracket_, true);
    const Node left = Formula_();
    Node inner = left;
    if (left && Take("U")) {
      // The right side is read under the same flag, so a further U at this level is not taken and
      // needs parentheses or a bracket of its own.
      const Node right = Formula_();
      inner = right ? Node(Add(FormulaKind::Until, {*left, *right})) : std::nullopt;
    }
    // Restored before the early return, so that a failed try leaves the flag as it found it.
    untilOfBracket_ = outer;
    if (!inner) return std::nullopt;
    return Take("]") ? inner : Expect("\"]\"");
  }

  Node Fireable() {
    if (!Take("(")) return Expect("\"(\"");
    std::vector<int> items;
    do {
      const Token& name = At();
      if (name.Type != Token::Name && name.Type != Token::Quoted) return Expect("a transition");
      const auto found = transitions_.find(name.Text);
      // An unquoted keyword is refused even where the net has a transition of that name; it has to
      // be quoted.
      if (found == transitions_.end() || (name.Type == Token::Name && IsKeyword(name.Text)))
        return FailName(name.Column, "the net has no transition " + name.Text + Range(names_.Transitions));
      items.push_back(found->second);
      ++position_;
    } while (Take(","));
    if (!Take(")")) return Expect("\",\" or \")\"");
    return Add(FormulaKind::Fireable, {}, std::move(items));
  }

  Node Comparison() {
    const Node left = Sum();
    if (!left) return std::nullopt;
    if (!ComparisonNext()) return Expect("a comparison (<=, <, =, !=, >=, >)");
    const FormulaKind op = kComparisons.find(At().Text)->second;
    ++position_;
    const Node right = Sum();
    if (!right) return std::nullopt;
    return Add(op, {*left, *right});
  }

  Node Sum() {
    Node left = Term();
    while (left && (Is("+") || Is("-"))) {
      // The loop has seen "+" or "-", and this takes just that one: on "-" the first Take fails,
      // the second succeeds, and plus is false.
      const bool plus = Take("+") || !Take("-");
      const Node right = Term();
      if (!right) return std::nullopt;
      left = Add(plus ? FormulaKind::Sum : FormulaKind::Difference, {*left, *right});
    }
    return left;
  }

  Node Term() {
    const Token& t = At();
    if (t.Type == Token::Number) {
      // The length is tested before the conversion, so stoll gets at most 999999999 and cannot
      // throw for its range.
      const std::optional<int64_t> value = t.Text.size() <= 9 ? std::optional<int64_t>(std::stoll(t.Text)) : std::nullopt;
      if (!value) return Fail(t.Column, "the number " + t.Text + " is too large");
      ++position_;
      return Add(FormulaKind::Constant, {}, {}, *value);
    }
    if (Take("(")) {
      const Node inner = Sum();
      if (!inner) return std::nullopt;
      if (!Take(")")) return Expect("\")\"");
      return inner;
    }
    // An unquoted keyword falls through to the error below, as does a leading "-": there are no
    // signed numbers.
    if ((t.Type == Token::Name && !IsKeyword(t.Text)) || t.Type == Token::Quoted) {
      const auto found = places_.find(t.Text);
      if (found == places_.end())
        return FailName(t.Column, "the net has no place " + t.Text + Range(names_.Places));
      ++position_;
      return Add(FormulaKind::TokenCount, {}, {found->second});
    }
    return Expect("a place or a number");
  }

  // For the net's own names, the ones there are: " (it has p1 to p5)".
  static std::string Range(const std::vector<std::string>& names) {
    if (names.size() <= 1) return " (it has none)";
    const char letter = names[1].empty() ? ' ' : names[1][0];
    // The range is given only when every name is the same letter with its own index: p1, p2, p3
    // give "p1 to p3", while one name out of the pattern gives no hint.
    for (size_t k = 1; k < names.size(); ++k)
      if (names[k] != letter + std::to_string(k)) return "";  // names of a file: too many to list
    return names.size() == 2 ? " (it has " + names[1] + ")" : " (it has " + names[1] + " to " + names.back() + ")";
  }

  // Copies the subtree, children first, because formula.Add gives new indices and the parent must
  // hold those. The node is taken by value so that nodes_ keeps its own.
  uint32_t Emit(uint32_t n, Formula& formula) const {
    FormulaNode node = nodes_[n];
    for (uint32_t& child : node.Children) child = Emit(child, formula);
    return formula.Add(std::move(node));
  }

  std::vector<Token> tokens_;
  const NetNames& names_;
  std::unordered_map<std::string, int> places_, transitions_;
  size_t position_ = 0;
  // Also holds what abandoned tries left behind; Emit reaches only what hangs from the root.
  std::vector<FormulaNode> nodes_;
  std::optional<Error> error_;
  bool final_ = false;
  bool untilOfBracket_ = false;  // a bracket's own U is left to the bracket
};

}  // namespace

Result<Formula> ParseFormulaText(std::string_view text, const NetNames& names) {
  return FormulaParser(text, names).Parse();
}

}  // namespace zandorim
