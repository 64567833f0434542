#include "platform/text/PluralRule.h"

#include <cctype>
#include <string>

namespace sv {

struct PluralRule::Node {
  enum Kind : uint8_t { kNumber, kN, kNot, kNegate, kBinary, kChoice } kind;
  char op = 0;       // for kBinary: one of + - * / % < > l(<=) g(>=) = (==) ! (!=) & (&&) | (||)
  uint64_t value = 0;
  int a = -1, b = -1, c = -1;  // operands, indices into the node list
};

namespace {

// A recursive-descent reader of the expression, lowest precedence first, as C binds them.
class Reader {
 public:
  Reader(std::string_view text, std::vector<PluralRule::Node>& nodes) : m_text(text), m_nodes(nodes) {}

  int expression() {
    if (++m_depth > kMaxDepth) return fail("nests too deeply");
    int condition = binary(0);
    if (condition >= 0 && take("?")) {
      const int yes = expression();
      if (yes < 0) return -1;
      if (!take(":")) return fail("a '?' without its ':'");
      const int no = expression();
      if (no < 0) return -1;
      condition = add({PluralRule::Node::kChoice, 0, 0, condition, yes, no});
    }
    --m_depth;
    return condition;
  }

  bool atEnd() {
    skipSpace();
    return m_at == m_text.size();
  }
  const std::string& error() const { return m_error; }
  int fail(const char* why) {
    if (m_error.empty()) m_error = std::string(why) + " at character " + std::to_string(m_at + 1);
    return -1;
  }

 private:
  static constexpr int kMaxDepth = 64;
  static constexpr size_t kMaxNodes = 256;

  // Binary operators by level, loosest first; each entry is the spelling and its code.
  struct Op {
    const char* text;
    char code;
  };
  static constexpr int kLevels = 6;

  int binary(int level) {
    static const std::vector<Op> kOps[kLevels] = {
        {{"||", '|'}}, {{"&&", '&'}}, {{"==", '='}, {"!=", '!'}},
        {{"<=", 'l'}, {">=", 'g'}, {"<", '<'}, {">", '>'}}, {{"+", '+'}, {"-", '-'}},
        {{"*", '*'}, {"/", '/'}, {"%", '%'}}};
    if (level == kLevels) return unary();
    int left = binary(level + 1);
    while (left >= 0) {
      const Op* found = nullptr;
      for (const Op& op : kOps[level])
        if (peek(op.text)) {
          found = &op;
          break;
        }
      if (!found) break;
      take(found->text);
      const int right = binary(level + 1);
      if (right < 0) return -1;
      left = add({PluralRule::Node::kBinary, found->code, 0, left, right, -1});
    }
    return left;
  }

  int unary() {
    if (++m_depth > kMaxDepth) return fail("nests too deeply");
    int result;
    if (take("!")) {
      const int operand = unary();
      result = operand < 0 ? -1 : add({PluralRule::Node::kNot, 0, 0, operand, -1, -1});
    } else if (take("-")) {
      const int operand = unary();
      result = operand < 0 ? -1 : add({PluralRule::Node::kNegate, 0, 0, operand, -1, -1});
    } else {
      result = primary();
    }
    --m_depth;
    return result;
  }

  int primary() {
    skipSpace();
    if (take("(")) {
      const int inner = expression();
      if (inner < 0) return -1;
      if (!take(")")) return fail("a '(' without its ')'");
      return inner;
    }
    if (take("n")) return add({PluralRule::Node::kN, 0, 0, -1, -1, -1});
    if (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at]))) {
      uint64_t value = 0;
      while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at]))) {
        if (value > 1'000'000'000) return fail("a number too large");
        value = value * 10 + static_cast<uint64_t>(m_text[m_at++] - '0');
      }
      return add({PluralRule::Node::kNumber, 0, value, -1, -1, -1});
    }
    return fail(m_at < m_text.size() ? "an unexpected character" : "an unfinished expression");
  }

  void skipSpace() {
    while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
  }
  bool peek(std::string_view token) {
    skipSpace();
    if (m_text.substr(m_at, token.size()) != token) return false;
    // "<" is not the start of "<=", nor "!" of "!=", nor "&"/"|" alone an operator.
    if (token.size() == 1 && (token == "<" || token == ">" || token == "!") && m_at + 1 < m_text.size() &&
        m_text[m_at + 1] == '=')
      return false;
    return true;
  }
  bool take(std::string_view token) {
    if (!peek(token)) return false;
    m_at += token.size();
    return true;
  }
  int add(PluralRule::Node node) {
    // A long chain ("n+n+n+...") nests as deeply as it is long when evaluated.
    if (m_nodes.size() >= kMaxNodes) return fail("too long an expression");
    m_nodes.push_back(node);
    return static_cast<int>(m_nodes.size()) - 1;
  }

  std::string_view m_text;
  std::vector<PluralRule::Node>& m_nodes;
  size_t m_at = 0;
  int m_depth = 0;
  std::string m_error;
};

uint64_t Evaluate(const std::vector<PluralRule::Node>& nodes, int at, uint64_t n) {
  const PluralRule::Node& node = nodes[static_cast<size_t>(at)];
  switch (node.kind) {
    case PluralRule::Node::kNumber: return node.value;
    case PluralRule::Node::kN: return n;
    case PluralRule::Node::kNot: return Evaluate(nodes, node.a, n) == 0 ? 1 : 0;
    case PluralRule::Node::kNegate: return 0 - Evaluate(nodes, node.a, n);
    case PluralRule::Node::kChoice:
      return Evaluate(nodes, node.a, n) != 0 ? Evaluate(nodes, node.b, n) : Evaluate(nodes, node.c, n);
    case PluralRule::Node::kBinary: break;
  }
  const uint64_t left = Evaluate(nodes, node.a, n);
  // && and || look at their right side only when C would.
  if (node.op == '&') return left != 0 && Evaluate(nodes, node.b, n) != 0 ? 1 : 0;
  if (node.op == '|') return left != 0 || Evaluate(nodes, node.b, n) != 0 ? 1 : 0;
  const uint64_t right = Evaluate(nodes, node.b, n);
  switch (node.op) {
    case '+': return left + right;
    case '-': return left - right;
    case '*': return left * right;
    case '/': return right == 0 ? 0 : left / right;
    case '%': return right == 0 ? 0 : left % right;
    case '<': return left < right;
    case '>': return left > right;
    case 'l': return left <= right;
    case 'g': return left >= right;
    case '=': return left == right;
    case '!': return left != right;
    default: return 0;
  }
}

}  // namespace

PluralRule::PluralRule() : PluralRule(*Parse("n != 1")) {}

PluralRule::PluralRule(std::shared_ptr<const std::vector<Node>> nodes, int root)
    : m_nodes(std::move(nodes)), m_root(root) {}

std::optional<PluralRule> PluralRule::Parse(std::string_view expression, std::string* error) {
  auto nodes = std::make_shared<std::vector<Node>>();
  Reader reader(expression, *nodes);
  const int root = reader.expression();
  if (root >= 0 && !reader.atEnd()) reader.fail("text after the expression");
  if (root < 0 || !reader.error().empty()) {
    if (error) *error = reader.error();
    return std::nullopt;
  }
  return PluralRule(std::move(nodes), root);
}

uint64_t PluralRule::formFor(uint64_t n) const { return Evaluate(*m_nodes, m_root, n); }

}  // namespace sv
