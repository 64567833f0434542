// A catalogue's plural rule, the C expression of its "Plural-Forms:" header ("n != 1",
// "n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2"), read at run time so that
// each language's own rule picks its forms. Only C's small subset that catalogues use is read:
// n, decimal integers, ! == != < <= > >= && || % + - * / ?: and parentheses.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace sv {

class PluralRule {
 public:
  // Nothing when `expression` is not in the subset (or nests absurdly deep); the reason in `error`.
  static std::optional<PluralRule> Parse(std::string_view expression, std::string* error = nullptr);
  // English's rule: form 0 for one, form 1 for everything else.
  PluralRule();

  // The index of the form for `n` (division by zero gives 0 rather than a fault).
  uint64_t formFor(uint64_t n) const;

  struct Node;

 private:
  PluralRule(std::shared_ptr<const std::vector<Node>> nodes, int root);
  std::shared_ptr<const std::vector<Node>> m_nodes;  // postfix order; the last is the root
  int m_root = 0;
};

}  // namespace sv
