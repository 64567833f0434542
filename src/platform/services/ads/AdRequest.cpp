#include "platform/services/ads/AdRequest.h"

namespace sv {

AdRequestBuilder& AdRequestBuilder::addTestDevice(std::string deviceId) {
  m_request.m_testDevices.push_back(std::move(deviceId));
  return *this;
}

AdRequestBuilder& AdRequestBuilder::addKeyword(std::string keyword) {
  m_request.m_keywords.push_back(std::move(keyword));
  return *this;
}

AdRequestBuilder& AdRequestBuilder::setGender(AdGender gender) {
  m_request.m_gender = gender;
  return *this;
}

AdRequestBuilder& AdRequestBuilder::setBirthday(int year, int month, int day) {
  m_request.m_birthday = AdBirthday{year, month, day};
  return *this;
}

AdRequestBuilder& AdRequestBuilder::setChildDirected(bool childDirected) {
  m_request.m_childDirected = childDirected;
  return *this;
}

AdRequestBuilder& AdRequestBuilder::addExtra(std::string key, std::string value) {
  for (AdRequest::Extra& extra : m_request.m_extras)
    if (extra.first == key) {
      extra.second = std::move(value);
      return *this;
    }
  m_request.m_extras.emplace_back(std::move(key), std::move(value));
  return *this;
}

std::optional<std::string> AdRequest::extra(const std::string& key) const {
  for (const Extra& extra : m_extras)
    if (extra.first == key) return extra.second;
  return std::nullopt;
}

}  // namespace sv
