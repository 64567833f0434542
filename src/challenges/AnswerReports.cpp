#include "challenges/AnswerReports.h"

#include <utility>

namespace sv {

void AnswerReports::add(AnsweredItem item) {
  m_recent.push_back(std::move(item));
  while (m_recent.size() > kKept) m_recent.pop_front();
}

}  // namespace sv
